/*
 * Lists the days of a date range whose 六曜 is in a bit set, and turns a comma list of 六曜 names into
 * such a set.
 */
#include "almanac/RokuyoList.h"

#include <string>

#include "almanac/Almanac.h"
#include "japanese/CalendarError.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::almanac {

using namespace std::chrono;

std::vector<RokuyoDay> RokuyoDays(year_month_day from, year_month_day to, unsigned wanted) {
    RequireAlmanacDate(from);
    RequireAlmanacDate(to);
    std::vector<RokuyoDay> days;
    for (sys_days day = sys_days{from}; day <= sys_days{to}; day += std::chrono::days{1}) {
        const year_month_day date{day};
        const unsigned rokuyo = RokuyoIndex(LunarDateOf(date));
        // Shift binds tighter than &, so with wanted 0b100001 only indices 0 and 5 are kept.
        if ((wanted >> rokuyo & 1) != 0) days.push_back({date, rokuyo});
    }
    return days;
}

unsigned ParseRokuyoNames(std::string_view list) {
    std::string folded;
    japanese::AppendFolded(folded, list);  // a full-width comma becomes ","
    std::string_view rest = folded;
    unsigned wanted = 0;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = japanese::TrimBlanks(rest.substr(0, comma));
        // 6 marks no match; an empty name, from an empty list or a stray comma, matches nothing
        // and raises.
        unsigned found = 6;
        for (unsigned i = 0; i < 6; ++i) {
            if (name == RokuyoName(i)) found = i;
        }
        if (found == 6) {
            std::string quoted;
            japanese::AppendQuoted(quoted, name);
            throw japanese::CalendarError{TrFormat(
                "%s is no 六曜 (大安, 赤口, 先勝, 友引, 先負 or 仏滅, with commas between)",
                {quoted})};
        }
        wanted |= 1u << found;
        // With no comma left, substr took the whole rest as the last name; a repeated name only
        // sets the same bit again.
        if (comma == std::string_view::npos) return wanted;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace vesk::almanac
