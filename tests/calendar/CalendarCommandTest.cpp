/*
 * Tests the terminal calendar command end to end. It covers the tab-separated row texts of a month
 * model, the sheet text CalendarSheetText renders with and without ANSI colour, holiday marks and
 * lists, and ISO week numbers. It also covers how ReadCalendarFields turns command fields into a
 * CalendarSheet, the locale week-start check, and the JSON answers of AnswerBatchLine. Small
 * helpers build sheets and looks with defaults. The fixture resets the global day abbreviations
 * around every test, because several tests install Japanese names with SetDayAbbreviations and
 * that setting would otherwise carry over into later tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "batch/Batch.h"
#include "termcal/CalendarCommand.h"
#include "termcal/DisplayWidth.h"
#include "termcal/TerminalCalendar.h"
#include "japanese/CalendarError.h"
#include "userlocale/DayAbbreviations.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using nlohmann::json;

// Seven day names, Sunday first. Each is one wide character of two display columns, so the
// alignment tests expect them in the same columns as "Su" or "Mo".
const TDayNames kJapaneseNames = {"日", "月", "火", "水", "木", "金", "土"};

// Holiday source for looks that should mark nothing; both arguments are ignored.
std::vector<MonthHoliday> NoHolidays(int, unsigned) { return {}; }

// A few holidays of 2024, as the civil calendar gives them.
std::vector<MonthHoliday> Holidays2024(int year, unsigned month) {
    // Only January and February 2024 have entries, given as day of month and name; any other year
    // or month returns an empty list.
    if (year != 2024) return {};
    if (month == 1) return {{1, "元日"}, {8, "成人の日"}};
    if (month == 2) return {{11, "建国記念の日"}, {12, "振替休日"}, {23, "天皇誕生日"}};
    return {};
}

// Starts a month model on the given date and returns its row texts, so batch answers can be
// compared with whatever CalendarRowTexts gives. MakeDateValue throws on an invalid triple.
std::vector<std::string> CalendarRowTextsFor(std::uint16_t y, std::uint16_t m, std::uint16_t d) {
    TMonthModel calendar;
    calendar.Start(MakeDateValue(y, m, d));
    return CalendarRowTexts(calendar);
}

// A single month that is not a whole year, with an optional highlighted day; the braces give first
// month, month count, whole-year flag and highlight, in that order.
CalendarSheet Month(year_month month, std::optional<year_month_day> highlight = std::nullopt) {
    return CalendarSheet{month, 1, false, highlight};
}

// Only colour and the holiday source are set; mondayFirst and weekNumbers keep CalendarLook's
// defaults until a test changes them.
CalendarLook Look(bool color, HolidaysFunction holidays = &NoHolidays) {
    CalendarLook look;
    look.color = color;
    look.holidays = holidays;
    return look;
}

// Cuts the text at each '\n' and drops the newline. For example "a\n\nb\n" gives "a", "", "b", and
// no empty piece follows the final newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

class CalendarCommandTest : public ::testing::Test {
  protected:
    // Setting the fallback names in both places means that a test which fails after installing
    // Japanese names still leaves later tests with English headers.
    void SetUp() override { SetDayAbbreviations(kFallbackDayAbbreviations); }
    void TearDown() override { SetDayAbbreviations(kFallbackDayAbbreviations); }
};

// 1 February 2024 is a Thursday, so four empty cells lead the first week. Only the current day,
// 29, is bracketed. The model's sixth week row stays as seven empty cells.
TEST_F(CalendarCommandTest, RowTextsBracketTheCurrentDay) {
    TMonthModel calendar;
    calendar.Start(MakeDateValue(2024, 2, 29));
    const std::vector<std::string> expected = {
        "Sun\tMon\tTue\tWed\tThu\tFri\tSat", "\t\t\t\t1\t2\t3",       "4\t5\t6\t7\t8\t9\t10",
        "11\t12\t13\t14\t15\t16\t17",        "18\t19\t20\t21\t22\t23\t24", "25\t26\t27\t28\t[29]\t\t",
        "\t\t\t\t\t\t",
    };
    EXPECT_EQ(CalendarRowTexts(calendar), expected);
}

TEST_F(CalendarCommandTest, MonthInBracketsOrReverseVideo) {
    // Without colour each day has its own columns for "[", "*" and "]"; the
    // locale's day names are cut to two columns, as cal does.
    const CalendarSheet sheet = Month(2024y / February, 2024y / February / 9);
    // Each day takes five columns: a blank, two digits, and a column for "*" or "]". The bracket
    // of [9] therefore uses the blank before the 9, and the sheet ends with an empty line.
    EXPECT_EQ(CalendarSheetText(sheet, Look(false)),
              "       2024年（令和6年）2月\n"
              " Su   Mo   Tu   We   Th   Fr   Sa\n"
              "                      1    2    3\n"
              "  4    5    6    7    8   [9]  10\n"
              " 11   12   13   14   15   16   17\n"
              " 18   19   20   21   22   23   24\n"
              " 25   26   27   28   29\n"
              "\n");
    // In colour no marks are needed: three columns a day.
    const std::string reverse = CalendarSheetText(sheet, Look(true));
    // SGR 7 and 27 switch reverse video on and off around the highlighted 9, and 34 and 39 make
    // Saturday's 10 blue and then reset it; days take three columns each.
    EXPECT_NE(reverse.find("  8 \x1b[7m 9\x1b[27m \x1b[34m10\x1b[39m\n"), std::string::npos)
        << reverse;

    // Wide names fill the same two columns as "Su", so the header and grid line up exactly as with
    // the English names.
    SetDayAbbreviations(kJapaneseNames);
    const std::string wide =
        CalendarSheetText(Month(2024y / February, 2024y / February / 29), Look(false));
    EXPECT_TRUE(wide.starts_with("       2024年（令和6年）2月\n"
                                 " 日   月   火   水   木   金   土\n"
                                 "                      1    2    3\n"))
        << wide;
    // At the highlight the opening bracket replaces a blank, so " 28  [29]" keeps one blank
    // between the days.
    EXPECT_NE(wide.find(" 25   26   27   28  [29]\n"), std::string::npos) << wide;
}

// A holiday gets "*" in the column after its digits. Below the grid and a blank line, each holiday
// is listed as its day with 日, followed by its name.
TEST_F(CalendarCommandTest, HolidaysMarkedAndListedUnderTheMonth) {
    SetDayAbbreviations(kJapaneseNames);
    EXPECT_EQ(CalendarSheetText(Month(2024y / February), Look(false, &Holidays2024)),
              "       2024年（令和6年）2月\n"
              " 日   月   火   水   木   金   土\n"
              "                      1    2    3\n"
              "  4    5    6    7    8    9   10\n"
              " 11*  12*  13   14   15   16   17\n"
              " 18   19   20   21   22   23*  24\n"
              " 25   26   27   28   29\n"
              "\n"
              " 11日 建国記念の日\n"
              " 12日 振替休日\n"
              " 23日 天皇誕生日\n");
    // A highlighted holiday keeps its mark inside its brackets, and a blank
    // stays between every two days.
    EXPECT_NE(CalendarSheetText(Month(2024y / February, 2024y / February / 12),
                                Look(false, &Holidays2024))
                  .find(" 11* [12*] 13   14"),
              std::string::npos);
    // A highlighted holiday's "]" sits after its "*", in the blank that would otherwise follow the
    // day, and one blank still precedes 24.
    EXPECT_NE(CalendarSheetText(Month(2024y / February, 2024y / February / 23),
                                Look(false, &Holidays2024))
                  .find(" 22  [23*] 24\n"),
              std::string::npos);

    // In colour: Sundays and holidays red, Saturdays blue, the highlighted
    // day in reverse video over its colour.
    const std::string color = CalendarSheetText(Month(2024y / February, 2024y / February / 12),
                                                Look(true, &Holidays2024));
    // A highlighted holiday combines red and reverse video in one sequence, "31;7", and closes
    // both with "27;39". The Saturday 3 in the first row is blue even though it has a leading
    // blank.
    for (const char* part : {
             " \x1b[31m日\x1b[39m 月 火 水 木 金 \x1b[34m土\x1b[39m\n",
             "              1  2 \x1b[34m 3\x1b[39m\n",
             " \x1b[31m11\x1b[39m \x1b[31;7m12\x1b[27;39m 13 14 15 16 \x1b[34m17\x1b[39m\n",
             " \x1b[31m18\x1b[39m 19 20 21 22 \x1b[31m23\x1b[39m \x1b[34m24\x1b[39m\n",
             "\n 11日 建国記念の日\n",
         }) {
        EXPECT_NE(color.find(part), std::string::npos) << part << "\nin\n" << color;
    }
}

TEST_F(CalendarCommandTest, TheCivilCalendarsHolidays) {
    SetDayAbbreviations(kJapaneseNames);
    const std::string february =
        CalendarSheetText(Month(2024y / February), Look(false, &MonthHolidays));
    // The built-in table must give the same three February 2024 holidays as the hand-made source.
    EXPECT_NE(february.find(" 11*  12*  13   14   15   16   17\n 18   19   20   21   22   23*  24\n"),
              std::string::npos)
        << february;
    EXPECT_TRUE(february.ends_with("\n 11日 建国記念の日\n 12日 振替休日\n 23日 天皇誕生日\n"))
        << february;
    // Outside 1948-07-20 to 2099-12-31 the holidays are not known, and a line
    // under the sheet says so, lest a month without marks read as one
    // without holidays.
    const std::string note = "祝日がわかるのは1948年7月20日から2099年12月31日までです。\n";
    // The note is expected whenever any shown month is not wholly inside the known range. July
    // 1948 counts as outside because its days before the 20th are unknown, and the three months
    // from November 2099 reach January 2100.
    const struct {
        const char* name;
        CalendarSheet sheet;
        bool noted;
    } rows[] = {
        {"before the law", Month(1947y / January), true},
        {"the law's month", Month(1948y / July), true},
        {"the month after", Month(1948y / August), false},
        {"the table's last month", Month(2099y / December), false},
        {"past the table", Month(2100y / January), true},
        {"three months over its end", {2099y / November, 3, false, std::nullopt}, true},
        {"a whole year past it", {2100y / January, 12, true, std::nullopt}, true},
        {"a whole year within it", {2024y / January, 12, true, std::nullopt}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = CalendarSheetText(row.sheet, Look(false, &MonthHolidays));
        // Together with the next check, this means the note appears exactly once, and only as the
        // final line.
        EXPECT_EQ(text.ends_with("\n" + note), row.noted) << text;
        EXPECT_EQ(text.find(note), row.noted ? text.size() - note.size() : std::string::npos);
    }
}

TEST_F(CalendarCommandTest, WeeksFromMondayAndWeekNumbers) {
    CalendarLook look = Look(false);
    // Week numbers take a two-character column, plus a blank, before the first day.
    look.mondayFirst = true;
    look.weekNumbers = true;
    // 1 January 2021 is a Friday in the last week of 2020.
    EXPECT_EQ(CalendarSheetText(Month(2021y / January), look),
              "          2021年（令和3年）1月\n"
              "    Mo   Tu   We   Th   Fr   Sa   Su\n"
              "53                       1    2    3\n"
              " 1   4    5    6    7    8    9   10\n"
              " 2  11   12   13   14   15   16   17\n"
              " 3  18   19   20   21   22   23   24\n"
              " 4  25   26   27   28   29   30   31\n"
              "\n");
    // From Sunday, a row takes the ISO week of its Monday, which holds six of
    // its seven days: no two rows of a month share a number, even where a
    // Sunday alone ends the month.
    look.mondayFirst = false;
    const std::vector<std::string> december =
        Lines(CalendarSheetText(Month(2023y / December), look));
    EXPECT_EQ(december[2], "48 " + std::string(5 * 5, ' ') + "  1    2");
    // Sunday 31 December starts a row alone. Its Monday would be 1 January 2024, so the row is
    // numbered 1.
    EXPECT_EQ(december[7], " 1  31");
    const std::vector<std::string> january = Lines(CalendarSheetText(Month(2023y / January), look));
    // 1 January 2023 is a Sunday in ISO week 52 of 2022, but its row takes the week of Monday 2
    // January, which is week 1.
    EXPECT_EQ(january[2], " 1   1    2    3    4    5    6    7");
    // January 2027 starts on a Friday of week 53 and ends on a Sunday.
    const std::vector<std::string> rows = Lines(CalendarSheetText(Month(2027y / January), look));
    std::vector<std::string> numbers;
    // The first two characters of each of the six week rows are the number. The row starting
    // Sunday 27 December 2026 takes week 53 of its Monday, 28 December, and Sunday 31 January 2027
    // opens a sixth row with week 5.
    for (std::size_t i = 2; i < 8; ++i) numbers.push_back(rows[i].substr(0, 2));
    EXPECT_EQ(numbers, (std::vector<std::string>{"53", " 1", " 2", " 3", " 4", " 5"}));
}

TEST_F(CalendarCommandTest, IsoWeekNumbersOfEveryDay) {
    // Week 1 holds 4 January; weeks change on Mondays only; 28 December lies in
    // the last week of its year.
    unsigned previous = IsoWeekNumber(sys_days{year{1} / January / 1} - days{1});
    // Covers every day from year 1 to 9999. The ASSERTs stop at the first wrong day, so millions
    // of failures are not reported; previous starts from the day before 1 January 1.
    for (sys_days d = sys_days{year{1} / January / 1}; d <= sys_days{year{9999} / December / 31};
         d += days{1}) {
        const year_month_day date{d};
        const unsigned week = IsoWeekNumber(d);
        if (weekday{d} != Monday) {
            ASSERT_EQ(week, previous) << static_cast<int>(date.year());
        } else {
            // On a Monday the week either rises by one or, at a year's turn, goes back to 1 from
            // 52 or 53.
            ASSERT_TRUE(week == previous + 1 || (week == 1 && (previous == 52 || previous == 53)))
                << static_cast<int>(date.year()) << " " << previous << " " << week;
        }
        if (date.month() == January && date.day() == day{4}) {
            ASSERT_EQ(week, 1u);
        }
        if (date.month() == December && date.day() == day{28}) {
            ASSERT_GE(week, 52u);
        }
        previous = week;
    }
}

TEST_F(CalendarCommandTest, YearAsManyMonthsARowAsFitWithTheirHolidaysUnderThem) {
    const CalendarSheet year2024{2024y / January, 12, true, 2024y / February / 12};
    // Without colour a month takes 35 columns: two a row, the heading centred
    // over them.
    const std::vector<std::string> lines =
        Lines(CalendarSheetText(year2024, Look(false, &Holidays2024)));
    // The year heading is 17 display columns wide. Centred over two months of 35 columns plus a
    // gap of 2, that is (72 − 17) / 2 rounded down, giving 27 blanks.
    EXPECT_EQ(lines[0], std::string(27, ' ') + "2024年（令和6年）");
    EXPECT_EQ(lines[1], "");
    const std::string gap(16, ' ');
    // Each month name, three columns wide, is centred in 35 columns: 16 blanks on each side. The
    // last month of a row keeps no right padding.
    EXPECT_EQ(lines[2], gap + "1月" + gap + "  " + gap + "2月");
    EXPECT_EQ(lines[5], "  7    8*   9   10   11   12   13  "
                        "  "
                        "  4    5    6    7    8    9   10");
    EXPECT_EQ(lines[6], " 14   15   16   17   18   19   20  "
                        "  "
                        " 11* [12*] 13   14   15   16   17");
    // Under the grids, each month's holidays in its own column; the row is as
    // high as its longest list, and a blank line parts the rows.
    EXPECT_EQ(lines[10], "  1日 元日" + std::string(25, ' ') + "  " + " 11日 建国記念の日");
    EXPECT_EQ(lines[11], "  8日 成人の日" + std::string(21, ' ') + "  " + " 12日 振替休日");
    // January lists only two holidays, so its third list line is blank padding of 35 columns plus
    // the gap.
    EXPECT_EQ(lines[12], std::string(35 + 2, ' ') + " 23日 天皇誕生日");
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], gap + "3月" + gap + "  " + gap + "4月");
    // Right padding never reaches a line's end.
    for (const std::string& line : lines) EXPECT_FALSE(line.ends_with(" ")) << line;

    // In colour a month takes 22 columns: three a row.
    const std::vector<std::string> coloured = Lines(std::regex_replace(
        CalendarSheetText(year2024, Look(true, &Holidays2024)), std::regex("\x1b\\[[0-9;]*m"), ""));
    const std::string narrow(9, ' ');
    // In colour a month is 22 columns wide: 9 blanks, the three-column name, 9 blanks, and 1 more,
    // with gaps of 2 between months.
    EXPECT_EQ(coloured[2], narrow + "1月" + narrow + " " + "  " + narrow + "2月" + narrow + " " +
                               "  " + narrow + "3月");
    EXPECT_EQ(coloured[6], " 14 15 16 17 18 19 20    11 12 13 14 15 16 17    10 11 12 13 14 15 16");
}

// Every form in 80 columns, in both name sets, with and without colour, week
// numbers and Monday first; without colour every holiday keeps its "*", the
// day its brackets, and a blank parts every two days.
TEST_F(CalendarCommandTest, EveryFormFitsEightyColumnsAndKeepsItsMarks) {
    // Width and mark counts must see only printed text, so SGR sequences are removed first.
    const auto uncoloured = [](const std::string& text) {
        return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), "");
    };
    // Matches a day or mark touching a bracket, or "*" touching a digit or bracket; either means
    // two days lack a blank between them.
    const std::regex touching(R"([0-9*\]]\[|\][0-9*\[]|\*[0-9\[])");
    // A whole year, two runs of three months (one spanning 1988 into 1989), one month with a
    // highlighted holiday, and a six-row month with week 53. Each has one highlighted day inside
    // its shown months.
    const std::vector<CalendarSheet> sheets = {
        {2024y / January, 12, true, 2024y / May / 4},
        {2024y / April, 3, false, 2024y / May / 4},
        {1988y / December, 3, false, 1989y / January / 8},
        Month(2024y / February, 2024y / February / 12),
        Month(2027y / January, 2027y / January / 1),
    };
    for (const bool japanese : {false, true}) {
        SetDayAbbreviations(japanese ? kJapaneseNames : kFallbackDayAbbreviations);
        for (const CalendarSheet& sheet : sheets) {
            // The expected number of "*" is the total number of holidays that the same source
            // gives for every shown month.
            std::size_t holidays = 0;
            for (unsigned i = 0; i < sheet.months; ++i) {
                const year_month month = sheet.first + months{i};
                holidays += MonthHolidays(static_cast<int>(month.year()),
                                          static_cast<unsigned>(month.month()))
                                .size();
            }
            // Bit 1 is colour, bit 2 week numbers and bit 4 Monday first, so the loop renders all
            // eight combinations.
            for (int form = 0; form < 8; ++form) {
                CalendarLook look = Look((form & 1) != 0, &MonthHolidays);
                look.weekNumbers = (form & 2) != 0;
                look.mondayFirst = (form & 4) != 0;
                const std::string text = uncoloured(CalendarSheetText(sheet, look));
                SCOPED_TRACE(text);
                for (const std::string& line : Lines(text)) EXPECT_LE(DisplayWidth(line), 80);
                if (look.color) continue;
                EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '*')),
                          holidays);
                // Exactly one '[' is expected because each sheet highlights one day.
                EXPECT_EQ(std::count(text.begin(), text.end(), '['), 1);
                EXPECT_FALSE(std::regex_search(text, touching));
            }
        }
    }
}

TEST_F(CalendarCommandTest, FieldsNameTheMonthsShownAndTheDay) {
    const sys_days feb15 = sys_days{2024y / February / 15};
    // Static storage lets the lambda read the day without capturing anything.
    static sys_days today;
    today = feb15;
    const TodayFunction clock = [] { return today; };
    // A highlight appears only when the shown months hold today or a named day. Three months
    // centre on that month and are cut at years 1 and 9999, which leaves two months at either end.
    const struct {
        const char* name;
        std::vector<std::string> fields;
        bool three;
        CalendarSheet sheet;
    } cases[] = {
        {"this month, today marked", {}, false, Month(2024y / February, 2024y / February / 15)},
        {"a month", {"2023", "12"}, false, Month(2023y / December)},
        {"today's month", {"2024", "02"}, false, Month(2024y / February, 2024y / February / 15)},
        {"a day", {"2024", "2", "29"}, false, Month(2024y / February, 2024y / February / 29)},
        {"a date in one field",
         {"2023-12-31"},
         false,
         Month(2023y / December, 2023y / December / 31)},
        {"a year", {"2023"}, false, CalendarSheet{2023y / January, 12, true, std::nullopt}},
        {"today's year",
         {"2024"},
         false,
         CalendarSheet{2024y / January, 12, true, 2024y / February / 15}},
        {"year of one digit", {"7"}, false, CalendarSheet{7y / January, 12, true, std::nullopt}},
        {"a 和暦 year",
         {"令和元年"},
         false,
         CalendarSheet{2019y / January, 12, true, std::nullopt}},
        {"a month with 年 and 月",
         {"2024年2月"},
         false,
         Month(2024y / February, 2024y / February / 15)},
        {"a 和暦 month", {"令和6年1月"}, false, Month(2024y / January)},
        {"a month of an era's initial", {"R5.12"}, false, Month(2023y / December)},
        {"three months",
         {"2024", "1", "8"},
         true,
         CalendarSheet{2023y / December, 3, false, 2024y / January / 8}},
        {"three around today",
         {},
         true,
         CalendarSheet{2024y / January, 3, false, 2024y / February / 15}},
        {"none before year 1",
         {"1", "1"},
         true,
         CalendarSheet{1y / January, 2, false, std::nullopt}},
        {"none after 9999",
         {"9999", "12"},
         true,
         CalendarSheet{9999y / November, 2, false, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarSheet sheet = ReadCalendarFields(c.fields, c.three, clock);
        EXPECT_EQ(sheet.first, c.sheet.first);
        EXPECT_EQ(sheet.months, c.sheet.months);
        EXPECT_EQ(sheet.wholeYear, c.sheet.wholeYear);
        EXPECT_EQ(sheet.highlight, c.sheet.highlight);
    }

    // Each refusal is checked by its message prefix, and usage says which of the two exception
    // types must carry it.
    const struct {
        std::vector<std::string> fields;
        bool three;
        std::string message;
        bool usage = false;  // a UsageError, not what the civil calendar refuses
    } refusals[] = {
        {{"2024", "2", "30"}, false, "'2024-02-30' is not a date"},
        {{"2023", "2", "29"}, false, "'2023-02-29' is not a date"},
        {{"2024", "2", "0"}, false, "'0' is not a day from 1 to 31"},
        {{"2024", "2", "x"}, false, "'x' is not a day from 1 to 31"},
        {{"2024", "13"}, false, "'13' is not a month from 1 to 12"},
        {{"2024", "0"}, false, "'0' is not a month from 1 to 12"},
        {{"2024", " 2"}, false, "' 2' is not a month from 1 to 12"},
        {{"0"}, false, "'0' is not a year from 1 to 9999"},
        {{"10000", "1"}, false, "'10000' is not a year from 1 to 9999"},
        {{"+2024", "1"}, false, "'+2024' is not a year from 1 to 9999"},
        {{"2024-02-30"}, false, "'2024-02-30' is not a date"},
        {{"abc"}, false, "'abc' is not a date"},
        {{"令和元年4月"}, false, "'令和元年4月' is not a month: 令和 began on 令和元年5月1日"},
        {{"2024", "2", "3", "4"},
         false,
         "calendar takes a year, a year and a month, a date, or none, not 4 fields",
         true},
        {{"2024"}, true, "option '--three' does not apply to a whole year", true},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        // If nothing is thrown, this text stays and the prefix check fails while showing it.
        std::string message = "not refused";
        try {
            ReadCalendarFields(r.fields, r.three, clock);
        } catch (const japanese::CalendarError& e) {
            message = e.message;
            EXPECT_FALSE(r.usage);
        } catch (const UsageError& e) {
            message = e.message;
            EXPECT_TRUE(r.usage);
        }
        EXPECT_TRUE(message.starts_with(r.message)) << message;
    }
}

TEST_F(CalendarCommandTest, TheWeekStartsOnMondayWhereTheLocaleDataSaysSo) {
    // glibc's data: the day list's base date and the offset of the first day.
    EXPECT_FALSE(WeekStartsOnMonday(19971130, 1));  // from Sunday, Sunday first
    EXPECT_TRUE(WeekStartsOnMonday(19971130, 2));   // from Sunday, Monday first
    EXPECT_TRUE(WeekStartsOnMonday(19971201, 1));   // from Monday, Monday first
    EXPECT_FALSE(WeekStartsOnMonday(19971130, 7));  // Saturday first
    EXPECT_FALSE(WeekStartsOnMonday(0, 2));         // no data
    EXPECT_FALSE(WeekStartsOnMonday(19971130, 0));
    EXPECT_FALSE(LocaleWeekStartsOnMonday());  // the tests run in the C locale
}

TEST_F(CalendarCommandTest, BatchAnswers) {
    // A request applies its fields to the start date one at a time. From 31 January 2024, year
    // 2025 is applied first; April then has no 31st, so the answer fails and shows 31 January
    // 2025. A null answer stands for any refusal of type "usage".
    const struct {
        const char* name;
        const char* line;
        json answer;
    } cases[] = {
        {"update applied",
         R"({"page": "calendar", "fields": ["2024", "2", "29"], "start": [2024, 1, 10]})",
         json{{"ok", true},
              {"texts", CalendarRowTextsFor(2024, 2, 29)},
              {"values",
               {{"year", 2024},
                {"month", 2},
                {"day", 29},
                {"holidays", json::array({json{{"date", "2024-02-11"}, {"name", "建国記念の日"}},
                                          json{{"date", "2024-02-12"}, {"name", "振替休日"}},
                                          json{{"date", "2024-02-23"}, {"name", "天皇誕生日"}}})},
                {"holidaysKnown", true}}}}},
        {"past the holiday table: no list of none",
         R"({"page": "calendar", "fields": ["2100", "1", "1"], "start": [2100, 1, 10]})",
         json{{"ok", true},
              {"texts", CalendarRowTextsFor(2100, 1, 1)},
              {"values",
               {{"year", 2100},
                {"month", 1},
                {"day", 1},
                {"holidays", json::array()},
                {"holidaysKnown", false}}}}},
        {"the month the holiday law took effect in",
         R"({"page": "calendar", "fields": ["1948", "7", "20"], "start": [1948, 7, 1]})",
         json{{"ok", true},
              {"texts", CalendarRowTextsFor(1948, 7, 20)},
              {"values",
               {{"year", 1948},
                {"month", 7},
                {"day", 20},
                {"holidays", json::array()},
                {"holidaysKnown", false}}}}},
        {"failed month step keeps the new year",
         R"({"page": "calendar", "fields": ["2025", "4", "30"], "start": [2024, 1, 31]})",
         json{{"ok", false},
              {"error", "EConvertError"},
              {"message", "日付に変換できない値が渡されました"},
              {"texts", CalendarRowTextsFor(2025, 1, 31)}}},
        {"year that is no integer",
         R"({"page": "calendar", "fields": ["abc", "4", "30"], "start": [2024, 1, 31]})",
         json{{"ok", false},
              {"error", "EConvertError"},
              {"message", "'abc' は数値ではありません"},
              {"texts", CalendarRowTextsFor(2024, 1, 31)}}},
        {"start that is no date",
         R"({"page": "calendar", "fields": ["1", "1", "1"], "start": [2023, 2, 29]})", nullptr},
        {"start out of range",
         R"({"page": "calendar", "fields": ["1", "1", "1"], "start": [70000, 1, 1]})", nullptr},
        {"two fields", R"({"page": "calendar", "fields": ["2024", "4"]})", nullptr},
        {"numbers for fields", R"({"page": "calendar", "fields": [2024, 4, 1]})", nullptr},
        {"unknown key",
         R"({"page": "calendar", "fields": ["2024", "4", "1"], "begin": [2024, 1, 1]})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // json::parse throws on text that is not JSON, which fails the test.
        const json answer = json::parse(AnswerBatchLine(c.line));
        if (c.answer.is_null()) {
            EXPECT_EQ(answer["ok"], false);
            EXPECT_EQ(answer["error"], "usage");
        } else {
            EXPECT_EQ(answer, c.answer);
        }
    }
}

}  // namespace
}  // namespace vesk::cli
