#include <gtest/gtest.h>

#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;

const sys_days kToday{year{2024} / January / 5};

// The ISO date a text names, counted from `today`, or its refusal.
std::string Read(std::string_view text, sys_days today = kToday) {
    try {
        return IsoDate(ParseDateText(text, today));
    } catch (const CalendarError& error) {
        return error.message;
    }
}

TEST(EverydayDateText, WordsNumeralsWeekdaysAndDots) {
    const struct {
        const char* text;
        const char* iso;
    } rows[] = {
        // Words, from the day the test calls today (2024-01-05)
        {"今日", "2024-01-05"},
        {"本日", "2024-01-05"},
        {"明日", "2024-01-06"},
        {"昨日", "2024-01-04"},
        {"明後日", "2024-01-07"},
        {"一昨日", "2024-01-03"},
        {" 明日 ", "2024-01-06"},
        // Kanji numerals
        {"令和六年一月五日", "2024-01-05"},
        {"二〇二四年一月五日", "2024-01-05"},
        {"令和元年五月一日", "2019-05-01"},
        {"二千二十四年十二月二十五日", "2024-12-25"},
        {"平成三十一年四月三十日", "2019-04-30"},
        {"昭和六十四年一月七日", "1989-01-07"},
        {"二〇二四年十月十日", "2024-10-10"},
        {"千九百九十九年十二月三十一日", "1999-12-31"},  // every place word once, descending
        {"二千年一月一日", "2000-01-01"},
        // A weekday that is right
        {"令和6年1月5日(金)", "2024-01-05"},
        {"2024年1月5日（金）", "2024-01-05"},
        {"2024-01-05 (金曜日)", "2024-01-05"},
        {"令和六年一月五日（金）", "2024-01-05"},
        // Dots
        {"2024.1.5", "2024-01-05"},
        {"２０２４．１．５", "2024-01-05"},
        {"2024.12.25(水)", "2024-12-25"},
        // The forms of before still read
        {"R6.1.5", "2024-01-05"},
        {"2024-01-05", "2024-01-05"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Read(row.text), row.iso);
    }
}

TEST(EverydayDateText, RefusalsQuoteTheTextAsTyped) {
    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {"2024年1月5日（木）",
         "'2024年1月5日（木）' is not a date: 2024-01-05 is a Friday (金), not 木"},
        {"令和6年1月5日(土)",
         "'令和6年1月5日(土)' is not a date: 2024-01-05 is a Friday (金), not 土"},
        {"令和六年二月三十日", "'令和六年二月三十日' is not a date"},
        {"2024.2.30", "'2024.2.30' is not a date"},
        {"2024.1", "'2024.1' is not a date"},
        {"明日の明日", "'明日の明日' is not a date"},
        {"二十〇年一月一日", "'二十〇年一月一日' is not a date: its kanji numerals are no number"},
        {"十二三年一月一日", "'十二三年一月一日' is not a date: its kanji numerals are no number"},
        // A place word at most once, the larger first: no sums of repeats.
        {"千千年一月一日", "'千千年一月一日' is not a date: its kanji numerals are no number"},
        {"二千二千年一月一日",
         "'二千二千年一月一日' is not a date: its kanji numerals are no number"},
        {"令和十十年一月一日",
         "'令和十十年一月一日' is not a date: its kanji numerals are no number"},
        {"令和六年一月十十日",
         "'令和六年一月十十日' is not a date: its kanji numerals are no number"},
        {"百千年一月一日", "'百千年一月一日' is not a date: its kanji numerals are no number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(Read(row.text).starts_with(row.message)) << Read(row.text);
    }
}

// A date field written as the Nth weekday of a month: the Happy Monday days
// of the Cabinet Office's list (成人の日 2024-01-08, 海の日 2025-07-21, 敬老の日
// 2025-09-15) and a last Friday off a wall calendar.
TEST(EverydayDateText, TheNthWeekdayOfAMonth) {
    const struct {
        const char* text;
        const char* read;  // the ISO date, or the start of the refusal
    } rows[] = {
        {"2024年1月第2月曜日", "2024-01-08"},
        {"令和7年7月第3月曜日", "2025-07-21"},
        {"令和七年九月第三月曜", "2025-09-15"},
        {"2025-09 第3月曜", "2025-09-15"},
        {"令和6年1月最終金曜日", "2024-01-26"},
        {"２０２４年１月第２月曜日（月）", "2024-01-08"},
        {"2024年2月第5月曜日",
         "'2024年2月第5月曜日' is not a date: February 2024 has no fifth Monday (月)"},
        {"2024年1月第6月曜日", "'第6' is no N of 第N"},
        {"令和元年4月第1月曜日", "'令和元年4月' is not a month: 令和 began on"},
        {"第3水曜日", "'第3水曜日' is not a date (dates are written"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(Read(row.text).starts_with(row.read)) << Read(row.text);
    }
}

// The words people say, each from the day given as today. The expected dates
// were counted on a wall calendar of 2023-2025 (and the periods checked with
// GNU date -d "2024-01-05 +3 days" and the like). Weeks begin on Monday.
TEST(EverydayDateText, WordsPeopleSayCountFromToday) {
    const sys_days friday{year{2024} / January / 5}, sunday{year{2024} / January / 7},
        january31{year{2024} / January / 31}, april1{year{2024} / April / 1};
    const struct {
        sys_days today;
        const char* text;
        const char* iso;
    } rows[] = {
        // Days by name, and their readings
        {friday, "明々後日", "2024-01-08"},
        {friday, "しあさって", "2024-01-08"},
        {friday, "一昨昨日", "2024-01-02"},
        {friday, "あした", "2024-01-06"},
        {friday, "おととい", "2024-01-03"},
        // A period from today
        {friday, "3日後", "2024-01-08"},
        {friday, "３日後", "2024-01-08"},
        {friday, "三日後", "2024-01-08"},
        {friday, "十日前", "2023-12-26"},
        {friday, "2週間後", "2024-01-19"},
        {friday, "1ヶ月後", "2024-02-05"},
        {friday, "10年前", "2014-01-05"},
        {friday, "1年2ヶ月後", "2025-03-05"},
        {january31, "1ヶ月後", "2024-02-29"},  // the month's last day
        // A weekday of a week from Monday to Sunday
        {friday, "今週金曜", "2024-01-05"},
        {friday, "今週日曜日", "2024-01-07"},
        {friday, "来週の月曜日", "2024-01-08"},
        {friday, "先週水曜", "2023-12-27"},
        {friday, "再来週火曜", "2024-01-16"},
        {sunday, "来週月曜", "2024-01-08"},  // on a Sunday: tomorrow
        {sunday, "今週月曜", "2024-01-01"},
        {friday, "来週の月曜日（月）", "2024-01-08"},
        // A day of a month
        {friday, "今月末", "2024-01-31"},
        {friday, "来月末", "2024-02-29"},
        {friday, "先月末", "2023-12-31"},
        {friday, "来月1日", "2024-02-01"},
        {friday, "来月十日", "2024-02-10"},
        {friday, "月初", "2024-01-01"},
        {friday, "来月初め", "2024-02-01"},
        // The year and the 年度
        {friday, "年始", "2024-01-01"},
        {friday, "年末", "2024-12-31"},
        {friday, "年度末", "2024-03-31"},
        {april1, "年度末", "2025-03-31"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Read(row.text, row.today), row.iso);
    }
}

TEST(EverydayDateText, WordsPeopleSayRefuseWhatIsNoDate) {
    const sys_days lastMonth{year{9999} / December / 5}, lastWeek{year{9999} / December / 28};
    const struct {
        sys_days today;
        const char* text;
        const char* message;
    } rows[] = {
        {kToday, "来月31日", "'来月31日' is not a date: February 2024 has 29 days"},
        {kToday, "来週", "'来週' is not a date (dates are written"},
        {kToday, "3日", "'3日' is not a date (dates are written"},
        {kToday, "来週の祝日", "'来週の祝日' is not a date (dates are written"},
        {kToday, "8000年後", "'8000年後' is not a date: it falls outside 0001-01-01 to 9999-12-31"},
        {lastMonth, "来月末", "'来月末' is not a date: it falls outside 0001-01-01 to 9999-12-31"},
        {lastWeek, "来週月曜",
         "'来週月曜' is not a date: it falls outside 0001-01-01 to 9999-12-31"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string read = Read(row.text, row.today);
        EXPECT_TRUE(read.starts_with(row.message)) << read;
    }
}

}  // namespace
}  // namespace vesk::japanese
