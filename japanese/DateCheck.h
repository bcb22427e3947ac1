#pragma once
// The one check of a typed year, month and day, Gregorian or 和暦: it gives
// which rule the date breaks, with the figures a message needs, and one
// function says that in a line. The parsers of date texts and FromJapanese
// both use it, so that a date is refused in the same words wherever it is
// typed.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "japanese/Era.h"

namespace vesk::japanese {

enum class DateProblem : unsigned char {
    kNone,                    // the date exists
    kYearOutOfRange,          // a Gregorian year outside 1 to 9999
    kEraYearBelowOne,         // an era year of 0 or less
    kNoSuchMonth,             // a month outside 1 to 12
    kDayZero,                 // day 0
    kPastLastDate,            // an era year whose Gregorian year passes 9999
    kShortMonth,              // a day past the month's last
    kBeforeJapaneseCalendar,  // a 明治 date before 1873-01-01
    kBeforeEra,               // a date before its era's first day
    kAfterEra,                // a date after its era's last day
};

struct DateCheck {
    DateProblem problem = DateProblem::kNone;
    const Era* era = nullptr;        // the era the date was given in; null for a Gregorian date
    std::int64_t year = 0;           // the year as given: the era year, or the Gregorian year
    unsigned month = 0;              // as given
    unsigned day = 0;                // as given
    std::int64_t gregorianYear = 0;  // the Gregorian year of `year` (the same without an era)
    unsigned monthDays = 0;          // kShortMonth: the days of the month, 28 to 31
    // kNone: the date itself; kPastLastDate: 9999-12-31; kBeforeEra and
    // kBeforeJapaneseCalendar: the era's first day; kAfterEra: its last day.
    std::chrono::year_month_day date{};
};

// Checks a year, month and day of the era `era`, or of the Gregorian
// calendar when `era` is null (years 1 to 9999 there). The checks run in a
// fixed order and the first that fails is the one given: the year (below 1,
// or past 9999 for a Gregorian year), the month, day 0, an era year past
// 9999, the month's length, the era's first and last day. `year` lies within
// ±2^33 (the callers give an int or a 32-bit unsigned). Never raises.
DateCheck CheckDate(const Era* era, std::int64_t year, unsigned month, unsigned day) noexcept;

// The reason a checked date is refused, as a message gives it after
// "'TEXT' is not a date: ", in the messages' language. Empty for kNone.
// Raises std::bad_alloc.
std::string DescribeDateProblem(const DateCheck& check);

// Raises CalendarError "<'typed'> is not a date: <reason>" for a check that
// found a problem; returns its date otherwise.
std::chrono::year_month_day RequireDate(const DateCheck& check, std::string_view typed);

}  // namespace vesk::japanese
