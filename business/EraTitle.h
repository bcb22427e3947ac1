#pragma once
// The 和暦 beside a month's or a year's Western title, as calendars print
// it: 2019年（令和元年）5月, and both eras where the era changed within it:
// 1989年（昭和64年・平成元年）1月.

#include <chrono>
#include <string>
#include <string_view>

namespace vesk::business {

// The era years of the days from `first` through `last` (at most one change
// of era between them): "令和元年", or both joined by `separator`,
// "平成31年/令和元年"; "" where `last` has no 和暦 (before 1873-01-01).
// Raises nothing but for memory.
std::string EraYearsText(std::chrono::year_month_day first, std::chrono::year_month_day last,
                         std::string_view separator);

// "（令和元年）" for the month; "（昭和64年・平成元年）" when its first and last
// days lie in different eras; "" for a month before 1873-01-01 (no 和暦) or
// one that is not ok(). Raises nothing but for memory.
std::string MonthEraText(std::chrono::year_month month);

// The same for a whole year: "（平成31年・令和元年）" for 2019.
std::string YearEraText(std::chrono::year year);

// "2019年（令和元年）5月". Raises nothing but for memory.
std::string JapaneseMonthTitle(std::chrono::year_month month);

}  // namespace vesk::business
