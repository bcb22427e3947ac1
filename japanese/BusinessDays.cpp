/*
 * Answers business-day questions over the holiday table's range. Each public function first checks
 * the rules and its days, then leans on Count, which gives the business days of a closed range
 * from whole-week arithmetic, less the holidays, year-end days and closed days that fall on
 * working weekdays. NthBusinessDay finds its day with Count, in Forward or Backward, by widening a
 * window and then halving it. The parsers build the weekend and the sorted closed days that
 * BusinessRules needs, and ParseWeekend checks its result with the same RequireRules. The checks
 * must come before Count, whose searches need sorted, unique closed days and at least one working
 * weekday.
 */
#include "japanese/BusinessDays.h"

#include <algorithm>
#include <functional>
#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/Holidays.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;

// The first and last day the holidays are known for; the windows of Forward and Backward are
// clamped to them.
const sys_days kFirstDay{kHolidayLawDate};
const sys_days kLastDay{kLastHolidayDate};

void RequireRules(const BusinessRules& rules) {
    // A week of seven weekend days would make perWeek 0, which Forward and Backward divide by.
    if (std::all_of(rules.weekend.begin(), rules.weekend.end(), [](bool w) { return w; })) {
        throw CalendarError{Tr("a weekend of all seven days leaves no business day")};
    }
    // The look-ups below search the closed days by halves.
    if (std::adjacent_find(rules.closed.begin(), rules.closed.end(), std::greater_equal<>()) !=
        rules.closed.end()) {
        // greater_equal stops at the first pair that is not strictly rising, so a repeat such as
        // {d, d} lands here just as {d2, d1} does.
        throw CalendarError{Tr("the closed days are not sorted or repeat a day")};
    }
}

sys_days RequireDay(year_month_day date) {
    // ok() is tested first, so the range check and the conversion below see only a real date.
    if (!date.ok()) {
        throw CalendarError{Tr("business days were asked for a day that does not exist")};
    }
    if (!HolidaysKnownOn(date)) {
        throw CalendarError{TrFormat(
            "%s lies outside the days business days are known for (1948-07-20 to 2099-12-31)",
            {IsoDate(date)})};
    }
    return sys_days{date};
}

bool IsWeekend(const BusinessRules& rules, sys_days date) noexcept {
    // Indexed by c_encoding, so Sunday is 0 and Saturday 6.
    return rules.weekend[weekday{date}.c_encoding()];
}

bool IsYearEndDay(year_month_day date) noexcept {
    return (date.month() == December && date.day() >= day{29}) ||
           (date.month() == January && date.day() <= day{3});
}

// A weekday of the rules that is closed for a reason other than a holiday.
bool IsClosedWeekday(const BusinessRules& rules, sys_days date) noexcept {
    // Tests neither the weekend nor the holidays; IsBusinessDay rules those out first. The binary
    // search needs `closed` sorted.
    return (rules.yearEnd && IsYearEndDay(year_month_day{date})) ||
           std::binary_search(rules.closed.begin(), rules.closed.end(), date);
}

// The business days from `from` through `to` (from <= to + 1, both in the
// table's range, rules checked). Whole weeks count their working days at
// once; then each holiday, year-end day and closed day of the range that
// falls on a working weekday is taken off, once.
std::int64_t Count(const BusinessRules& rules, sys_days from, sys_days to) noexcept {
    // An empty range, from = to + 1, counts 0; NthBusinessDay relies on this when nothing lies
    // before a walk's start.
    if (to < from) return 0;
    const std::int64_t length = (to - from).count() + 1;  // [1, 55152]
    const auto perWeek = std::count(rules.weekend.begin(), rules.weekend.end(), false);  // [1, 7]
    // Example: 10 days from a Monday with Saturday and Sunday off gives perWeek 5; one whole week
    // counts 5, and the loop below adds Monday, Tuesday and Wednesday, for 8.
    std::int64_t count = length / 7 * perWeek;
    const unsigned first = weekday{from}.c_encoding();
    for (std::int64_t i = 0; i < length % 7; ++i) {
        if (!rules.weekend[(first + static_cast<unsigned>(i)) % 7]) ++count;
    }
    for (const Holiday& holiday : HolidaySpan(from, to)) {
        // A holiday on a weekend day was never counted, so only a holiday on a working weekday
        // comes off.
        if (!IsWeekend(rules, holiday.date)) --count;
    }
    const auto offWeekday = [&](sys_days date) {
        // Only a working weekday that is not a holiday is still counted, so a year-end or closed
        // day that is also a holiday or weekend day is not taken off twice.
        return !IsWeekend(rules, date) && !HolidayOn(date);
    };
    if (rules.yearEnd) {
        const int lastYear = static_cast<int>(year_month_day{to}.year());
        // Each year the range touches gives its six year-end days; those outside [from, to] are
        // skipped.
        for (int y = static_cast<int>(year_month_day{from}.year()); y <= lastYear; ++y) {
            for (const year_month_day date :
                 {year{y} / January / 1, year{y} / January / 2, year{y} / January / 3,
                  year{y} / December / 29, year{y} / December / 30, year{y} / December / 31}) {
                const sys_days d{date};
                if (d >= from && d <= to && offWeekday(d)) --count;
            }
        }
    }
    // lower_bound finds the first closed day at or after from, upper_bound the first after to.
    const auto closedFirst = std::lower_bound(rules.closed.begin(), rules.closed.end(), from);
    const auto closedLast = std::upper_bound(closedFirst, rules.closed.end(), to);
    for (auto c = closedFirst; c != closedLast; ++c) {
        // A closed day that is also a year-end day under yearEnd came off in the loop above; with
        // no repeats in the list, each closed day comes off once.
        if (offWeekday(*c) && !(rules.yearEnd && IsYearEndDay(year_month_day{*c}))) --count;
    }
    return count;
}

// "the 2nd business day after 2099-12-30 lies past 2099-12-31 (...)".
[[noreturn]] void RefuseWalk(std::int64_t n, sys_days date) {
    const std::string from = IsoDate(year_month_day{date});
    // n = 0 fails only when no business day is left from the date through the last day.
    if (n == 0) {
        throw CalendarError{
            TrFormat("the next business day from %s lies past 2099-12-31 (business days are "
                     "known from 1948-07-20 to 2099-12-31)",
                     {from})};
    }
    // Unsigned negation gives the magnitude and stays defined even for the most negative int64.
    const std::uint64_t count =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string ordinal, number;
    AppendUnsigned(number, count);
    ordinal = number;
    // Examples: 1 and 101 take st, 22 nd, 23 rd; 11, 12, 113 and 20 take th.
    const bool teen = count % 100 >= 11 && count % 100 <= 13;
    ordinal += teen || count % 10 > 3 || count % 10 == 0 ? "th"
               : count % 10 == 1                         ? "st"
               : count % 10 == 2                         ? "nd"
                                                         : "rd";
    // The third, the count alone, for the translations that have no ordinals.
    throw CalendarError{
        n < 0 ? TrFormat("the %1$s business day before %2$s lies before 1948-07-20 (business days "
                         "are known from 1948-07-20 to 2099-12-31)",
                         {ordinal, from, number})
              : TrFormat("the %1$s business day after %2$s lies past 2099-12-31 (business days "
                         "are known from 1948-07-20 to 2099-12-31)",
                         {ordinal, from, number})};
}

// The smallest day e in [start, kLastDay] with Count(start, e) >= n, for
// 1 <= n <= Count(start, kLastDay): a window wide enough for n working days
// at the week's rate, doubled until it holds them, then halved.
sys_days Forward(const BusinessRules& rules, sys_days start, std::int64_t n,
                 std::int64_t perWeek) noexcept {
    // Example: n = 10 with five working days a week starts 10 * 7 / 5 + 16 = 30 days wide.
    std::int64_t width = n * 7 / perWeek + 16;  // n <= 55152: no overflow
    sys_days high = start + days{std::min<std::int64_t>(width, (kLastDay - start).count())};
    // Because n is at most Count(start, kLastDay), the doubling stops at the latest once high is
    // clamped to kLastDay.
    while (Count(rules, start, high) < n) {
        width *= 2;
        high = start + days{std::min<std::int64_t>(width, (kLastDay - start).count())};
    }
    sys_days low = start;
    // Count(start, e) never falls as e grows, and Count(start, high) >= n holds throughout, so low
    // ends on the smallest such day.
    while (low < high) {
        const sys_days middle = low + (high - low) / 2;
        if (Count(rules, start, middle) >= n) {
            high = middle;
        } else {
            low = middle + days{1};
        }
    }
    return low;
}

// The largest day e in [kFirstDay, end] with Count(e, end) >= n, the mirror of Forward.
sys_days Backward(const BusinessRules& rules, sys_days end, std::int64_t n,
                  std::int64_t perWeek) noexcept {
    std::int64_t width = n * 7 / perWeek + 16;
    sys_days low = end - days{std::min<std::int64_t>(width, (end - kFirstDay).count())};
    while (Count(rules, low, end) < n) {
        width *= 2;
        low = end - days{std::min<std::int64_t>(width, (end - kFirstDay).count())};
    }
    sys_days high = end;
    while (low < high) {
        // middle rounds up: with low 5 and high 6 it is 6, so low = middle still moves; rounding
        // down would give 5 and loop forever whenever the test held.
        const sys_days middle = high - (high - low) / 2;
        if (Count(rules, middle, end) >= n) {
            low = middle;
        } else {
            high = middle - days{1};
        }
    }
    return low;
}

}  // namespace

void SortClosedDays(std::vector<sys_days>& closed) {
    // unique drops only neighbouring repeats, so the sort must come first.
    std::sort(closed.begin(), closed.end());
    closed.erase(std::unique(closed.begin(), closed.end()), closed.end());
}

bool IsBusinessDay(const BusinessRules& rules, sys_days date) {
    RequireRules(rules);
    RequireDay(year_month_day{date});
    return !IsWeekend(rules, date) && !HolidayOn(date) && !IsClosedWeekday(rules, date);
}

std::int64_t CountBusinessDays(const BusinessRules& rules, year_month_day from, year_month_day to) {
    RequireRules(rules);
    const sys_days first = RequireDay(from);
    const sys_days last = RequireDay(to);
    // Example: from the 10th back to the 8th gives minus the count of the 8th through the 10th.
    return last < first ? -Count(rules, last, first) : Count(rules, first, last);
}

year_month_day NthBusinessDay(const BusinessRules& rules, year_month_day date, std::int64_t n) {
    RequireRules(rules);
    const sys_days day = RequireDay(date);
    const auto perWeek = std::count(rules.weekend.begin(), rules.weekend.end(), false);
    if (n >= 0) {
        // n = 0 is the first business day from `date` on; n > 0 the nth after it.
        const sys_days start = n == 0 ? day : day + days{1};
        const std::int64_t wanted = n == 0 ? 1 : n;
        // The days left are counted first, so Forward's precondition holds and its doubling loop
        // ends.
        const std::int64_t available = Count(rules, start, kLastDay);
        if (available < wanted) RefuseWalk(n, day);
        return year_month_day{Forward(rules, start, wanted, perWeek)};
    }
    // For date = kFirstDay this range is empty and counts 0, so any n < 0 is refused.
    const std::int64_t available = Count(rules, kFirstDay, day - days{1});
    if (n < -available) RefuseWalk(n, day);
    // -n cannot overflow: a most negative n lies below -available and was refused above.
    return year_month_day{Backward(rules, day - days{1}, -n, perWeek)};
}

std::array<bool, 7> ParseWeekend(std::string_view list) {
    static constexpr std::array<std::string_view, 7> kLatin = {"sun", "mon", "tue", "wed",
                                                               "thu", "fri", "sat"};
    std::string folded;
    // Folded first, so the full-width forms match the names below.
    AppendFolded(folded, list);
    std::array<bool, 7> weekend{};
    std::string_view rest = folded;
    // A list of blanks only gives a week with no weekend days.
    if (!TrimBlanks(rest).empty()) {
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = TrimBlanks(rest.substr(0, comma));
            std::size_t found = 7;
            // Each index tries both the Latin abbreviation and the kanji from WeekdayName; a name
            // given twice only sets its day again.
            for (std::size_t i = 0; i < 7; ++i) {
                if (EqualsIgnoringCase(item, kLatin[i]) ||
                    item == WeekdayName(weekday{static_cast<unsigned>(i)}))
                    found = i;
            }
            if (found == 7) {
                std::string quotedList, quotedItem;
                AppendQuoted(quotedList, list);
                AppendQuoted(quotedItem, item);
                throw CalendarError{
                    TrFormat("%s is not a list of weekend days: %s is no day name (sun mon tue wed "
                             "thu fri sat, or 日 月 火 水 木 金 土, with commas between)",
                             {quotedList, quotedItem})};
            }
            weekend[found] = true;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    // With no closed days and no year-end, RequireRules can refuse only a seven-day weekend here.
    RequireRules(BusinessRules{weekend, false, {}});
    return weekend;
}

std::optional<sys_days> ParseClosedDayLine(std::string_view line, std::size_t lineNumber,
                                           sys_days today) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, line.find('#'));
    std::string folded;
    AppendFolded(folded, line);
    // Blankness is judged on the folded copy, but the date is parsed from the line as given.
    if (TrimBlanks(folded).empty()) return std::nullopt;
    try {
        return sys_days{ParseDateText(TrimBlanks(line), today)};
    } catch (CalendarError& error) {
        std::string number;
        AppendInteger(number, static_cast<std::int64_t>(lineNumber));
        // The date parser's refusal is thrown again with the 1-based line number in front.
        throw CalendarError{TrFormat("closed days, line %s: %s", {number, error.message})};
    }
}

std::vector<sys_days> ParseClosedDays(std::string_view fileText, sys_days today) {
    if (fileText.substr(0, 3) == "\xEF\xBB\xBF") fileText.remove_prefix(3);
    std::vector<sys_days> closed;
    std::size_t lineNumber = 0;
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        const std::optional<sys_days> day =
            ParseClosedDayLine(fileText.substr(0, end), ++lineNumber, today);
        if (day) closed.push_back(*day);
        // A last line without "\n" takes the rest; a text that ends in "\n" stops there with no
        // empty extra line.
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    }
    // Sorting and dropping repeats lets the result meet RequireRules as it stands.
    SortClosedDays(closed);
    return closed;
}

}  // namespace vesk::japanese
