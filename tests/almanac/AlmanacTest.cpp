/*
 * Checks the almanac's answers against printed figures: new moons and 節気 that fall near midnight,
 * the months around 2033's leap month, lunar new years with their 六曜, the 干支 of days and years,
 * moon age at noon, 節分 and the 雑節 of a year. Every call must refuse dates outside 1873 to 2100
 * with a CalendarError. A sweep over every day of that range checks the lunar calendar's
 * structural rules and that the one-pass AlmanacOf agrees with each separate function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "../japanese/TestDates.h"
#include "almanac/Almanac.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"

namespace vesk::almanac {
namespace {

using namespace std::chrono;
using japanese::test::D;

// Writes a lunar date as almanacs do, e.g. "2033年閏11月1日", so rows compare as text.
std::string Lunar(const LunarDate& date) {
    return std::to_string(date.year) + "年" + (date.leap ? "閏" : "") + std::to_string(date.month) +
           "月" + std::to_string(date.day) + "日";
}

// The figures NAOJ prints (朔 and 節気 to the minute, JST) that the widely
// copied approximations get wrong, with the date each one gives.
TEST(Almanac, PublishedInstantsNearMidnight) {
    const struct {
        const char* name;
        const char* iso;
        const char* minute;  // NAOJ's time, hh:mm ("24:00" stays on its date)
    } moons[] = {
        {"朔 at 23:58", "2017-02-26", "23:58"},
        {"朔 at 00:00, a day late by a common ΔT polynomial", "2074-08-23", "00:00"},
        {"朔 at 00:01, likewise", "2097-01-14", "00:01"},
    };
    for (const auto& row : moons) {
        SCOPED_TRACE(row.name);
        const LunarDate date = LunarDateOf(D(row.iso));
        EXPECT_EQ(date.day, 1u);
        // The day before must be day 29 or 30, so the month starts on this date and not a day
        // earlier.
        EXPECT_EQ(LunarDateOf(year_month_day{sys_days{D(row.iso)} - days{1}}).day >= 29, true);
        const auto months = LunarMonthsOfYear(static_cast<int>(D(row.iso).year()));
        const auto it = std::find_if(months.begin(), months.end(),
                                     [&](const LunarMonth& m) { return m.start == D(row.iso); });
        ASSERT_NE(it, months.end());
        const std::string instant = IsoInstant(it->saku);
        // IsoInstant's text is "YYYY-MM-DDThh:mm:ss", so offsets 11, 14 and 17 read hour, minute
        // and second.
        const int seconds = std::stoi(instant.substr(11, 2)) * 3600 +
                            std::stoi(instant.substr(14, 2)) * 60 +
                            std::stoi(instant.substr(17, 2));
        const int minute = std::stoi(std::string(row.minute).substr(0, 2)) * 60 +
                           std::stoi(std::string(row.minute).substr(3, 2));
        // Accepts any instant in the printed minute's 60 seconds: "23:58" gives 86280, so 86280 to
        // 86340 pass.
        EXPECT_LE(std::abs(seconds - minute * 60 - 30), 30) << instant;  // rounds to the minute
    }
    // 2030 雨水 at 23:59:56: NAOJ's "24:00" of 2030-02-18.
    const auto rain = SolarTermOn(D("2030-02-18"));
    ASSERT_TRUE(rain);
    EXPECT_EQ(rain->name, "雨水");
    // Seventeen characters keep the date and "23:59:", so any second of that minute passes.
    EXPECT_EQ(IsoInstant(rain->instant).substr(0, 17), "2030-02-18T23:59:");
    // The term just before midnight must not spill into the next day.
    EXPECT_FALSE(SolarTermOn(D("2030-02-19")));
    // 冬至 2025 on 12-22 (00:03), not 12-21.
    const auto solstice = SolarTermOn(D("2025-12-22"));
    ASSERT_TRUE(solstice);
    EXPECT_EQ(solstice->name, "冬至");
    EXPECT_EQ(IsoInstant(solstice->instant).substr(0, 16), "2025-12-22T00:03");
}

// The months of the 旧暦2033年問題, as 日本カレンダー暦文化振興協会
// recommended in 2015.
TEST(Almanac, MonthsOf2033And2034) {
    // The last two rows are the days before a month starts, which show each month's length: 12月 of
    // 30 days and 11月 of 30.
    const std::pair<const char*, const char*> rows[] = {
        {"2033-07-26", "2033年7月1日"},   {"2033-08-25", "2033年8月1日"},
        {"2033-09-23", "2033年9月1日"},   {"2033-10-23", "2033年10月1日"},
        {"2033-11-22", "2033年11月1日"},  {"2033-12-22", "2033年閏11月1日"},
        {"2034-01-20", "2033年12月1日"},  {"2034-02-19", "2034年1月1日"},
        {"2034-02-18", "2033年12月30日"}, {"2033-12-21", "2033年11月30日"},
    };
    for (const auto& [iso, lunar] : rows) {
        SCOPED_TRACE(iso);
        EXPECT_EQ(Lunar(LunarDateOf(D(iso))), lunar);
    }
}

TEST(Almanac, PublishedLunarNewYearsAndRokuyo) {
    const struct {
        const char* iso;
        const char* lunar;
        const char* rokuyo;
    } rows[] = {
        {"2023-01-22", "2023年1月1日", "先勝"},
        {"2024-02-10", "2024年1月1日", "先勝"},
        {"2024-01-01", "2023年11月20日", "赤口"},
        {"2025-01-29", "2025年1月1日", "先勝"},
        {"2017-02-26", "2017年2月1日", "友引"},
        // Almanac columns and calendars of the day.
        {"2014-01-01", "2013年12月1日", "赤口"},
        {"2024-01-14", "2023年12月4日", "先負"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.iso);
        const LunarDate date = LunarDateOf(D(row.iso));
        EXPECT_EQ(Lunar(date), row.lunar);
        EXPECT_EQ(RokuyoName(RokuyoIndex(date)), row.rokuyo);
    }
}

TEST(Almanac, Kanshi) {
    EXPECT_EQ(KanshiName(DayKanshi(D("2000-01-01"))), "戊午");
    EXPECT_EQ(KanshiName(DayKanshi(D("2024-01-01"))), "甲子");
    EXPECT_EQ(KanshiName(DayKanshi(D("2024-01-02"))), "乙丑");
    EXPECT_EQ(KanshiName(DayKanshi(D("2024-01-14"))), "丁丑");
    EXPECT_EQ(KanshiName(DayKanshi(D("1873-01-01"))), "癸丑");
    EXPECT_EQ(KanshiName(YearKanshi(2000)), "庚辰");
    EXPECT_EQ(KanshiName(YearKanshi(2024)), "甲辰");
    EXPECT_EQ(KanshiName(YearKanshi(1873)), "癸酉");  // 明治6年
    EXPECT_EQ(KanshiName(YearKanshi(1984)), "甲子");
}

// 月齢 at noon JST, as almanacs print it.
TEST(Almanac, MoonAge) {
    // Ages are in tenths of a day: 290 is 29.0 and 6 is 0.6.
    const std::pair<const char*, int> rows[] = {
        {"2007-04-17", 290},                     // 朔 at 20:36 that evening
        {"2007-04-18", 6},   {"1968-01-30", 4},  // 朔 at 01:29
        {"1989-01-08", 3},                       // 朔 at 04:22
        {"2024-01-14", 26},                      // 正午月齢 2.63
    };
    for (const auto& [iso, tenths] : rows) {
        SCOPED_TRACE(iso);
        EXPECT_EQ(MoonAgeTenths(D(iso)), tenths);
    }
}

// 節分 on 2月2日 in 2021 for the first time since 1897, and on 2月4日 last
// in 1984.
TEST(Almanac, SetsubunAcrossTheYears) {
    // Records the day of the month of each year's 節分 entry.
    std::map<int, unsigned> setsubun;
    for (int y = kFirstTableYear; y <= 2030; ++y) {
        for (const Zassetsu& entry : ZassetsuOfYear(y))
            if (entry.name == "節分") setsubun[y] = static_cast<unsigned>(entry.date.day());
    }
    for (int y = 1898; y <= 2020; ++y) EXPECT_NE(setsubun[y], 2u) << y;
    EXPECT_EQ(setsubun[1897], 2u);
    EXPECT_EQ(setsubun[2021], 2u);
    EXPECT_EQ(setsubun[2025], 2u);
    EXPECT_EQ(setsubun[1984], 4u);
    for (int y = 1985; y <= 2030; ++y) EXPECT_NE(setsubun[y], 4u) << y;
}

TEST(Almanac, ZassetsuOf2024) {
    const std::pair<const char*, const char*> expected[] = {
        {"土用入り", "2024-01-18"},   {"節分", "2024-02-03"},     {"彼岸入り", "2024-03-17"},
        {"社日", "2024-03-25"},  // 春分 12:06 on a 癸 day: the later 戊 day
        {"土用入り", "2024-04-16"},   {"八十八夜", "2024-05-01"}, {"入梅", "2024-06-10"},
        {"半夏生", "2024-07-01"},     {"土用入り", "2024-07-19"}, {"二百十日", "2024-08-31"},
        {"二百二十日", "2024-09-10"}, {"彼岸入り", "2024-09-19"}, {"社日", "2024-09-21"},
        {"土用入り", "2024-10-20"},
    };
    // Order matters: the list must hold these 14 entries in this date order.
    const std::vector<Zassetsu> list = ZassetsuOfYear(2024);
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(list[i].name, expected[i].first);
        EXPECT_EQ(japanese::IsoDate(list[i].date), expected[i].second);
    }
    // ZassetsuOn answers for a single day with just the names.
    const auto names = ZassetsuOn(D("2024-05-01"));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "八十八夜");
}

TEST(Almanac, RefusesOutsideItsRange) {
    // Both lunar dates and moon age refuse days on either side of the range as well as a distant
    // one.
    for (const char* iso : {"1872-12-31", "2101-01-01", "0001-01-01"}) {
        SCOPED_TRACE(iso);
        EXPECT_THROW(LunarDateOf(D(iso)), japanese::CalendarError);
        EXPECT_THROW(MoonAgeTenths(D(iso)), japanese::CalendarError);
    }
    for (int y : {1872, 2101}) {
        EXPECT_THROW(SolarTermsOfYear(y), japanese::CalendarError);
        EXPECT_THROW(LunarMonthsOfYear(y), japanese::CalendarError);
        EXPECT_THROW(ZassetsuOfYear(y), japanese::CalendarError);
    }
    // The message names the date and the range; if nothing is thrown nothing is compared here, as
    // the EXPECT_THROW above already covers that.
    try {
        LunarDateOf(D("2101-01-01"));
    } catch (const japanese::CalendarError& error) {
        EXPECT_EQ(error.message,
                  "2101-01-01 lies outside the almanac's dates (1873-01-01 to 2100-12-31)");
    }
    // Both ends of the range are accepted.
    EXPECT_NO_THROW(LunarDateOf(D("1873-01-01")));
    EXPECT_NO_THROW(LunarDateOf(D("2100-12-31")));
}

// Every day 1873-2100: months of 29 or 30 days, numbered in order with at
// most one leap month a year, 六曜 restarting on each first day, 24 節気 a
// year in order of longitude.
TEST(Almanac, SweepOfEveryDay) {
    // Length starts at the first day's number, so the month already under way in 1873 is counted
    // in full when it ends.
    LunarDate previous = LunarDateOf(D("1873-01-01"));
    unsigned length = previous.day;
    std::map<int, int> monthsPerYear;
    for (sys_days d = sys_days{D("1873-01-02")}; d <= sys_days{D("2100-12-31")}; d += days{1}) {
        const LunarDate date = LunarDateOf(year_month_day{d});
        const unsigned rokuyo = RokuyoIndex(date);
        // The one-pass answer agrees with the separate ones.
        const DayAlmanac all = AlmanacOf(year_month_day{d});
        ASSERT_EQ(Lunar(all.lunar), Lunar(date));
        ASSERT_EQ(all.rokuyo, rokuyo);
        ASSERT_EQ(all.moonAgeTenths, MoonAgeTenths(year_month_day{d}));
        ASSERT_EQ(all.term.has_value(), SolarTermOn(year_month_day{d}).has_value());
        ASSERT_EQ(all.zassetsuCount, ZassetsuOn(year_month_day{d}).size());
        // On a first day the month just ended must have 29 or 30 days, and the number must follow
        // the last: 12 % 12 + 1 gives 1 after 12月, and a leap month repeats the non-leap number
        // before it.
        if (date.day == 1) {
            ASSERT_TRUE(length == 29 || length == 30) << japanese::IsoDate(year_month_day{d});
            const unsigned next = previous.month % 12 + 1;
            ASSERT_TRUE(date.leap ? date.month == previous.month && !previous.leap
                                  : date.month == next)
                << japanese::IsoDate(year_month_day{d});
            // A month's first day takes (month + 1) % 6: 1月 gives 2 and 閏11月 gives 0.
            ASSERT_EQ(rokuyo, (date.month + 1) % 6);
            ++monthsPerYear[date.year];
            length = 1;
        } else {
            ASSERT_EQ(date.day, previous.day + 1);
            // Within a month the 六曜 advance by one, from 5 back to 0.
            ASSERT_EQ(rokuyo, (RokuyoIndex(previous) + 1) % 6);
            ++length;
        }
        previous = date;
    }
    // 1873 is skipped because its lunar year began before the sweep, so its month count is
    // partial.
    for (int y = 1874; y <= 2100; ++y) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(monthsPerYear[y] == 12 || monthsPerYear[y] == 13);
        const auto terms = SolarTermsOfYear(y);
        ASSERT_EQ(terms.size(), 24u);
        EXPECT_EQ(terms.front().name, "小寒");
        EXPECT_EQ(terms.back().name, "冬至");
        // Each year's terms lie in that Gregorian year, from January's 小寒 to December's 冬至, as do
        // its month starts.
        for (const SolarTerm& term : terms) EXPECT_EQ(static_cast<int>(term.date.year()), y);
        const auto months = LunarMonthsOfYear(y);
        for (const LunarMonth& month : months) EXPECT_EQ(static_cast<int>(month.start.year()), y);
    }
}

}  // namespace
}  // namespace vesk::almanac
