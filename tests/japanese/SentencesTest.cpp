/*
 * Checks the Japanese sentence writers (dates, era dates, holiday texts, day counts, date
 * additions, business days and age) by comparing whole strings. Every check runs through Appended,
 * whose buffer already holds "|", so each expected text proves the writer appends rather than
 * replaces. The counts, dates and ages handed in are fixed values, so only the wording is tested.
 * The holiday-table test covers every year from kFirstHolidayYear to kLastHolidayYear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestDates.h"
#include "japanese/Sentences.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using test::D;

// Each sentence is appended after what the buffer holds already.
std::string Appended(const std::function<void(std::string&)>& append) {
    // The "|" must survive at the front; a writer that cleared or assigned the buffer would drop
    // it and fail every comparison.
    std::string out = "|";
    append(out);
    return out;
}

TEST(Sentences, DatesAndEras) {
    EXPECT_EQ(Appended([](std::string& o) { AppendDate(o, D("2024-01-05")); }), "|2024年1月5日");
    EXPECT_EQ(Appended([](std::string& o) { AppendDateWithWeekday(o, D("2024-01-05")); }),
              "|2024年1月5日（金）");
    // Year 1 is written without padding, and its weekday follows the proleptic Gregorian calendar.
    EXPECT_EQ(Appended([](std::string& o) { AppendDateWithWeekday(o, D("0001-01-01")); }),
              "|1年1月1日（月）");
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendJapaneseDateWithWeekday(o, *ToJapanese(D("2024-01-05")));
              }),
              "|令和6年1月5日（金）");
    // The first year of an era is written 元年, not 1年.
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendJapaneseDateWithWeekday(o, *ToJapanese(D("2019-05-01")));
              }),
              "|令和元年5月1日（水）");
    // Holiday text is the date with its weekday, a full-width space, then the name.
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendHolidayText(o, {test::Day("2024-01-01"), "元日"});
              }),
              "|2024年1月1日（月）　元日");
}

// The table's holidays carry their texts, made once: each the text of a
// holiday made elsewhere with the same day and name, for every year.
TEST(Sentences, TheHolidayTableCarriesEachHolidaysText) {
    EXPECT_EQ(HolidaysOfYear(2024).front().text, "2024年1月1日（月）　元日");
    EXPECT_EQ(HolidaysOfYear(2099).back().text, "2099年11月23日（月）　勤労感謝の日");
    // 2024-02-11 fell on a Sunday, so index 3 is the substitute day, with the holiday it stands
    // for in parentheses.
    EXPECT_EQ(HolidaysOfYear(2024)[3].text, "2024年2月12日（月）　振替休日（建国記念の日）");
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y) {
        for (const Holiday& holiday : HolidaysOfYear(y)) {
            std::string composed;
            Holiday untold = holiday;  // composed afresh, with what a 休日 stands for
            // With the text emptied, AppendHolidayText has to compose it from day and name, not
            // copy it.
            untold.text = {};
            AppendHolidayText(composed, untold);
            // ASSERT stops the whole-range loop at the first mismatch instead of flooding the
            // output.
            ASSERT_EQ(holiday.text, composed) << y;
            // With its text present, the holiday's text is appended after the existing "|".
            ASSERT_EQ(Appended([&](std::string& o) { AppendHolidayText(o, holiday); }), "|" + composed);
        }
    }
}

TEST(Sentences, DayCounts) {
    // Read by these expectations: total days, weeks, leftover days, years, months, days. The weeks
    // sentence uses the second and third fields, the span sentence the last three.
    const DayCount year{365, 52, 1, 0, 11, 30};
    EXPECT_EQ(Appended([&](std::string& o) {
                  AppendDayCountSentence(o, D("2024-01-01"), D("2024-12-31"), year, false);
              }),
              "|2024年1月1日から2024年12月31日までは365日です。");
    const DayCount inclusive{366, 52, 2, 1, 0, 0};
    EXPECT_EQ(Appended([&](std::string& o) {
                  AppendDayCountSentence(o, D("2024-01-01"), D("2024-12-31"), inclusive, true);
              }),
              "|2024年1月1日から2024年12月31日までは初日を含めて366日です。");
    EXPECT_EQ(Appended([&](std::string& o) { AppendWeeksSentence(o, year); }), "|52週と1日です。");
    // A zero year is left out; here 11ヶ月30日 shows no 0年.
    EXPECT_EQ(Appended([&](std::string& o) { AppendSpanSentence(o, year); }), "|11ヶ月30日です。");
    EXPECT_EQ(Appended([&](std::string& o) { AppendSpanSentence(o, inclusive); }),
              "|1年0ヶ月0日です。");
    // backward: a distance before the first date, no minus sign in the sentence
    const DayCount back{-365, -52, -1, 0, -11, -30};
    // The sentence names the second date first and says 前; the magnitude 365 is shown without its
    // sign.
    EXPECT_EQ(Appended([&](std::string& o) {
                  AppendDayCountSentence(o, D("2024-12-31"), D("2024-01-01"), back, false);
              }),
              "|2024年1月1日は2024年12月31日から365日前です。");
    const DayCount backInclusive{-366, -52, -2, -1, 0, 0};
    EXPECT_EQ(Appended([&](std::string& o) {
                  AppendDayCountSentence(o, D("2024-12-31"), D("2024-01-01"), backInclusive, true);
              }),
              "|2024年1月1日は2024年12月31日から初日を含めて366日前です。");
    EXPECT_EQ(Appended([&](std::string& o) { AppendWeeksSentence(o, back); }), "|52週と1日前です。");
    EXPECT_EQ(Appended([&](std::string& o) { AppendSpanSentence(o, back); }),
              "|11ヶ月30日前です。");
    EXPECT_EQ(Appended([&](std::string& o) { AppendSpanSentence(o, backInclusive); }),
              "|1年0ヶ月0日前です。");
    // a week back exactly, and less than a week: the zero parts are said too
    const DayCount week{-7, -1, 0, 0, 0, -7};
    EXPECT_EQ(Appended([&](std::string& o) { AppendWeeksSentence(o, week); }), "|1週と0日前です。");
    const DayCount days{-6, 0, -6, 0, 0, -6};
    EXPECT_EQ(Appended([&](std::string& o) { AppendWeeksSentence(o, days); }), "|0週と6日前です。");
    // Months are said even at zero, while a zero year is still dropped.
    EXPECT_EQ(Appended([&](std::string& o) { AppendSpanSentence(o, days); }), "|0ヶ月6日前です。");
}

TEST(Sentences, AddBusinessDaysAndAge) {
    EXPECT_EQ(Appended([](std::string& o) {
                  // The caller passes the result; 1月31日 plus one month is 2月29日 in 2024. Only the
                  // result carries a weekday.
                  AppendAddSentence(o, D("2024-01-31"), {0, 1, 0, 0}, D("2024-02-29"));
              }),
              "|2024年1月31日の1ヶ月後は2024年2月29日（木）です。");
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendAddSentence(o, D("2024-01-31"), {0, 0, 0, -10}, D("2024-01-21"));
              }),
              "|2024年1月31日の10日前は2024年1月21日（日）です。");
    EXPECT_EQ(Appended([](std::string& o) {
                  // The count 21 is passed in, not computed here.
                  AppendBusinessDayCountSentence(o, D("2024-01-01"), D("2024-01-31"), 21);
              }),
              "|2024年1月1日から2024年1月31日までの営業日は21日です。");
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendNthBusinessDaySentence(o, D("2024-01-05"), 10, D("2024-01-22"));
              }),
              "|2024年1月5日の10営業日後は2024年1月22日（月）です。");
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendNthBusinessDaySentence(o, D("2024-01-22"), -10, D("2024-01-05"));
              }),
              "|2024年1月22日の10営業日前は2024年1月5日（金）です。");
    // With n = 0 from a Saturday, the next business day is named. 2024-01-08 is 成人の日, so the
    // result is Tuesday the 9th, and both dates get weekdays.
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendNthBusinessDaySentence(o, D("2024-01-06"), 0, D("2024-01-09"));
              }),
              "|2024年1月6日（土）の次の営業日は2024年1月9日（火）です。");
    // With n = 0 and the result equal to the start, the sentence only confirms the day is a
    // business day.
    EXPECT_EQ(Appended([](std::string& o) {
                  AppendNthBusinessDaySentence(o, D("2024-01-05"), 0, D("2024-01-05"));
              }),
              "|2024年1月5日（金）は営業日です。");
    EXPECT_EQ(Appended([](std::string& o) {
                  // The ages are given; the sentence shows 満 age and 数え年 side by side.
                  AppendAgeSentence(o, D("2000-02-29"), D("2024-03-01"), {24, 25});
              }),
              "|2000年2月29日生まれの人は2024年3月1日に満24歳（数え年25歳）です。");
}

}  // namespace
}  // namespace vesk::japanese
