// 数え年, 厄年 and 長寿祝い against the table the shrines publish (本厄:
// men 25, 42, 61; women 19, 33, 37, 61, by 数え年) and the 年齢早見表 as
// shrines print it.

#include <gtest/gtest.h>

#include <string>

#include "business/AgeTable.h"
#include "business/Yakudoshi.h"
#include "japanese/CalendarError.h"

namespace vesk::business {
namespace {

TEST(Yakudoshi, TheShrinesTable) {
    // Each 数え年 with a 厄 of either sex, as printed; every other age has none.
    const struct {
        int kazoe;
        Yaku men, women;
    } rows[] = {
        {18, Yaku::None, Yaku::Mae}, {19, Yaku::None, Yaku::Hon}, {20, Yaku::None, Yaku::Ato},
        {24, Yaku::Mae, Yaku::None}, {25, Yaku::Hon, Yaku::None}, {26, Yaku::Ato, Yaku::None},
        {32, Yaku::None, Yaku::Mae}, {33, Yaku::None, Yaku::Hon}, {34, Yaku::None, Yaku::Ato},
        {36, Yaku::None, Yaku::Mae}, {37, Yaku::None, Yaku::Hon}, {38, Yaku::None, Yaku::Ato},
        {41, Yaku::Mae, Yaku::None}, {42, Yaku::Hon, Yaku::None}, {43, Yaku::Ato, Yaku::None},
        {60, Yaku::Mae, Yaku::Mae},  {61, Yaku::Hon, Yaku::Hon},  {62, Yaku::Ato, Yaku::Ato},
    };
    for (int kazoe = 1; kazoe <= 120; ++kazoe) {
        SCOPED_TRACE(kazoe);
        Yaku men = Yaku::None, women = Yaku::None;
        for (const auto& row : rows) {
            if (row.kazoe == kazoe) men = row.men, women = row.women;
        }
        EXPECT_EQ(YakuOf(kazoe, Sex::Male), men);
        EXPECT_EQ(YakuOf(kazoe, Sex::Female), women);
    }
}

TEST(Yakudoshi, KazoeAndChoju) {
    EXPECT_EQ(KazoeAge(1984, 2025), 42);  // a man's 本厄 in 2025
    EXPECT_EQ(KazoeAge(2025, 2025), 1);   // one is 1 in the year of birth
    EXPECT_THROW(KazoeAge(2025, 2024), japanese::CalendarError);
    const struct {
        int kazoe;
        const char* name;
    } choju[] = {{61, "還暦"}, {70, "古希"}, {77, "喜寿"}, {80, "傘寿"},
                 {88, "米寿"}, {90, "卒寿"}, {99, "白寿"}, {100, "百寿"}};
    int found = 0;
    for (int kazoe = 1; kazoe <= 120; ++kazoe) {
        const auto name = ChojuName(kazoe);
        if (!name) continue;
        ++found;
        bool listed = false;
        // Each age from 1 to 120 that ChojuName names must match a row of the list by age and
        // name, so with the count of 8 checked below, exactly the eight listed ages are named and
        // every other age gives no name.
        for (const auto& c : choju) listed = listed || (c.kazoe == kazoe && *name == c.name);
        EXPECT_TRUE(listed) << kazoe;
    }
    EXPECT_EQ(found, 8);
}

TEST(AgeTable, RowsAsShrinesPrintThem) {
    // The 2025 table: 1960 is 昭和35年, 庚子, 満65, 数え66.
    const std::vector<AgeRow> table = AgeTableOf(2025, 1925, 2025);
    // Birth years 1925 to 2025 inclusive give 2025 − 1925 + 1 = 101 rows, one per birth year.
    ASSERT_EQ(table.size(), 101u);
    const struct {
        int birth;
        const char* japanese;
        const char* kanshi;
        int age, kazoe;
        Yaku men, women;
        const char* choju;
    } rows[] = {
        {1960, "昭和35年", "庚子", 65, 66, Yaku::None, Yaku::None, ""},
        {1965, "昭和40年", "乙巳", 60, 61, Yaku::Hon, Yaku::Hon, "還暦"},
        {1984, "昭和59年", "甲子", 41, 42, Yaku::Hon, Yaku::None, ""},
        {1989, "昭和64年/平成元年", "己巳", 36, 37, Yaku::None, Yaku::Hon, ""},
        {2007, "平成19年", "丁亥", 18, 19, Yaku::None, Yaku::Hon, ""},
        {2019, "平成31年/令和元年", "己亥", 6, 7, Yaku::None, Yaku::None, ""},
        {1926, "大正15年/昭和元年", "丙寅", 99, 100, Yaku::None, Yaku::None, "百寿"},
        {2025, "令和7年", "乙巳", 0, 1, Yaku::None, Yaku::None, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.birth);
        // Rows are indexed by birth year minus the table's first year, so 1960 is row 35.
        const AgeRow& got = table[static_cast<std::size_t>(row.birth - 1925)];
        EXPECT_EQ(got.birthYear, row.birth);
        EXPECT_EQ(got.japanese, row.japanese);
        EXPECT_EQ(got.kanshi, row.kanshi);
        EXPECT_EQ(got.age, row.age);
        EXPECT_EQ(got.kazoe, row.kazoe);
        EXPECT_EQ(got.men, row.men);
        EXPECT_EQ(got.women, row.women);
        // A row with no 長寿祝い holds an empty optional, compared here as the empty string.
        EXPECT_EQ(std::string(got.choju.value_or("")), row.choju);
    }
    // A year in which an era began is named by both eras joined with '/'; 1872 gets an empty name.
    EXPECT_EQ(YearJapaneseNames(1912), "明治45年/大正元年");
    EXPECT_EQ(YearJapaneseNames(1873), "明治6年");
    EXPECT_EQ(YearJapaneseNames(1872), "");
}

TEST(AgeTable, RefusesYearsOutOfOrder) {
    // A first year after the last, a last year after the current year, and a first year of 0 are
    // refused with CalendarError; equal first and last years give one row.
    EXPECT_THROW(AgeTableOf(2025, 2000, 1990), japanese::CalendarError);
    EXPECT_THROW(AgeTableOf(2025, 1990, 2026), japanese::CalendarError);
    EXPECT_THROW(AgeTableOf(2025, 0, 2025), japanese::CalendarError);
    EXPECT_EQ(AgeTableOf(2025, 2025, 2025).size(), 1u);
}

}  // namespace
}  // namespace vesk::business
