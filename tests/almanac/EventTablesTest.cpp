#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "almanac/Events.h"

namespace vesk::almanac {
namespace {

struct NewMoonRow {
    JstMilliseconds instant;
    std::int8_t month;
    std::uint8_t leap;
};

#include "almanac/EventTables.inc"

// The committed tables are what the ephemeris computes: regenerate them and
// compare, allowing 2 ms for another platform's rounding of the last digit.
TEST(EventTables, RegeneratedTablesMatchTheCommittedOnes) {
    const EventTables tables = ComputeEventTables();
    ASSERT_EQ(tables.newMoons.size(), std::size(kNewMoons));
    for (std::size_t i = 0; i < tables.newMoons.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_LE(std::llabs(tables.newMoons[i] - kNewMoons[i].instant), 2);
        ASSERT_EQ(tables.monthNumbers[i], kNewMoons[i].month);
        ASSERT_EQ(tables.leapMonths[i], kNewMoons[i].leap);
    }
    ASSERT_EQ(tables.solarTerms.size(), std::size(kSolarTerms));
    for (std::size_t i = 0; i < tables.solarTerms.size(); ++i)
        ASSERT_LE(std::llabs(tables.solarTerms[i] - kSolarTerms[i]), 2) << i;
    ASSERT_EQ(tables.sunExtras.size(), std::size(kSunExtras));
    for (std::size_t i = 0; i < tables.sunExtras.size(); ++i)
        ASSERT_LE(std::llabs(tables.sunExtras[i] - kSunExtras[i]), 2) << i;
}

// The rule that names the months, on a small made-up year: 13 months
// between two 冬至 months, the first without a 中気 is the leap month.
TEST(EventTables, NameMonthsPutsTheLeapMonthOnTheFirstWithoutMajorTerm) {
    // Months begin every 30 days; 中気 every 30 days from day 5 (冬至 at
    // 270°), but one month (index 4) is skipped by moving a 中気 late.
    std::vector<std::int32_t> moons;
    for (int i = 0; i < 16; ++i) moons.push_back(30 * i);
    std::vector<std::int32_t> majors;
    // 冬至 in month 0; then 12 more 中気 over months 1..13 with none in 4.
    majors.push_back(5);
    for (int i = 1; i <= 12; ++i) majors.push_back(30 * (i < 4 ? i : i + 1) + 5);
    std::vector<std::int8_t> numbers;
    std::vector<std::uint8_t> leaps;
    NameMonths(moons, majors, 270, numbers, leaps);
    const int expected[] = {11, 12, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(numbers[i], expected[i]);
        EXPECT_EQ(leaps[i], i == 4 ? 1 : 0);
    }
}

}  // namespace
}  // namespace vesk::almanac
