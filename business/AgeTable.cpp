/*
 * Builds an age lookup table for one year. The arguments are checked first, and then each birth
 * year, oldest first, gets a row with its 和暦 names, its year 干支, both ages, the 厄年 for men and for
 * women, and the 長寿 name.
 */
#include "business/AgeTable.h"

#include "almanac/Almanac.h"
#include "business/EraTitle.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/Era.h"
#include "userlocale/Translation.h"

namespace vesk::business {

using namespace std::chrono;

std::string YearJapaneseNames(int y) {
    // The span covers 1 January to 31 December, so a year in which an era began shows both eras
    // joined by "/".
    return EraYearsText(year{y} / January / 1, year{y} / December / 31, "/");
}

std::vector<AgeRow> AgeTableOf(int year, int from, int to) {
    if (year < 1 || year > 9999) {
        throw japanese::CalendarError{
            TrFormat("the year %s lies outside 1 to 9999", {std::to_string(year)})};
    }
    // With year 2024, from 1950 and to 2030 fails because to lies after the year, and from 1990
    // with to 1980 fails on order.
    if (from < 1 || to > year || from > to) {
        throw japanese::CalendarError{
            TrFormat("the birth years %s to %s do not lie within 1 to %s, in order",
                     {std::to_string(from), std::to_string(to), std::to_string(year)})};
    }
    std::vector<AgeRow> rows;
    // The checks leave to ≥ from, so the count is at least 1 and the reserve is exact.
    rows.reserve(static_cast<std::size_t>(to - from + 1));
    for (int birth = from; birth <= to; ++birth) {
        // The 満年齢 after the birthday is taken as one less than the 数え年 that KazoeAge gives.
        const int kazoe = KazoeAge(birth, year);
        rows.push_back({birth, YearJapaneseNames(birth),
                        almanac::KanshiName(almanac::YearKanshi(birth)), kazoe - 1, kazoe,
                        YakuOf(kazoe, Sex::Male), YakuOf(kazoe, Sex::Female), ChojuName(kazoe)});
    }
    return rows;
}

}  // namespace vesk::business
