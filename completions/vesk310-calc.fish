# fish completion for vesk310-calc. The first word that is no option is the
# page; options come before it, and the long ones may also follow it: after
# the page, those that every page takes and the page's own. After the page
# come its fields, where the date words are offered for the fields that take
# a date.

# The pages and what they give, one a line: name, tab, description.
function __vesk310_calc_pages
    printf '%s\t%s\n' \
        weekday 'the day of the week of a date' \
        span 'the days from one date to another' \
        after 'the date a number of days after a date' \
        uptime 'the uptime text of a tick count' \
        calendar 'the month calendar' \
        era 'the date in the Japanese era calendar' \
        holidays 'the national holidays of a year or between two dates' \
        days 'the exact days, weeks and months between two dates' \
        add 'a date plus a period' \
        workdays 'the business days between two dates, both included' \
        workday 'the Nth business day after a date' \
        age 'the age on a date' \
        koyomi 'the almanac of a day: 旧暦, 六曜, 干支, 節気, 雑節 and 月齢' \
        sekki 'the 24 節気 of a year' \
        kyureki 'the 旧暦 months that begin in a year' \
        zassetsu 'the 雑節 of a year' \
        monthend 'the last day of a month' \
        due 'the closing and payment dates of a payment rule' \
        grade 'the school grade of a birth date' \
        day 'the whole card of a date' \
        fiscal 'the fiscal year and quarter of a date' \
        yaku 'the 数え年, 厄年 and 長寿祝い of a birth date' \
        agetable 'the 年齢早見表 of a year' \
        nth 'the Nth weekday of a month' \
        rokuyo 'the 六曜 of days or months'
end

# As the page table declares them (pages/PageTable.cpp; the tests hold them to
# the help): what each field of a page takes ("date": the date words are
# offered; "-": nothing), up to its most fields.
function __vesk310_calc_page_fields
    switch $argv[1]
        case weekday calendar
            echo date - -
        case span
            echo date date - - - -
        case after
            echo date - - -
        case uptime sekki kyureki zassetsu
            echo -
        case era koyomi
            echo date
        case holidays
            echo - date
        case days workdays age grade
            echo date date
        case add workday monthend due
            echo date -
        case day
            echo date
        case fiscal
            echo date
        case yaku
            echo date -
        case agetable
            echo -
        case nth
            echo - - - -
        case rokuyo
            echo date -
    end
end

# Whether the word being completed is a field that takes a date: finds the
# page and counts its fields, stepping over the options and their values.
function __vesk310_calc_date_field
    set -l words (commandline -opc)
    set -l page ''
    set -l fields 0
    set -l ended ''
    set -l skip ''
    for word in $words[2..-1]
        if test -n "$skip"
            set skip ''
        else if test -z "$ended" -a "$word" = --
            set ended 1
        else if test -z "$ended"; and string match -qr -- '^-.' $word; and test -z "$page" -o (string sub -l 2 -- $word) = --
            contains -- $word --decimal-separator --threads --closed --weekend --adjust --reach --format --format-locale --count --fiscal-start --sex --from --to --only; and set skip 1
        else if test -z "$page"
            set page $word
        else
            set fields (math $fields + 1)
        end
    end
    test -n "$page"; or return 1
    set -l takes (string split ' ' -- (__vesk310_calc_page_fields $page))
    set -l at (math $fields + 1)
    test $at -le (count $takes); and test "$takes[$at]" = date
end

set -l pages (__vesk310_calc_pages | string replace -r '\t.*' '')
set -l before_page "not __fish_seen_subcommand_from $pages"
set -l page_wanted "$before_page; and not __fish_seen_argument -l batch"
# The options of some pages: before any page, or after one that takes them.
set -l calendar_options "$before_page; or __fish_seen_subcommand_from calendar"
set -l days_options "$before_page; or __fish_seen_subcommand_from days"
set -l business_options "$before_page; or __fish_seen_subcommand_from workdays workday add monthend due day"
set -l adjust_options "$before_page; or __fish_seen_subcommand_from add monthend due"
set -l format_options "$before_page; or __fish_seen_subcommand_from add workday era age monthend due day"
set -l reach_options "$before_page; or __fish_seen_subcommand_from age"
set -l fiscal_start_options "$before_page; or __fish_seen_subcommand_from fiscal day"
set -l sex_options "$before_page; or __fish_seen_subcommand_from yaku"
set -l from_options "$before_page; or __fish_seen_subcommand_from agetable"
set -l to_options "$before_page; or __fish_seen_subcommand_from agetable"
set -l only_options "$before_page; or __fish_seen_subcommand_from rokuyo"
set -l export_options "$before_page; or __fish_seen_subcommand_from holidays sekki zassetsu due"
set -l count_options "$before_page; or __fish_seen_subcommand_from due"

# The value of --weekend is a comma-separated list: its last item is one of
# the days not given yet.
function __vesk310_calc_weekend
    set -l given (commandline -ct | string replace -r '^--weekend=' '' | string replace -r '[^,]*$' '')
    for day in sun mon tue wed thu fri sat
        string match -q -- "*,$day,*" ",$given"; or echo $given$day
    end
end

complete -c vesk310-calc -f

complete -c vesk310-calc -n $page_wanted -a '(__vesk310_calc_pages)'

complete -c vesk310-calc -n __vesk310_calc_date_field -a 'today yesterday tomorrow' -d date

# Short options before the page only; after it "-400" is a field.
complete -c vesk310-calc -n $before_page -s h -d 'show the help and exit'
complete -c vesk310-calc -n $before_page -s 3 -d 'the previous, this and the next month'
complete -c vesk310-calc -n $before_page -s m -d 'weeks start on Monday'
complete -c vesk310-calc -n $before_page -s w -d 'ISO week numbers'

complete -c vesk310-calc -l help -d 'show the help and exit'
complete -c vesk310-calc -l version -d 'show the version and exit'
complete -c vesk310-calc -l decimal-separator -x -d "the decimal separator instead of the locale's"
complete -c vesk310-calc -l color -a 'always yes force never no none auto tty if-tty' -d 'colour the terminal calendar'
complete -c vesk310-calc -l colour -a 'always yes force never no none auto tty if-tty' -d 'colour the terminal calendar'
complete -c vesk310-calc -n $before_page -l batch -d 'answer JSON Lines on standard input'
complete -c vesk310-calc -l json -d 'print the answer as one JSON line'
complete -c vesk310-calc -n $before_page -l threads -x -d "the batch mode's threads"
complete -c vesk310-calc -n $days_options -l inclusive -d 'count the first day too'
complete -c vesk310-calc -n $business_options -l year-end -d 'the year-end days are closed'
complete -c vesk310-calc -n $business_options -l closed -r -F -d 'more closed days, one date a line'
complete -c vesk310-calc -n $business_options -l weekend -x -d 'the weekend days, e.g. sat,sun' -a '(__vesk310_calc_weekend)'
complete -c vesk310-calc -n $calendar_options -l three -d 'the previous, this and the next month'
complete -c vesk310-calc -n $calendar_options -l monday -d 'weeks start on Monday'
complete -c vesk310-calc -n $calendar_options -l week-numbers -d 'ISO week numbers'
complete -c vesk310-calc -n $calendar_options -l koyomi -d 'each day\'s 六曜, and the month\'s 節気 and 雑節'
complete -c vesk310-calc -n $calendar_options -l rokuyo -d 'each day\'s 六曜'
complete -c vesk310-calc -n $adjust_options -l adjust -x -a 'prev next' -d 'a result that is no business day moves'
complete -c vesk310-calc -n $reach_options -l reach -x -d 'the day one reaches an age'
complete -c vesk310-calc -n $format_options -l format -x -d 'the date as date +FORMAT writes it'
complete -c vesk310-calc -n $format_options -l format-locale -x -a 'C ja_JP' -d 'the words of FORMAT'
complete -c vesk310-calc -n $count_options -l count -x -d 'the closing dates to list'
complete -c vesk310-calc -n $export_options -l ics -d 'the days as an iCalendar file'
complete -c vesk310-calc -n $export_options -l csv -d 'the days as a CSV file'
complete -c vesk310-calc -n $fiscal_start_options -l fiscal-start -x -d 'the month the fiscal year begins in'
complete -c vesk310-calc -n $sex_options -l sex -x -a 'm f 男 女' -d 'the 厄年 of men or of women alone'
complete -c vesk310-calc -n $from_options -l from -x -d 'the first birth year of the table'
complete -c vesk310-calc -n $to_options -l to -x -d 'the last birth year of the table'
complete -c vesk310-calc -n $only_options -l only -x -a '大安 赤口 先勝 友引 先負 仏滅' -d 'only the days of these 六曜'
