#include "datecalc/WeekNumber.h"

namespace vesk {

using namespace std::chrono;

unsigned IsoWeekNumber(sys_days day) noexcept {
    // [-3, 3] days to the Thursday of the day's ISO week (Monday 1 ... Sunday 7).
    const sys_days thursday = day - days{static_cast<int>(weekday{day}.iso_encoding()) - 4};
    const year_month_day date{thursday};
    // [0, 52] whole weeks from the 1st of January of the Thursday's year.
    return static_cast<unsigned>((thursday - sys_days{date.year() / January / 1}).count() / 7 + 1);
}

unsigned RowWeekNumber(sys_days rowStart) noexcept {
    // A row starts on Monday or on Sunday: its Monday is the start or the day after.
    const sys_days monday = weekday{rowStart} == Monday ? rowStart : rowStart + days{1};
    return IsoWeekNumber(monday);
}

}  // namespace vesk
