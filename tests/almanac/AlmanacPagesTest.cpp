/*
 * Runs the almanac pages (koyomi, sekki, kyureki, zassetsu) on one field each and checks both the
 * sentences a page writes and the JSON values it gives. Each page answer is read back through
 * nlohmann::json instead of the program's own formatting. Refusals must raise
 * japanese::CalendarError with a message that starts as expected. The last two tests render the
 * terminal calendar with the almanac's rows and hold every line of every layout to 80 display
 * columns.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "japanese/CalendarError.h"
#include "pages/Pages.h"
#include "termcal/DisplayWidth.h"
#include "termcal/TerminalCalendar.h"
#include "userlocale/DayAbbreviations.h"

namespace vesk::cli {
namespace {

// A page's texts and its values read back by an independent JSON reader.
struct Answer {
    std::vector<std::string> texts;
    nlohmann::json values;
};

// Wraps ValuesText in braces so the page's comma-separated members parse as one JSON object; a
// page with no values parses as an empty object.
Answer Compute(std::string_view page, std::string_view field) {
    PageAnswer answer;
    const std::string_view fields[] = {field};
    RunPage(page, fields, 1, PageOptions{}, answer);
    return {answer.Texts(), nlohmann::json::parse("{" + answer.ValuesText() + "}")};
}

TEST(AlmanacPages, KoyomiOfTheWinterSolstice2025) {
    const Answer answer = Compute("koyomi", "令和7年12月22日");
    // Three sentences are required, but only the first two are compared.
    ASSERT_EQ(answer.texts.size(), 3u);
    EXPECT_EQ(answer.texts[0],
              "2025年12月22日（月）は旧暦2025年11月3日、先勝、乙巳の年の乙丑の日です。");
    EXPECT_EQ(answer.texts[1], "二十四節気の冬至です（0時3分4秒）。");
    const nlohmann::json& v = answer.values;
    EXPECT_EQ(v["date"], "2025-12-22");
    EXPECT_EQ(v["lunar"],
              nlohmann::json::parse(R"({"year": 2025, "month": 11, "leap": false, "day": 3})"));
    EXPECT_EQ(v["rokuyo"], "先勝");
    EXPECT_EQ(v["kanshi"]["year"], "乙巳");
    EXPECT_EQ(v["sekki"]["name"], "冬至");
    // The first 16 characters are the date, hour and minute ("2025-12-22T00:03"), so the seconds
    // of the instant are not checked.
    EXPECT_EQ(v["sekki"]["instant"].get<std::string>().substr(0, 16), "2025-12-22T00:03");
    EXPECT_TRUE(v["zassetsu"].empty());
    EXPECT_DOUBLE_EQ(v["moonAge"].get<double>(), 2.1);
}

TEST(AlmanacPages, KoyomiWithoutSekkiAndWithZassetsu) {
    const Answer answer = Compute("koyomi", "2024-05-01");
    // A day without a 節気 has null for "sekki", while "zassetsu" stays a list, here of one name.
    EXPECT_TRUE(answer.values["sekki"].is_null());
    EXPECT_EQ(answer.values["zassetsu"], nlohmann::json::parse(R"(["八十八夜"])"));
}

TEST(AlmanacPages, YearPages) {
    const Answer sekki = Compute("sekki", "2030");
    ASSERT_EQ(sekki.values["sekki"].size(), 24u);
    // Index 3 is the fourth term of a year that opens with 小寒, so 雨水 after 小寒, 大寒 and 立春.
    EXPECT_EQ(sekki.values["sekki"][3]["name"], "雨水");
    EXPECT_EQ(sekki.values["sekki"][3]["longitude"], 330);
    EXPECT_EQ(sekki.values["sekki"][3]["date"], "2030-02-18");
    const Answer kyureki = Compute("kyureki", "２０３３");  // full-width, as dates take it
    const nlohmann::json& months = kyureki.values["months"];
    ASSERT_EQ(months.size(), 13u);  // from 12月 of 2032 (begun in January) to 閏11月
    EXPECT_EQ(months.front()["year"], 2032);
    EXPECT_EQ(months.front()["month"], 12);
    EXPECT_EQ(months.back()["start"], "2033-12-22");
    EXPECT_EQ(months.back()["leap"], true);
    EXPECT_EQ(months.back()["month"], 11);
    EXPECT_EQ(months.back()["days"], 29);
    const Answer zassetsu = Compute("zassetsu", "2021");
    // Index 1 because the year's list is in date order and January's 土用入り comes before 節分.
    EXPECT_EQ(zassetsu.values["zassetsu"][1],
              nlohmann::json::parse(R"({"name": "節分", "date": "2021-02-02"})"));
}

TEST(AlmanacPages, Refusals) {
    const struct {
        const char* page;
        const char* field;
        const char* message;
    } rows[] = {
        {"koyomi", "1872-12-31",
         "1872-12-31 lies outside the almanac's dates (1873-01-01 to 2100-12-31)"},
        {"koyomi", "明治5年12月2日", "'明治5年12月2日' is not a date"},
        {"sekki", "2101", "year 2101 lies outside the almanac's years (1873 to 2100)"},
        {"kyureki", "２０２", "'２０２' is not a year (write it as 2024)"},
        {"zassetsu", "24", "'24' is not a year (write it as 2024)"},
    };
    // Only a CalendarError counts as a refusal; a call that returns records a failure, and any
    // other exception ends the test with an error.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        try {
            Compute(row.page, row.field);
            ADD_FAILURE() << "no refusal";
        } catch (const japanese::CalendarError& error) {
            // Only the expected prefix is compared, so text the message adds after it does not
            // matter.
            EXPECT_EQ(error.message.substr(0, std::string_view(row.message).size()), row.message);
        }
    }
}

// An empty holiday list leaves only the almanac's entries under the grid.
std::vector<MonthHoliday> NoHolidays(int, unsigned) { return {}; }

// The terminal calendar with the almanac: 六曜 under each day, restarting on
// the first day of each lunar month, 節気 and 雑節 listed, 80 columns.
TEST(AlmanacCalendar, RokuyoUnderTheDaysAndTermsListed) {
    using namespace std::chrono;
    // Fixed abbreviations keep the header row the same whatever abbreviations were set before.
    SetDayAbbreviations(kFallbackDayAbbreviations);
    CalendarLook look;
    look.koyomi = true;
    look.holidays = &NoHolidays;
    // 2033-12-22 is a Thursday, so in a Sunday-first grid the week row runs 18 to 24 with 22
    // fifth; each cell is seven columns, a 六曜 of four columns after one blank.
    const std::string december =
        CalendarSheetText({2033y / December, 1, false, std::nullopt}, look);
    // 12-22 begins 閏11月: 大安, (11 + 1) mod 6 = 0, after 仏滅 on 12-21.
    EXPECT_NE(december.find("   18     19     20     21     22     23     24\n"
                            " 先勝   友引   先負   仏滅   大安   赤口   先勝\n"),
              std::string::npos)
        << december;
    // 冬至 falls on the 21st in 2033 and is listed with the holidays because koyomi is on.
    EXPECT_NE(december.find(" 21日 冬至\n"), std::string::npos) << december;
    // A month outside the almanac keeps its grid, without 六曜.
    const std::string old = CalendarSheetText({1872y / December, 1, false, std::nullopt}, look);
    // December 1872 lies before 1873-01-01, so the sheet is still drawn but carries no 六曜.
    EXPECT_EQ(old.find("大安"), std::string::npos) << old;
    // Week numbers add columns on the left, so the 80-column limit is checked with and without
    // them.
    for (const bool weekNumbers : {false, true}) {
        look.weekNumbers = weekNumbers;
        const std::string year = CalendarSheetText({2024y / January, 12, true, std::nullopt}, look);
        std::size_t start = 0;
        // The sheet ends in a newline, so the loop stops after the last full line and no empty
        // tail is measured.
        for (std::size_t end; (end = year.find('\n', start)) != std::string::npos; start = end + 1)
            ASSERT_LE(DisplayWidth(year.substr(start, end - start)), 80)
                << year.substr(start, end - start);
        // 節分 of 2024 is on 2月3日.
        EXPECT_NE(year.find(" 3日 節分"), std::string::npos);
    }
}

// --rokuyo: the same 六曜 rows, but the list under the grid keeps to the
// holidays, in every layout within 80 columns.
TEST(AlmanacCalendar, RokuyoRowsWithoutTheTerms) {
    using namespace std::chrono;
    SetDayAbbreviations(kFallbackDayAbbreviations);
    CalendarLook look;
    look.rokuyo = true;
    look.holidays = &NoHolidays;
    const std::string december =
        CalendarSheetText({2033y / December, 1, false, std::nullopt}, look);
    EXPECT_NE(december.find("   18     19     20     21     22     23     24\n"
                            " 先勝   友引   先負   仏滅   大安   赤口   先勝\n"),
              std::string::npos)
        << december;
    // With rokuyo alone the 冬至 on the 21st is not listed, though its 六曜 row is drawn as with
    // koyomi.
    EXPECT_EQ(december.find("冬至"), std::string::npos) << december;
    // Real holidays are switched in to show that the list under the grid still names them.
    look.holidays = &MonthHolidays;
    const std::string april = CalendarSheetText({2025y / April, 1, false, std::nullopt}, look);
    EXPECT_NE(april.find(" 29日 昭和の日"), std::string::npos) << april;
    EXPECT_EQ(april.find("穀雨"), std::string::npos) << april;  // 4月20日, a 節気
    for (const bool monday : {false, true}) {
        // Two layouts are tried: Sunday-first without week numbers, and Monday-first with them.
        look.mondayFirst = look.weekNumbers = monday;
        for (const CalendarSheet sheet : {CalendarSheet{2024y / January, 12, true, std::nullopt},
                                          CalendarSheet{2025y / March, 3, false, std::nullopt}}) {
            const std::string text = CalendarSheetText(sheet, look);
            // Every sheet here lies within the almanac's dates, so each one shows some 大安.
            EXPECT_NE(text.find("大安"), std::string::npos);
            std::size_t start = 0;
            for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
                 start = end + 1)
                ASSERT_LE(DisplayWidth(text.substr(start, end - start)), 80)
                    << text.substr(start, end - start);
        }
    }
}

}  // namespace
}  // namespace vesk::cli
