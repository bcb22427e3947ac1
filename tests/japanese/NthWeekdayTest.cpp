// The Nth weekday of a month against the holiday law's Happy Monday days
// (祝日法 as amended by 平成10年法律第141号 and 平成13年法律第59号) as the
// Cabinet Office's list gives them, and the texts that name a month, an N
// and a weekday.

#include <gtest/gtest.h>

#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/NthWeekday.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;

constexpr std::string_view kPublished =
#include "PublishedHolidays.inc"
    ;

// The days the law puts on a Monday of a month: 成人の日 and 体育の日 on the
// 第2月曜日 from 2000, 海の日 and 敬老の日 on the 第3月曜日 from 2003; the
// Olympic years 2020 and 2021 moved 海の日 and スポーツの日 by their own laws.
struct HappyMonday {
    std::string_view name;
    unsigned month;
    int n;
    int from;
};
constexpr HappyMonday kHappyMondays[] = {
    {"成人の日", 1, 2, 2000}, {"体育の日", 10, 2, 2000}, {"スポーツの日", 10, 2, 2000},
    {"海の日", 7, 3, 2003},   {"敬老の日", 9, 3, 2003},
};

TEST(NthWeekday, TheHappyMondaysOfThePublishedList) {
    int checked = 0;
    std::string_view rest = kPublished;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) continue;
        const std::string_view name = line.substr(comma + 1);
        const int y = std::stoi(std::string(line.substr(0, 4)));
        for (const HappyMonday& rule : kHappyMondays) {
            if (name != rule.name || y < rule.from || y == 2020 || y == 2021) continue;
            SCOPED_TRACE(std::string(line));
            const auto day = NthWeekday(year{y} / month{rule.month}, rule.n, Monday);
            ASSERT_TRUE(day.has_value());
            const std::string iso = IsoDate(*day);
            EXPECT_EQ(std::to_string(y) + "/" + std::to_string(rule.month) + "/" +
                          std::to_string(unsigned{day->day()}),
                      line.substr(0, comma))
                << iso;
            ++checked;
        }
    }
    EXPECT_GT(checked, 90);  // every such row of 2000 to 2027 was met
}

TEST(NthWeekday, FifthAndLastDays) {
    // 2024's months with a fifth Monday: January, April, July, September, December.
    int fifth = 0;
    for (unsigned m = 1; m <= 12; ++m) {
        const auto day = NthWeekday(2024y / month{m}, 5, Monday);
        if (day) {
            ++fifth;
            EXPECT_EQ(weekday{sys_days{*day}}, Monday);
            EXPECT_EQ(day->month(), month{m});
        }
        EXPECT_EQ(day.has_value(), m == 1 || m == 4 || m == 7 || m == 9 || m == 12) << m;
    }
    EXPECT_EQ(fifth, 5);
    EXPECT_EQ(NthWeekday(2024y / February, -1, Friday), 2024y / February / 23d);
    EXPECT_EQ(NthWeekday(2024y / February, 5, Thursday), 2024y / February / 29d);
    EXPECT_EQ(NthWeekday(2023y / February, 5, Wednesday), std::nullopt);
    EXPECT_EQ(NthWeekday(9999y / December, -1, Friday), 9999y / December / 31d);
}

TEST(NthWeekday, ReadsMonthsOrdinalsAndWeekdays) {
    const struct {
        const char* text;
        int year;
        unsigned month;
    } months[] = {
        {"2024-01", 2024, 1},     {"2024/1", 2024, 1},      {"2024年1月", 2024, 1},
        {"令和6年1月", 2024, 1},  {"R6.1", 2024, 1},        {"r6/12", 2024, 12},
        {"令6-1", 2024, 1},       {"令和元年5月", 2019, 5}, {"平成31年4月", 2019, 4},
        {"平成元年1月", 1989, 1}, {"昭和64年1月", 1989, 1}, {"２０２４年１月", 2024, 1},
    };
    for (const auto& row : months) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseMonthText(row.text), year{row.year} / month{row.month});
    }
    for (const char* refused : {"2024-13", "2024", "2024-01-05", "令和元年4月", "平成31年5月",
                                "明治5年12月", "x", "", "10000-01", "2024年1", "R6"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(ParseMonthText(refused), CalendarError);
    }
    const std::pair<const char*, int> ordinals[] = {{"1", 1},     {"5", 5},     {"第3", 3},
                                                    {"３", 3},    {"最終", -1}, {"last", -1},
                                                    {"LAST", -1}, {"-1", -1}};
    for (const auto& [text, n] : ordinals) EXPECT_EQ(ParseWeekdayOrdinal(text), n) << text;
    for (const char* refused : {"0", "6", "-2", "第", "first", ""})
        EXPECT_THROW(ParseWeekdayOrdinal(refused), CalendarError) << refused;
    const std::pair<const char*, weekday> weekdays[] = {
        {"水", Wednesday},        {"水曜", Wednesday}, {"水曜日", Wednesday}, {"wed", Wednesday},
        {"Wednesday", Wednesday}, {"SUN", Sunday},     {"土曜日", Saturday},  {"月", Monday}};
    for (const auto& [text, wd] : weekdays) EXPECT_EQ(ParseWeekdayName(text), wd) << text;
    for (const char* refused : {"水曜日日", "we", "wednesdays", "曜日", ""})
        EXPECT_THROW(ParseWeekdayName(refused), CalendarError) << refused;
}

}  // namespace
}  // namespace vesk::japanese
