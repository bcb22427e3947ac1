#pragma once
// The 六曜 of a run of days, and the days of chosen ones: the 大安 and 友引
// that people pick for weddings and moves.

#include <chrono>
#include <string_view>
#include <vector>

namespace vesk::almanac {

struct RokuyoDay {
    std::chrono::year_month_day date;
    unsigned rokuyo;  // RokuyoIndex: 0 大安 … 5 仏滅
};

// The set of all six 六曜, one bit each by RokuyoIndex.
inline constexpr unsigned kEveryRokuyo = 0x3F;

// The days from `from` through `to` whose 六曜 is in `wanted` (bit i for
// index i), in order. Raises japanese::CalendarError (RequireAlmanacDate)
// when either day lies outside 1873-01-01 to 2100-12-31; none when to < from.
std::vector<RokuyoDay> RokuyoDays(std::chrono::year_month_day from, std::chrono::year_month_day to,
                                  unsigned wanted = kEveryRokuyo);

// The set a comma list of 六曜 names gives: "大安", "大安,友引" (blanks
// around the names and full-width commas allowed). Raises
// japanese::CalendarError, naming the word, for any other name and for an
// empty list.
unsigned ParseRokuyoNames(std::string_view list);

}  // namespace vesk::almanac
