#pragma once
// Everything about one date at a glance: 西暦, 和暦, weekday, the national
// holiday, business day or not, the ISO 8601 week date and the day of the year.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "japanese/BusinessDays.h"
#include "japanese/Era.h"
#include "japanese/Holidays.h"

namespace vesk::business {

struct DayCard {
    std::chrono::year_month_day date;
    std::optional<japanese::JapaneseDate> japanese;  // none before 1873-01-01
    std::chrono::weekday weekday;
    // The holiday, with what a 振替休日 or 国民の休日 stands for; none on other
    // days and where the holidays are not known.
    std::optional<japanese::Holiday> holiday;
    bool holidayKnown;                        // 1948-07-20 to 2099-12-31 (HolidaysKnownOn)
    std::optional<bool> businessDay;          // none where the holidays are not known
    int isoYear;                              // [1, 10000]
    unsigned isoWeek;                         // [1, 53]
    unsigned isoWeekday;                      // [1, 7], Monday 1
    unsigned dayOfYear;                       // [1, 366]
};

// The card of `date`. Raises japanese::CalendarError for a date outside
// 0001-01-01 to 9999-12-31, and as IsBusinessDay does for the rules (a
// weekend of seven days).
DayCard DayCardOf(std::chrono::year_month_day date, const japanese::BusinessRules& rules);

// "2024-W01-5".
std::string IsoWeekText(const DayCard& card);

}  // namespace vesk::business
