/*
 * Builds the card of one date after checking its range. The ISO week date and the day of the year
 * come from plain day arithmetic, and the Japanese date and holiday lookup come from the japanese
 * helpers. The holiday and business-day fields are filled only where holidays are known.
 * IsoWeekText formats the card's ISO fields.
 */
#include "business/DayCard.h"

#include "japanese/CivilDate.h"
#include "japanese/Holidays.h"

namespace vesk::business {

using namespace std::chrono;

DayCard DayCardOf(year_month_day date, const japanese::BusinessRules& rules) {
    japanese::RequireDateRange(date);
    const sys_days day = date;
    const weekday wd{day};
    // The Thursday of the ISO week names its year.
    const sys_days thursday = day - days{wd.iso_encoding() - 1} + days{3};
    const year isoYear = year_month_day{thursday}.year();
    DayCard card{
        date,
        japanese::ToJapanese(date),
        wd,
        std::nullopt,  // the holiday, below
        japanese::HolidaysKnownOn(date),
        std::nullopt,
        int{isoYear},
        static_cast<unsigned>((thursday - sys_days{isoYear / January / 1}).count() / 7 + 1),
        wd.iso_encoding(),
        static_cast<unsigned>((day - sys_days{date.year() / January / 1}).count() + 1)};
    // Where holidays are not known, both the holiday and businessDay stay nullopt.
    if (card.holidayKnown) {
        const std::span<const japanese::Holiday> holiday = japanese::HolidaySpan(day, day);
        // The one-day span is empty on a day that is no holiday.
        if (!holiday.empty()) card.holiday = holiday.front();
        card.businessDay = japanese::IsBusinessDay(rules, day);
    }
    return card;
}

std::string IsoWeekText(const DayCard& card) {
    std::string text;
    const auto y = static_cast<std::uint64_t>(card.isoYear);
    // Zero-pads to four digits: year 42 becomes "0042".
    if (y < 1000) text.append(y < 10 ? 3 : y < 100 ? 2 : 1, '0');
    japanese::AppendUnsigned(text, y);
    text += "-W";
    if (card.isoWeek < 10) text += '0';
    japanese::AppendUnsigned(text, card.isoWeek);
    text += '-';
    japanese::AppendUnsigned(text, card.isoWeekday);
    return text;
}

}  // namespace vesk::business
