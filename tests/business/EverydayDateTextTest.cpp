#include <gtest/gtest.h>

#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;

const sys_days kToday{year{2024} / January / 5};

std::string Read(std::string_view text) {
    try {
        return IsoDate(ParseDateText(text, kToday));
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
        {"明々後日", "'明々後日' is not a date"},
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

}  // namespace
}  // namespace vesk::japanese
