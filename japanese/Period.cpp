/*
 * Parses periods such as "1y2m3d", "-10d" or "1年2ヶ月3日" into a Period of years, months, weeks and
 * days, adds a Period to a date, and writes a Period as a Japanese phrase ending in 前 or 後.
 * ParsePeriod folds the text and reads one optional sign, which applies to every part, then reads
 * number–unit pairs in the fixed order years, months, weeks, days. AddPeriod first moves the date
 * by whole months through AddMonths, then adds the weeks and days as a count of days. Results
 * outside 0001-01-01 to 9999-12-31 throw CalendarError with the date and the compact period.
 */
#include "japanese/Period.h"

#include <array>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/MonthRule.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// The unit words, by part: years, months, weeks, days.
constexpr std::array<std::array<std::string_view, 7>, 4> kUnits = {{
    {"y", "Y", "年"},
    {"m", "M", "ヶ月", "か月", "カ月", "ケ月", "ヵ月"},
    {"w", "W", "週"},
    {"d", "D", "日"},
}};
// Indexed like the Period's parts; these are the units AppendJapanesePeriod writes.
constexpr std::array<std::string_view, 4> kSentenceUnits = {"年", "ヶ月", "週", "日"};

[[noreturn]] void Refuse(std::string_view typed, std::string_view reason) {
    std::string quoted;
    AppendQuoted(quoted, typed);
    std::string message = TrFormat("%s is not a period", {quoted});
    // The reason goes after the common "is not a period" text, either as a form hint in
    // parentheses or as ": …".
    message += reason;
    throw CalendarError{std::move(message)};
}

[[noreturn]] void RefuseForm(std::string_view typed) {
    Refuse(typed, Tr(" (periods are written 1y2m3d, +2w, -10d, 1年2ヶ月3日, 2週間 or 100日)"));
}

// The part a unit word at the start of `rest` names (0 years ... 3 days),
// with the word's length in `length`; 4 for none.
std::size_t ReadUnit(std::string_view rest, std::size_t& length) noexcept {
    // The first word that matches wins, searching the parts in the order years, months, weeks,
    // days.
    for (std::size_t part = 0; part < kUnits.size(); ++part) {
        for (const std::string_view word : kUnits[part]) {
            if (word.empty() || !rest.starts_with(word)) continue;
            length = word.size();
            // The Japanese units may end in 間 (年間, ヶ月間, 週間, 日間).
            if (word.size() > 1 && rest.substr(length).starts_with("間"sv)) length += "間"sv.size();
            return part;
        }
    }
    // kUnits.size() (4) means no unit, and the caller compares against it.
    return kUnits.size();
}

std::string_view SkipBlanks(std::string_view text) noexcept {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// "2024-01-31 plus 1y-2m lies outside ...", for a result past the range.
[[noreturn]] void RefuseResult(year_month_day date, const Period& period) {
    std::string added;
    // For example, years 1 and months -2 give "1y-2m"; zero parts are left out, and a period of
    // all zeros is written "0d".
    const std::array<std::int64_t, 4> parts = {period.years, period.months, period.weeks,
                                               period.days};
    bool any = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == 0) continue;
        AppendInteger(added, parts[i]);
        added += "ymwd"[i];
        any = true;
    }
    if (!any) added += "0d";
    throw CalendarError{TrFormat(
        "%s plus %s lies outside the dates this calculator takes (0001-01-01 to 9999-12-31)",
        {IsoDate(date), added})};
}

// Parts larger than this leave the range of dates whatever the others are;
// below it every sum and product here fits in 64 bits.
constexpr std::int64_t kLargestPart = 1'000'000'000'000;

// Lets AddPeriod refuse a huge part at once, before any arithmetic could overflow.
bool Small(std::int64_t part) noexcept { return part >= -kLargestPart && part <= kLargestPart; }

}  // namespace

Period ParsePeriod(std::string_view typed) {
    const FoldedText folded(typed);
    if (!folded.fits()) RefuseForm(typed);
    std::string_view rest = TrimBlanks(folded.view());
    bool negative = false;
    // One sign before the first number covers every part: "-1y2m" gives -1 year and -2 months. A
    // sign before a later number leaves no digits and is refused as a bad form.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest = SkipBlanks(rest.substr(1));
    }
    std::array<std::int64_t, 4> parts{};
    std::size_t next = 0;  // the first part that may still come
    // An empty text, or a sign with nothing after it, is refused.
    if (rest.empty()) RefuseForm(typed);
    while (!rest.empty()) {
        std::int64_t value = 0;
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
            // Stops before a 19th digit, so at most 18 digits are read and the value stays below
            // 10^18.
            if (digits == 18) Refuse(typed, Tr(": a number of more than 18 digits is too large"));
            value = value * 10 + (rest[digits] - '0');  // < 10^18
            ++digits;
        }
        if (digits == 0) RefuseForm(typed);
        // Blanks may stand between a number and its unit, as in "3 d".
        rest = SkipBlanks(rest.substr(digits));
        std::size_t length = 0;
        const std::size_t part = ReadUnit(rest, length);
        if (part == kUnits.size()) RefuseForm(typed);
        // Since next moves past each part read, both an out-of-order part ("1d1y") and a repeated
        // one are refused: after "1d", next is 4, so a second d (part 3) fails.
        if (part < next)
            Refuse(typed, Tr(": the parts come in the order years, months, weeks, days, each at "
                             "most once"));
        // Negating is safe because the value is below 10^18.
        parts[part] = negative ? -value : value;
        next = part + 1;
        rest = SkipBlanks(rest.substr(length));
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

year_month_day AddPeriod(year_month_day date, const Period& period) {
    RequireDateRange(date);
    if (!Small(period.years) || !Small(period.months) || !Small(period.weeks) ||
        !Small(period.days)) {
        RefuseResult(date, period);
    }
    // |years * 12 + months| <= 1.3e13: no overflow.
    const auto moved = AddMonths(date, period.years * 12 + period.months);
    if (!moved || !InDateRange(*moved)) RefuseResult(date, period);
    // Day numbers of 0001-01-01 .. 9999-12-31 are [-719162, 2932896]; the sum is < 8.1e12.
    const std::int64_t number =
        sys_days{*moved}.time_since_epoch().count() + period.weeks * 7 + period.days;
    // The check is made on the day number, which cannot overflow, before it is turned back into a
    // date.
    if (number < sys_days{kFirstDate}.time_since_epoch().count() ||
        number > sys_days{kLastDate}.time_since_epoch().count()) {
        RefuseResult(date, period);
    }
    return year_month_day{sys_days{days{number}}};
}

void AppendJapanesePeriod(std::string& out, const Period& period) {
    const std::array<std::int64_t, 4> parts = {period.years, period.months, period.weeks,
                                               period.days};
    bool positive = false, negative = false;
    for (const std::int64_t part : parts) {
        positive = positive || part > 0;
        negative = negative || part < 0;
    }
    // 前 is used only when no part is positive; with mixed signs, each part is written as the
    // signed number AppendInteger gives, followed by 後.
    const bool before = negative && !positive;
    bool any = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == 0) continue;
        // A negative part's magnitude through unsigned arithmetic: -2^63 has one too.
        if (before) {
            AppendUnsigned(out, 0 - static_cast<std::uint64_t>(parts[i]));
        } else {
            AppendInteger(out, parts[i]);
        }
        out += kSentenceUnits[i];
        any = true;
    }
    // An all-zero period is written "0日後".
    if (!any) out += "0日";
    out += before ? "前" : "後";
}

}  // namespace vesk::japanese
