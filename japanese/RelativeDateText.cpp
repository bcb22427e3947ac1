/*
 * Turns Japanese relative date words into a date counted from a given `today`. The forms are: day
 * words such as 明日, a period ending in 後 or 前, a weekday of a named week, a day of a named month,
 * and 年始, 年末 or 年度末. ParseRelativeDateText tries them in that order and returns the first date
 * found, or none when no form matches. A form that matches but lands outside 0001-01-01 to
 * 9999-12-31 throws CalendarError quoting `typed`. EndsAsRelativeDateText is a cheaper test that
 * only looks at the ending.
 */
#include "japanese/RelativeDateText.h"

#include <cstdint>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateCheck.h"
#include "japanese/Period.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// A word and the whole number it stands for: days from today, weeks from
// this week, months from this month.
struct Word {
    std::string_view word;
    // Its unit depends on the table it sits in: days, weeks or months.
    int count;
};

// Matched only against the whole text, so these words take no suffix.
constexpr Word kDayWords[] = {
    {"今日", 0},      {"本日", 0},          {"きょう", 0},     {"明日", 1},    {"あした", 1},
    {"あす", 1},      {"昨日", -1},         {"きのう", -1},    {"明後日", 2},  {"あさって", 2},
    {"明々後日", 3},  {"明明後日", 3},      {"しあさって", 3}, {"一昨日", -2}, {"おととい", -2},
    {"一昨昨日", -3}, {"さきおととい", -3},
};
constexpr Word kWeekWords[] = {
    {"先々週", -2}, {"先週", -1}, {"今週", 0}, {"来週", 1}, {"再来週", 2},
};
constexpr Word kMonthWords[] = {
    {"先月", -1},
    {"今月", 0},
    {"来月", 1},
    {"再来月", 2},
};

[[noreturn]] void RefuseOutOfRange(std::string_view typed) {
    throw CalendarError{NotADate(typed) + Tr(": ") +
                        Tr("it falls outside 0001-01-01 to 9999-12-31")};
}

// Returns the date unchanged if it lies in range and otherwise throws; this lets each form refuse
// a distant result with one call.
year_month_day Checked(year_month_day date, std::string_view typed) {
    if (!InDateRange(date)) RefuseOutOfRange(typed);
    return date;
}

// The word of `words` that `text` starts with, taken off `text`.
const Word* TakeWord(std::string_view& text, const auto& words) noexcept {
    // The first prefix match wins; on no match, `text` is left as it was.
    for (const Word& word : words) {
        if (text.starts_with(word.word)) {
            text.remove_prefix(word.word.size());
            return &word;
        }
    }
    return nullptr;
}

// 3日後, 2週間前, 1ヶ月後, 1年2ヶ月前: a period that starts with a digit,
// ends in 後 or 前, and has a Japanese unit (so "2024年" alone is a year).
std::optional<year_month_day> PeriodFromToday(std::string_view text, sys_days today,
                                              std::string_view typed) {
    const bool after = text.ends_with("後"sv);
    if (!after && !text.ends_with("前"sv)) return std::nullopt;
    // 後 and 前 are both three bytes in UTF-8, so this removes either ending.
    const std::string_view body = text.substr(0, text.size() - "後"sv.size());
    // The body must start with an ASCII digit and end with a non-ASCII byte, which is the last
    // byte of a Japanese unit: "3日後" is taken, while "3d後" is not.
    if (body.empty() || body.front() < '0' || body.front() > '9' ||
        static_cast<unsigned char>(body.back()) < 0x80) {
        return std::nullopt;
    }
    Period period;
    try {
        period = ParsePeriod(body);
    } catch (const CalendarError&) {
        // Because the body starts with a digit, ParsePeriod reads no sign here; the direction
        // comes only from 後 or 前.
        return std::nullopt;  // no period: the text is refused as no date
    }
    if (!after) period = {-period.years, -period.months, -period.weeks, -period.days};
    try {
        return AddPeriod(year_month_day{today}, period);
    } catch (const CalendarError&) {
        // A period that parses but leaves the date range is refused with the user's text, not with
        // AddPeriod's message.
        RefuseOutOfRange(typed);
    }
}

// 来週の月曜日, 今週金曜, 先週水: Monday of the week `weeks` from this one,
// plus the named day's place in a week from Monday.
std::optional<year_month_day> WeekdayOfWeek(std::string_view text, sys_days today,
                                            std::string_view typed) {
    const Word* week = TakeWord(text, kWeekWords);
    if (week == nullptr) return std::nullopt;
    // の is optional, and so are 曜 and 曜日: "来週の金曜日", "今週金曜" and "先週水" are all accepted.
    if (text.starts_with("の"sv)) text.remove_prefix("の"sv.size());
    if (text.ends_with("曜日"sv)) {
        text.remove_suffix("曜日"sv.size());
    } else if (text.ends_with("曜"sv)) {
        text.remove_suffix("曜"sv.size());
    }
    for (unsigned i = 0; i < 7; ++i) {
        if (text != WeekdayName(weekday{i})) continue;
        // chrono's weekday difference wraps into 0 to 6, so the week runs Monday to Sunday; on a
        // Sunday this goes 6 days back.
        const sys_days monday = today - (weekday{today} - Monday);  // [0, 6] days back
        const days fromMonday = weekday{i} - Monday;                // Sunday 6
        // For example, if today is Wednesday 2024-01-10, 来週の金曜日 is Monday 2024-01-08 plus 1 week
        // plus 4 days, which is 2024-01-19.
        return Checked(year_month_day{monday + weeks{week->count} + fromMonday}, typed);
    }
    return std::nullopt;
}

// 今月末, 来月1日, 先月初め, and 月末, 月初 for this month.
std::optional<year_month_day> DayOfMonth(std::string_view text, sys_days today,
                                         std::string_view typed) {
    const Word* word = TakeWord(text, kMonthWords);
    // A bare 月 at the start means this month, as in 月末 and 月初.
    if (word == nullptr && !text.starts_with("月"sv)) return std::nullopt;
    if (word == nullptr) text.remove_prefix("月"sv.size());
    const year_month_day now{today};
    // Adding months to a year_month carries into the year: December plus 来月 gives January of the
    // next year.
    const year_month month = year_month{now.year(), now.month()} + months{word ? word->count : 0};
    if (text == "末"sv)
        return Checked(year_month_day_last{month.year(), month_day_last{month.month()}}, typed);
    if (text == "初"sv || text == "初め"sv) return Checked(month / 1, typed);
    // An explicit day needs a month word, so "月15日" gives none.
    if (word == nullptr || !text.ends_with("日"sv)) return std::nullopt;
    text.remove_suffix("日"sv.size());
    unsigned day = 0;
    for (const char c : text) {
        // The test comes before the digit is added, so at most three digits are read; a longer run
        // gives none, and CheckDate judges the day against the month.
        if (c < '0' || c > '9' || day > 99) return std::nullopt;
        day = day * 10 + static_cast<unsigned>(c - '0');
    }
    // "来月日", with no digits, gives none.
    if (text.empty()) return std::nullopt;
    return RequireDate(CheckDate(nullptr, int{month.year()}, unsigned{month.month()}, day), typed);
}

// 年始, 年末, 年度末.
std::optional<year_month_day> DayOfYear(std::string_view text, sys_days today,
                                        std::string_view typed) {
    const year_month_day now{today};
    if (text == "年始"sv) return now.year() / January / 1;
    if (text == "年末"sv) return now.year() / December / 31;
    if (text != "年度末"sv) return std::nullopt;
    // The fiscal year runs April to March: on 2024-05-01, 年度末 is 2025-03-31, while on 2024-02-10
    // it is 2024-03-31.
    const year fiscalEnd = now.month() >= April ? now.year() + years{1} : now.year();
    return Checked(fiscalEnd / March / 31, typed);
}

}  // namespace

std::optional<year_month_day> ParseRelativeDateText(std::string_view text, sys_days today,
                                                    std::string_view typed) {
    // Exact whole-text matches only; each one is today plus the word's count of days.
    for (const Word& word : kDayWords) {
        if (text == word.word) return Checked(year_month_day{today + days{word.count}}, typed);
    }
    // Order of trial: the period form comes first, and DayOfYear last, its result given even when
    // it is none.
    if (auto date = PeriodFromToday(text, today, typed)) return date;
    if (auto date = WeekdayOfWeek(text, today, typed)) return date;
    if (auto date = DayOfMonth(text, today, typed)) return date;
    return DayOfYear(text, today, typed);
}

bool EndsAsRelativeDateText(std::string_view text) noexcept {
    // Trailing spaces, tabs and carriage returns are dropped before the ending is tested; this
    // checks only for a final 後 or 前 and does not parse the text.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text.ends_with("後"sv) || text.ends_with("前"sv);
}

}  // namespace vesk::japanese
