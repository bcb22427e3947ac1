/*
 * Parses a date written as the Nth weekday of a month and the three parts of such a text: the
 * month, the ordinal and the weekday. ParseNthWeekdayText splits the text at 第 or 最終, hands the
 * part before it to ParseMonthText, the ordinal to ParseWeekdayOrdinal and what follows to
 * ParseWeekdayName, then asks NthWeekday for the day through std::chrono's year_month_weekday.
 * Each parser folds and trims its own input. Every refusal throws CalendarError, with a message
 * that quotes the text as it was given.
 */
#include "japanese/NthWeekday.h"

#include <array>
#include <charconv>
#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/WidthFold.h"
#include "japanese/YearMonthText.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

[[noreturn]] void Refuse(const char* message, std::string_view typed) {
    std::string quoted;
    AppendQuoted(quoted, typed);
    throw CalendarError{TrFormat(message, {quoted})};
}

[[noreturn]] void RefuseMonth(std::string_view typed) {
    Refuse("%s is not a month (write it as 2024-01, 2024/1, 2024年1月, 令和6年1月 or R6.1)", typed);
}

// A whole number of 1 to `most` digits at the front of `text`, taken off it.
std::optional<unsigned> TakeNumber(std::string_view& text, std::size_t most) {
    // std::from_chars into an unsigned reads no sign, so "-1" fails here, and on any failure
    // `text` is left as it was.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const auto length = static_cast<std::size_t>(end - text.data());
    // A run longer than `most` digits is refused even when its value would fit: with most 1, "12"
    // gives none rather than 1.
    if (error != std::errc() || length == 0 || length > most) return std::nullopt;
    text.remove_prefix(length);
    return value;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Lower-case and ordered from Sunday, so index i matches weekday{i}; the first three letters give
// the short forms ("wed"), and the match ignores case.
constexpr std::array<std::string_view, 7> kLatin = {"sunday",   "monday", "tuesday", "wednesday",
                                                    "thursday", "friday", "saturday"};
// Only for error messages, indexed by c_encoding() (Sunday 0).
constexpr std::array<std::string_view, 7> kEnglishWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

year_month ParseMonthText(std::string_view typed) {
    const std::optional<YearMonthText> read = ParseYearMonthText(typed);
    // A text that names only a year gives a result with no month, and it is refused like any text
    // that is no month.
    if (!read || !read->month) RefuseMonth(typed);
    return read->year / *read->month;
}

int ParseWeekdayOrdinal(std::string_view typed) {
    std::string folded;
    AppendFolded(folded, typed);
    std::string_view text = TrimBlanks(folded);
    // "-1" is caught here, because TakeNumber reads no sign.
    if (text == "最終"sv || EqualsIgnoringCase(text, "last"sv) || text == "-1"sv) return -1;
    // 第 is optional, so "3" and "第3" give the same ordinal.
    TakePrefix(text, "第"sv);
    const std::optional<unsigned> n = TakeNumber(text, 1);
    // One digit at most, so "10" is refused; "0" is read by TakeNumber but refused by the range
    // test, and so is any text left after the digit.
    if (!n || !text.empty() || *n < 1 || *n > 5)
        Refuse("%s is no N of 第N (1 to 5, or 最終, last, -1 for the last)", typed);
    return static_cast<int>(*n);
}

weekday ParseWeekdayName(std::string_view typed) {
    std::string folded;
    AppendFolded(folded, typed);
    std::string_view text = TrimBlanks(folded);
    for (unsigned i = 0; i < 7; ++i) {
        const weekday wd{i};
        const std::string_view kanji = WeekdayName(wd);
        std::string_view rest = text;
        // After the kanji, only nothing, 曜 or 曜日 may follow, so "水曜日" is accepted and "水曜日です" is
        // not.
        if (TakePrefix(rest, kanji) && (rest.empty() || rest == "曜"sv || rest == "曜日"sv))
            return wd;
        if (EqualsIgnoringCase(text, kLatin[i]) || EqualsIgnoringCase(text, kLatin[i].substr(0, 3)))
            return wd;
    }
    Refuse("%s is no weekday (水, 水曜, 水曜日, wed or Wednesday)", typed);
}

std::optional<year_month_day> NthWeekday(year_month month, int n, weekday wd) noexcept {
    // The last such weekday always exists, so this case never gives none.
    if (n < 0) return year_month_day{month.year() / month.month() / wd[last]};
    const year_month_weekday nth{month.year(), month.month(), wd[static_cast<unsigned>(n)]};
    // For example, February 2024 begins on a Thursday, so its Mondays are the 5th, 12th, 19th and
    // 26th, and 第5月曜日 gives none.
    if (!nth.ok()) return std::nullopt;  // no fifth such day in the month
    return year_month_day{nth};
}

std::optional<year_month_day> ParseNthWeekdayText(std::string_view text, std::string_view typed) {
    // The month, then 第N or 最終, then a weekday ending in 曜 or 曜日.
    std::size_t at = text.find("第"sv);
    // 最終 is looked for only when there is no 第.
    if (at == std::string_view::npos) at = text.find("最終"sv);
    // A marker at the start leaves no month before it; without a trailing 曜 or 曜日 the text is not
    // of this form, and none is returned instead of a refusal.
    if (at == std::string_view::npos || at == 0 ||
        (!text.ends_with("曜"sv) && !text.ends_with("曜日"sv))) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(at);
    const bool last = TakePrefix(rest, "最終"sv);
    std::size_t digits = 0;
    if (!last) {
        TakePrefix(rest, "第"sv);
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits == 0) return std::nullopt;
    }
    const year_month month = ParseMonthText(TrimBlanks(text.substr(0, at)));
    // The ordinal text handed on keeps 第 and its digits, so "第7" is refused by
    // ParseWeekdayOrdinal, quoting "第7".
    const int n = last ? -1 : ParseWeekdayOrdinal(text.substr(at, "第"sv.size() + digits));
    // What follows the digits is the weekday together with its 曜 or 曜日, which ParseWeekdayName
    // accepts.
    const weekday wd = ParseWeekdayName(rest.substr(digits));
    if (const std::optional<year_month_day> day = NthWeekday(month, n, wd)) return day;
    // Reached only when NthWeekday gives none, that is, when a fifth weekday is asked for and the
    // month lacks one.
    std::string quoted;
    AppendQuoted(quoted, typed);
    // "'2024年2月第5月曜日' is not a date: February 2024 has no fifth Monday (月)";
    // the fifth, the month's number, for the translations that write it so.
    throw CalendarError{
        TrFormat("%s is not a date", {quoted}) + Tr(": ") +
        TrFormat("%1$s %2$s has no fifth %3$s (%4$s)",
                 {std::string(EnglishMonthName(month.month())), std::to_string(int{month.year()}),
                  std::string(kEnglishWeekdayNames[wd.c_encoding()]), std::string(WeekdayName(wd)),
                  std::to_string(unsigned{month.month()})})};
}

}  // namespace vesk::japanese
