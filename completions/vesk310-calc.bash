# bash completion for vesk310-calc                         -*- shell-script -*-
#
# The first word that is no option is the page; options come before it, and
# the long ones may also follow it: after the page, only those that every page
# takes and the page's own. After the page come its fields, where the date
# words are offered for the fields that take a date. "--" ends the options
# wherever it stands; a field such as "-400" after the page is no option.

_vesk310_calc()
{
    local cur prev words cword split
    _init_completion -s || return

    local pages="weekday span after uptime calendar era holidays days add workdays workday age koyomi sekki kyureki zassetsu monthend due grade day fiscal yaku agetable nth rokuyo"
    # As the page table and the key table declare them (pages/PageTable.cpp,
    # pages/KeyTable.cpp; the tests hold them to the help): what each field
    # of a page takes ("date": the date words are offered; "-": nothing) up
    # to its most fields, and the options of the page.
    local -A page_fields=(
        [weekday]="date - -" [span]="date date - - - -" [after]="date - - -" [uptime]="-"
        [calendar]="date - -" [era]="date" [holidays]="- date" [days]="date date"
        [add]="date -" [workdays]="date date" [workday]="date -" [age]="date date"
        [koyomi]="date" [sekki]="-" [kyureki]="-" [zassetsu]="-"
        [monthend]="date -" [due]="date -" [grade]="date date" [day]="date"
        [nth]="- - - -" [rokuyo]="date -"
        [fiscal]="date" [yaku]="date -" [agetable]="-"
    )
    local -A page_options=(
        [calendar]="--three --monday --week-numbers --koyomi --rokuyo" [days]="--inclusive"
        [workdays]="--year-end --closed --weekend"
        [workday]="--year-end --closed --weekend --format --format-locale"
        [era]="--format --format-locale"
        [holidays]="--ics --csv" [sekki]="--ics --csv" [zassetsu]="--ics --csv"
        [age]="--reach --format --format-locale"
        [add]="--adjust --year-end --closed --weekend --format --format-locale"
        [monthend]="--adjust --year-end --closed --weekend --format --format-locale"
        [due]="--adjust --year-end --closed --weekend --format --format-locale --count --ics --csv"
        [fiscal]="--fiscal-start" [yaku]="--sex" [agetable]="--from --to" [rokuyo]="--only"
        [day]="--year-end --closed --weekend --format --format-locale --fiscal-start"
    )
    # The long options that every page takes, and those of all pages.
    local general="--help --version --decimal-separator --color --color= --colour --colour=
        --json --"
    local long="$general --threads --inclusive --year-end --closed --weekend --three --monday
        --week-numbers --koyomi --adjust --reach --format --format-locale --count --ics --csv
        --fiscal-start --sex --from --to --rokuyo --only"

    # The value of the option before the cursor ("--closed FILE", or
    # "--color=WHEN" split at its "=").
    case $prev in
        --decimal-separator | --threads | --reach | --format | --count | --fiscal-start | --from | --to)
            return
            ;;
        --only)
            COMPREPLY=($(compgen -W "大安 赤口 先勝 友引 先負 仏滅" -- "$cur"))
            return
            ;;
        --sex)
            COMPREPLY=($(compgen -W "m f 男 女" -- "$cur"))
            return
            ;;
        --adjust)
            COMPREPLY=($(compgen -W "prev next" -- "$cur"))
            return
            ;;
        --format-locale)
            COMPREPLY=($(compgen -W "C ja_JP" -- "$cur"))
            return
            ;;
        --closed)
            _filedir
            return
            ;;
        --weekend)
            # A comma-separated list: its last item is one of the days not
            # given yet.
            local head="" day days=""
            [[ $cur == *,* ]] && head=${cur%,*},
            for day in sun mon tue wed thu fri sat; do
                [[ ,$head == *,$day,* ]] || days+=" $day"
            done
            COMPREPLY=($(compgen -P "$head" -W "$days" -- "${cur##*,}"))
            return
            ;;
        --color | --colour)
            if $split; then
                COMPREPLY=($(compgen -W "always yes force never no none auto tty if-tty" -- "$cur"))
                return
            fi
            ;;
    esac
    $split && return

    # Find the page and count its fields, stepping over the options and their values.
    local i word page="" ended="" batch="" field=0
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ ! $ended && $word == -- ]]; then
            ended=1
        elif [[ ! $ended && $word == -?* && ( ! $page || $word == --* ) ]]; then
            case $word in
                --decimal-separator | --threads | --closed | --weekend | --adjust | --reach | \
                    --format | --format-locale | --count | --fiscal-start | --sex | --from | --to | --only) ((i++)) ;;
                --batch) batch=1 ;;
            esac
        elif [[ ! $page ]]; then
            page=$word
        else
            ((field++))
        fi
    done

    if [[ ! $ended && $cur == -* ]]; then
        if [[ $page ]]; then
            COMPREPLY=($(compgen -W "$general ${page_options[$page]}" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "-h -3 -m -w --batch $long" -- "$cur"))
        fi
        # "--color=" wants its value in the same word.
        [[ ${#COMPREPLY[@]} -eq 1 && $COMPREPLY == *= ]] && compopt -o nospace
    elif [[ ! $page && ! $batch ]]; then
        COMPREPLY=($(compgen -W "$pages" -- "$cur"))
    elif [[ $page ]]; then
        local -a takes=(${page_fields[$page]})
        if [[ ${takes[field]} == date ]]; then
            COMPREPLY=($(compgen -W "today yesterday tomorrow" -- "$cur"))
        fi
    fi
} &&
    complete -F _vesk310_calc vesk310-calc

# ex: filetype=sh
