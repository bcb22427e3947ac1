#pragma once
// Week numbers of the Gregorian calendar (ISO 8601).

#include <chrono>

namespace vesk {

// The ISO 8601 week number of a day: 1 to 53, counted in the year of the
// week's Thursday (2027-01-01, a Friday, is in week 53 of 2026). Never fails.
unsigned IsoWeekNumber(std::chrono::sys_days day) noexcept;

// The number of a calendar row of seven days that starts on `rowStart`: the
// ISO week of the row's Monday, the first day of a Monday-first row and the
// second of a Sunday-first one, which shares its ISO week with five more of
// the row's days. Rows a week apart so never share a number within a month.
// Never fails.
unsigned RowWeekNumber(std::chrono::sys_days rowStart) noexcept;

}  // namespace vesk
