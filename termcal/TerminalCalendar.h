#pragma once
// The calendar as a terminal shows it: one month, months side by side, or a
// whole year as many months a row as fit in 80 columns, on the Gregorian calendar.
//
// A month is its title ("2024年2月" centred, or "2月" under a year's
// heading), the locale's day abbreviations cut to two columns and six week
// rows, columns aligned by display width; under the grid, the month's
// national holidays, one a line (" 11日 建国記念の日"). With colour,
// Sundays and holidays are red (SGR 31), Saturdays blue (SGR 34) and the
// highlighted day in reverse video (SGR 7) on top; without, each day has
// its own columns for "[", "*" and "]" ("3*  [4*]   5*"), so that no mark is
// lost and a blank parts every two days (the list under the grid names
// every holiday either way). Lines end without blanks. With the almanac
// (CalendarLook::koyomi), each week row has a second row of 六曜, and the
// 節気 and 雑節 join the list under the grid; CalendarLook::rokuyo gives the
// 六曜 rows alone. A sheet that shows a day whose holidays are not known
// (japanese::HolidaysKnownOn) ends in a line that says where they are known.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "datecalc/WeekNumber.h"
#include "japanese/Holidays.h"

namespace vesk::cli {

using japanese::MonthHoliday;
using japanese::MonthHolidays;
// The national holidays of a month in date order (MonthHolidays).
using HolidaysFunction = std::vector<MonthHoliday> (*)(int year, unsigned month);

// What is shown.
struct CalendarSheet {
    std::chrono::year_month first;  // the first month shown, of the years 1 to 9999
    unsigned months = 1;            // how many from `first` on, three a row
    bool wholeYear = false;         // the year as a heading, the months titled without it
    std::optional<std::chrono::year_month_day> highlight;  // a shown day, or none
};

// How it is shown.
struct CalendarLook {
    bool color = false;
    bool mondayFirst = false;  // weeks from Monday, else from Sunday
    bool weekNumbers = false;  // each week row after the ISO week of its Monday (RowWeekNumber)
    // Under each week row the days' 六曜, and the month's 節気 and 雑節 listed
    // with its holidays, for the almanac's dates (1873 to 2100); the cells
    // widen to the 六曜's four columns, and as many months stand side by side
    // as fit in 80 columns.
    bool koyomi = false;
    // The 六曜 rows of koyomi alone, without the 節気 and 雑節 in the list.
    bool rokuyo = false;
    HolidaysFunction holidays = &MonthHolidays;
};

// The text of the sheet, each line ending in "\n". Raises std::bad_alloc.
std::string CalendarSheetText(const CalendarSheet& sheet, const CalendarLook& look);

using vesk::IsoWeekNumber;  // datecalc/WeekNumber.h

}  // namespace vesk::cli
