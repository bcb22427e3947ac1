#pragma once
// A year, or a month of a year, as the pages that show a whole year or month
// read it (holidays, the almanac's years, the terminal calendar):
// - a year: "2024", "2024年", "令和6年", "令和元年", "R6", "平成31年" (= 令和元年
//   = 2019: a year an era ended in may be named by either era);
// - a month: "2024-01", "2024/1", "2024.1", "2024年1月", "令和6年1月", "R6.1",
//   "R6/1".
// The era is written as in dates (its name, its one character or its Latin
// initial); full-width forms and kanji numerals are read as in dates
// ("令和六年", "２０２４年２月").

#include <chrono>
#include <optional>
#include <string_view>

namespace vesk::japanese {

struct YearMonthText {
    std::chrono::year year;
    std::optional<std::chrono::month> month;  // none for a year alone
};

// The year or month `typed` names; none when it has none of these forms. A
// Gregorian year has four digits: plain shorter numbers are the caller's to
// read or refuse. Raises CalendarError, quoting `typed`, for year 0, a month
// outside 1 to 12, and an era year or month in which the era has no day
// ("'平成32年' is not a year: 平成 ended with 平成31年4月30日 (2019-04-30)").
std::optional<YearMonthText> ParseYearMonthText(std::string_view typed);

}  // namespace vesk::japanese
