#include "japanese/YearMonthText.h"

#include <string>

#include "japanese/CalendarError.h"
#include "japanese/DateCheck.h"
#include "japanese/Era.h"
#include "japanese/KanjiNumerals.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// The era `text` starts with, taken off it; null when it names none.
const Era* TakeEra(std::string_view& text) noexcept {
    for (const Era& era : Eras()) {
        for (const std::string_view name : {era.name, era.initial}) {
            if (text.starts_with(name)) {
                text.remove_prefix(name.size());
                return &era;
            }
        }
    }
    for (const Era& era : Eras()) {
        if (!text.empty() && (text.front() == era.latin || text.front() == era.latin - 'A' + 'a')) {
            text.remove_prefix(1);
            return &era;
        }
    }
    return nullptr;
}

// 1 to `most` decimal digits at the text's start, taken off it; 0 digits
// read when there are none or more than `most`.
std::size_t TakeDigits(std::string_view& text, std::size_t most, unsigned& value) noexcept {
    std::size_t count = 0;
    value = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        if (count == most) return 0;
        value = value * 10 + static_cast<unsigned>(text[count] - '0');  // < 10^4
        ++count;
    }
    text.remove_prefix(count);
    return count;
}

// After the year: nothing, "年", "年M月", or M after ".", "/" or "-".
// False for anything else; `month` stays none for a year alone.
bool TakeMonth(std::string_view text, std::optional<unsigned>& month) noexcept {
    if (text.empty() || text == "年"sv) return true;
    unsigned value = 0;
    if (text.starts_with("年"sv)) {
        text.remove_prefix("年"sv.size());
        if (TakeDigits(text, 2, value) == 0 || text != "月"sv) return false;
    } else {
        const char separator = text.front();
        if (separator != '-' && separator != '/' && separator != '.') return false;
        text.remove_prefix(1);
        if (TakeDigits(text, 2, value) == 0 || !text.empty()) return false;
    }
    month = value;
    return true;
}

[[noreturn]] void Refuse(std::string_view typed, bool isMonth, const DateCheck& check) {
    std::string quoted;
    AppendQuoted(quoted, typed);
    std::string message =
        isMonth ? TrFormat("%s is not a month", {quoted}) : TrFormat("%s is not a year", {quoted});
    message += Tr(": ");
    message += DescribeDateProblem(check);
    throw CalendarError{std::move(message)};
}

// The check of the first day of the year or month; where the era begins
// within it, of its last day instead, so that 令和元年 and 平成31年 both exist.
DateCheck CheckPeriod(const Era* era, unsigned year, std::optional<unsigned> month) noexcept {
    const DateCheck first = CheckDate(era, year, month.value_or(1), 1);
    if (first.problem != DateProblem::kBeforeEra &&
        first.problem != DateProblem::kBeforeJapaneseCalendar) {
        return first;
    }
    const std::chrono::month last{month.value_or(12)};
    const std::chrono::year gregorian{static_cast<int>(first.gregorianYear)};  // [1, 9999]
    const day lastDay = year_month_day_last{gregorian, month_day_last{last}}.day();
    return CheckDate(era, year, unsigned{last}, unsigned{lastDay});
}

}  // namespace

std::optional<YearMonthText> ParseYearMonthText(std::string_view typed) {
    const FoldedText folded(typed);
    if (!folded.fits()) return std::nullopt;
    std::string_view text = TrimBlanks(folded.view());
    std::string withDigits;
    const std::optional<bool> numerals = AppendKanjiAsDigits(text, withDigits);
    if (!numerals) return std::nullopt;  // no number: no year either
    if (*numerals) text = withDigits;
    const Era* era = TakeEra(text);
    unsigned year = 0;
    std::optional<unsigned> month;
    if (era != nullptr && text.starts_with("元"sv)) {
        text.remove_prefix("元"sv.size());
        year = 1;
    } else if (const std::size_t digits = TakeDigits(text, 4, year);
               digits == 0 || (era == nullptr && digits != 4)) {
        return std::nullopt;
    }
    if (!TakeMonth(text, month)) return std::nullopt;
    const DateCheck check = CheckPeriod(era, year, month);
    if (check.problem != DateProblem::kNone) Refuse(typed, month.has_value(), check);
    YearMonthText read{std::chrono::year{static_cast<int>(check.gregorianYear)}, std::nullopt};
    if (month) read.month = std::chrono::month{*month};
    return read;
}

}  // namespace vesk::japanese
