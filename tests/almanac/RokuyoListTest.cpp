// The 六曜 lists against the days printed calendars give (2025年4月's 大安,
// 2024年元日's 赤口, the 大安 that opens 2033's 閏11月 on 12月22日), and the
// names the --only lists take.

#include <gtest/gtest.h>

#include <string>

#include "almanac/Almanac.h"
#include "almanac/RokuyoList.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"

namespace vesk::almanac {
namespace {

using namespace std::chrono;

std::string Dates(const std::vector<RokuyoDay>& days) {
    std::string text;
    for (const RokuyoDay& d : days)
        text += japanese::IsoDate(d.date) + " " + std::string(RokuyoName(d.rokuyo)) + "\n";
    return text;
}

TEST(RokuyoList, TheDaysOfPrintedCalendars) {
    EXPECT_EQ(
        Dates(RokuyoDays(2025y / April / 1d, 2025y / April / 30d, ParseRokuyoNames("大安"))),
        "2025-04-06 大安\n2025-04-12 大安\n2025-04-18 大安\n2025-04-24 大安\n2025-04-29 大安\n");
    EXPECT_EQ(Dates(RokuyoDays(2024y / January / 1d, 2024y / January / 1d)), "2024-01-01 赤口\n");
    EXPECT_EQ(Dates(RokuyoDays(2033y / December / 21d, 2033y / December / 22d)),
              "2033-12-21 仏滅\n2033-12-22 大安\n");
    // 友引 and 大安 together, in date order; the run's ends included.
    const std::vector<RokuyoDay> both =
        RokuyoDays(2025y / April / 1d, 2025y / April / 30d, ParseRokuyoNames("大安, 友引"));
    EXPECT_EQ(both.front().date, 2025y / April / 3d);  // 友引
    EXPECT_EQ(both.size(), 10u);
    EXPECT_TRUE(RokuyoDays(2025y / April / 2d, 2025y / April / 1d).empty());
}

// Every day of the almanac's range once: within a lunar month the 六曜 go
// round in order, and each month starts where its number puts it.
TEST(RokuyoList, GoRoundWithinEachLunarMonth) {
    const std::vector<RokuyoDay> days = RokuyoDays(1873y / January / 1d, 2100y / December / 31d);
    ASSERT_EQ(days.size(),
              static_cast<std::size_t>(
                  (sys_days{2100y / December / 31d} - sys_days{1873y / January / 1d}).count() + 1));
    for (std::size_t i = 1; i < days.size(); ++i) {
        const LunarDate lunar = LunarDateOf(days[i].date);
        if (lunar.day == 1) {
            ASSERT_EQ(days[i].rokuyo, (lunar.month + 1) % 6) << japanese::IsoDate(days[i].date);
        } else {
            ASSERT_EQ(days[i].rokuyo, (days[i - 1].rokuyo + 1) % 6)
                << japanese::IsoDate(days[i].date);
        }
    }
}

TEST(RokuyoList, ReadsNamesAndRefusesOthers) {
    EXPECT_EQ(ParseRokuyoNames("大安"), 1u);
    EXPECT_EQ(ParseRokuyoNames("大安,友引"), 1u | 1u << 3);
    EXPECT_EQ(ParseRokuyoNames(" 仏滅 ，赤口 "), 1u << 5 | 1u << 1);  // full-width comma
    for (const char* refused : {"", "吉日", "大安,", "大安 友引"})
        EXPECT_THROW(ParseRokuyoNames(refused), japanese::CalendarError) << refused;
    EXPECT_THROW(RokuyoDays(1872y / December / 31d, 1873y / January / 1d), japanese::CalendarError);
    EXPECT_THROW(RokuyoDays(2100y / December / 31d, 2101y / January / 1d), japanese::CalendarError);
}

}  // namespace
}  // namespace vesk::almanac
