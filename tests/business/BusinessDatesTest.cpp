/*
 * Checks the business-date functions directly: month ends, payment rules and their dates,
 * business-day moves, school grades, reach dates, day cards and era titles. Each test walks a
 * table of rows and compares the result, read back through IsoDate or a text function, with the
 * expected text. Refusals go through RefusalOf, so a row can expect either an exact CalendarError
 * message or just that the call was refused. Dates enter as ISO text through D, so the inputs and
 * the expected values are written in the same form.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "business/Adjust.h"
#include "business/DayCard.h"
#include "business/EraTitle.h"
#include "business/MonthEnd.h"
#include "business/SchoolGrade.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"

namespace vesk::business {
namespace {

using namespace std::chrono;
using japanese::CalendarError;
using japanese::IsoDate;

// Parses through the library's own ISO reader, so every table writes its dates as text and
// compares them with IsoDate output in the same form.
year_month_day D(std::string_view iso) { return japanese::ParseIsoDateText(iso); }

// Returns "accepted" when the call returns and the CalendarError's message when it throws. Any
// result of the call is dropped, and other exception types pass through and fail the test. Rows
// compare the result with "accepted" to require only that a refusal happened, or with an exact
// message.
std::string RefusalOf(auto&& call) {
    try {
        call();
        return "accepted";
    } catch (const CalendarError& error) {
        return error.message;
    }
}

// Months may be negative or zero, and zero gives the end of the date's own month. For example,
// 2024-11-05 with 14 is November plus 14 months, January 2026, whose last day is the 31st.
TEST(MonthEnd, LastDayOfTheMonthSoManyMonthsAway) {
    const struct {
        const char* date;
        int months;
        const char* end;
    } rows[] = {
        {"2024-01-31", 1, "2024-02-29"},  // the examples
        {"2025-03-10", -1, "2025-02-28"},
        {"2025-04-30", 1, "2025-05-31"},  // what add 1m does not give
        {"1900-02-01", 0, "1900-02-28"},  // century rule
        {"2000-02-15", 0, "2000-02-29"},
        {"2024-11-05", 14, "2026-01-31"},
        {"0001-01-01", 0, "0001-01-31"},
        {"9999-12-01", 0, "9999-12-31"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        // The date's day plays no part: 2025-04-30 plus one month ends on 05-31, not on the 30th
        // that plain month addition would keep.
        EXPECT_EQ(IsoDate(MonthEnd(D(row.date), row.months)), row.end);
    }
    // One month past 9999-12 and one month before 0001-01 both leave the calendar's range, so both
    // calls must be refused.
    EXPECT_NE(RefusalOf([] { MonthEnd(D("9999-12-01"), 1); }), "accepted");
    EXPECT_NE(RefusalOf([] { MonthEnd(D("0001-01-01"), -1); }), "accepted");
}

// A DueRule reads as {closing day, months after the closing month, payment day}, with 0 standing
// for the month's end in either day: 月末, 末日, 末 and end all map to 0.
TEST(DueRule, ReadsBothWritings) {
    const struct {
        const char* text;
        DueRule rule;
    } rows[] = {
        {"月末締め翌月末払い", {0, 1, 0}},
        {"20日締め翌月10日払い", {20, 1, 10}},
        {"15日締め当月末払い", {15, 0, 0}},
        {"月末締め翌々月5日払い", {0, 2, 5}},
        {"10日締め3ヶ月後末払い", {10, 3, 0}},
        {"末日締め翌月末日払い", {0, 1, 0}},
        {"２０日締め　翌月１０日払い", {20, 1, 10}},  // as an input method types it
        {"10日締め3ヵ月後月末払い", {10, 3, 0}},
        {"end/1/end", {0, 1, 0}},
        {"20/1/10", {20, 1, 10}},
        {"15/0/END", {15, 0, 0}},
        // As contracts write them: 送り仮名 left out, 〆, 支払い, 末, kanji numerals.
        {"月末締翌月末払", {0, 1, 0}},
        {"20日〆翌月10日払い", {20, 1, 10}},
        {"月末締め翌月10日支払い", {0, 1, 10}},
        {"月末締め翌月10日支払", {0, 1, 10}},
        {"末締め翌月末払い", {0, 1, 0}},
        {"二十日締め翌月十日払い", {20, 1, 10}},
        {"十日締め三ヶ月後末払い", {10, 3, 0}},
        {"三十一日〆当月末払", {31, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Full-width digits and spaces, kanji numerals, 〆, 支払 and the short 締/払 forms must all
        // reach the same rule as the plain writing.
        EXPECT_EQ(ParseDueRule(row.text), row.rule);
    }
    // Malformed or out of range: refused with the text quoted.
    for (const char* text : {"", "月末締め", "32日締め翌月末払い", "0日締め翌月末払い",
                             "20日締め翌月10日", "20/1", "20/121/end", "20日締め翌月10日払いです",
                             "二十十日締め翌月末払い", "20日締め翌月10日払う"}) {
        SCOPED_TRACE(text);
        // The message is searched, not compared, because a reason may follow the quoted text.
        // Empty text, a missing payment part, trailing words and a doubled numeral such as 二十十 all
        // count as malformed.
        const std::string refusal = RefusalOf([&] { ParseDueRule(text); });
        EXPECT_NE(refusal.find(std::string("'") + text + "' is not a payment rule"),
                  std::string::npos)
            << refusal;
    }
}

// The refusal must name which part is out of range, using the writing of the input: 月末 for the
// Japanese form and end for the slash form.
TEST(DueRule, ARefusalNamesThePartOutOfRange) {
    const struct {
        const char* text;
        const char* part;
    } rows[] = {
        {"32日締め翌月末払い", "the closing day must be from 1 to 31 or 月末"},
        {"0日締め翌月末払い", "the closing day must be from 1 to 31 or 月末"},
        {"三十二日締め翌月末払い", "the closing day must be from 1 to 31 or 月末"},
        {"20日締め翌月32日払い", "the payment day must be from 1 to 31 or 月末"},
        {"20日締め121ヶ月後末払い",
         "the payment must come from 0 to 120 months after the closing month"},
        {"1000日締め翌月末払い", "the closing day must be from 1 to 31 or 月末"},
        {"32/1/10", "the closing day must be from 1 to 31 or end"},
        {"20/1/0", "the payment day must be from 1 to 31 or end"},
        {"20/121/end", "the payment must come from 0 to 120 months after the closing month"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The exact message is the quoted text, then "is not a payment rule: ", then the part.
        // Kanji numerals such as 三十二 are range-checked like digits.
        EXPECT_EQ(RefusalOf([&] { ParseDueRule(row.text); }),
                  std::string("'") + row.text + "' is not a payment rule: " + row.part);
    }
}

TEST(DueRule, ClosingAndPaymentDates) {
    const struct {
        const char* date;
        const char* rule;
        const char* closing;
        const char* payment;
        // Defaults to false, so only the rows that expect the payment to move set it.
        bool moved = false;
    } rows[] = {
        {"2025-06-10", "月末締め翌月末払い", "2025-06-30", "2025-07-31"},  // the issue's
        {"2025-06-25", "20日締め翌月10日払い", "2025-07-20", "2025-08-10"},
        {"2025-06-20", "20日締め翌月10日払い", "2025-06-20", "2025-07-10"},  // on the day
        {"2025-06-21", "15日締め当月末払い", "2025-07-15", "2025-07-31"},
        {"2024-12-31", "月末締め翌々月5日払い", "2024-12-31", "2025-02-05"},
        {"2024-11-11", "10日締め3ヶ月後末払い", "2024-12-10", "2025-03-31"},
        {"2025-02-01", "30日締め翌月30日払い", "2025-02-28", "2025-03-30"},  // cut to Feb's end
        {"2025-01-05", "31日締め翌月31日払い", "2025-01-31", "2025-02-28"},
        {"2023-12-25", "20日締め翌月末払い", "2024-01-20", "2024-02-29"},
        // A payment day before the closing date in its month moves to the
        // next month: no invoice is paid before it is closed.
        {"2024-01-15", "20日締め当月10日払い", "2024-01-20", "2024-02-10", true},
        {"2024-01-15", "20/0/10", "2024-01-20", "2024-02-10", true},
        {"2024-01-15", "月末締め当月1日払い", "2024-01-31", "2024-02-01", true},
        {"2024-01-05", "31日締め当月30日払い", "2024-01-31", "2024-02-29", true},  // cut
        {"2024-02-05", "31日締め当月30日払い", "2024-02-29", "2024-02-29"},  // both cut: alike
        {"2024-01-15", "20日締め当月20日払い", "2024-01-20", "2024-01-20"},  // the same day
        {"2024-01-25", "20日締め当月10日払い", "2024-02-20", "2024-03-10", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.date) + " " + row.rule);
        // The closing is the first closing day on or after the date. 2025-06-20 with day 20 closes
        // that day, while 2025-06-21 with day 15 closes on 07-15. A closing or payment day past
        // the month's length is cut to the month's end, so day 30 gives 2025-02-28.
        const DueDates due = DueDatesOf(D(row.date), ParseDueRule(row.rule));
        EXPECT_EQ(IsoDate(due.closing), row.closing);
        EXPECT_EQ(IsoDate(due.payment), row.payment);
        // A payment is moved only when the payment day falls before the closing date in its own
        // month; it then goes to the next month. Equal dates, including 31 and 30 both cut to
        // 2024-02-29, are not moved.
        EXPECT_EQ(due.paymentMoved, row.moved);
    }
    // From 9999-12-25, day 20 closes in 10000-01. From 9999-12-05, the rule closes on 9999-12-20,
    // and the payment on the 10th comes before it and moves to 10000-01. Both fall outside the
    // range and are refused.
    EXPECT_NE(RefusalOf([] { DueDatesOf(D("9999-12-25"), ParseDueRule("20/0/end")); }), "accepted");
    EXPECT_NE(RefusalOf([] { DueDatesOf(D("9999-12-05"), ParseDueRule("20/0/10")); }), "accepted");
}

// Each closing date is the first closing day after the one before; the
// dates were read off a wall calendar of 2024-2025.
TEST(DueRule, APaymentCalendarListsTheNextClosingDates) {
    const struct {
        const char* date;
        const char* rule;
        std::vector<std::pair<const char*, const char*>> rows;
    } cases[] = {
        {"2024-01-15",
         "20日締め翌月10日払い",
         {{"2024-01-20", "2024-02-10"},
          {"2024-02-20", "2024-03-10"},
          {"2024-03-20", "2024-04-10"}}},
        {"2024-01-31",  // on a closing day: that one first
         "月末締め翌月末払い",
         {{"2024-01-31", "2024-02-29"},
          {"2024-02-29", "2024-03-31"},
          {"2024-03-31", "2024-04-30"}}},
        {"2025-11-01",  // over the year's end, 30 cut to February's end
         "30日締め翌月5日払い",
         {{"2025-11-30", "2025-12-05"},
          {"2025-12-30", "2026-01-05"},
          {"2026-01-30", "2026-02-05"},
          {"2026-02-28", "2026-03-05"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.rule);
        // Asks for as many rows as the case expects. Each closing date is the first closing day
        // after the one before, and each payment follows the rule from its own closing.
        const std::vector<DueDates> rows =
            DueCalendar(D(c.date), ParseDueRule(c.rule), c.rows.size());
        // ASSERT ends the case on a size mismatch, so the loop below never indexes past either
        // vector.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(IsoDate(rows[i].closing), c.rows[i].first);
            EXPECT_EQ(IsoDate(rows[i].payment), c.rows[i].second);
        }
    }
    // From 9999-11-25 the third closing would be 10000-01-31, so the whole calendar is refused
    // rather than cut short.
    EXPECT_NE(RefusalOf([] { DueCalendar(D("9999-11-25"), ParseDueRule("end/0/end"), 3); }),
              "accepted");
    // DueRuleText writes the slash form: 月末 becomes end and 翌々月 becomes 2.
    EXPECT_EQ(DueRuleText(ParseDueRule("月末締め翌々月10日払い")), "end/2/10");
}

TEST(Adjust, MovesOffClosedDaysOnly) {
    // Default rules close weekends and holidays. Setting yearEnd also closes the days around the
    // new year, as the last two rows show.
    const japanese::BusinessRules rules;
    japanese::BusinessRules yearEnd;
    yearEnd.yearEnd = true;
    const struct {
        const char* date;
        Adjust adjust;
        // A reference member: each row binds to one of the two locals above, which outlive the
        // loop.
        const japanese::BusinessRules& rules;
        const char* moved;
    } rows[] = {
        {"2025-08-10", Adjust::Next, rules, "2025-08-12"},  // Sunday, then 山の日
        {"2025-08-10", Adjust::Previous, rules, "2025-08-08"},
        {"2025-08-31", Adjust::Previous, rules, "2025-08-29"},
        {"2025-08-12", Adjust::Previous, rules, "2025-08-12"},  // a business day stays
        {"2025-08-10", Adjust::None, rules, "2025-08-10"},
        {"2024-12-30", Adjust::Next, rules, "2024-12-30"},
        {"2024-12-30", Adjust::Next, yearEnd, "2025-01-06"},
        {"2025-01-03", Adjust::Previous, yearEnd, "2024-12-27"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        // 2025-08-10 is a Sunday and 08-11 is 山の日, so Next lands on 08-12. With yearEnd,
        // 2024-12-30 moves on to 2025-01-06, and 2025-01-03 moves back to 2024-12-27.
        EXPECT_EQ(IsoDate(AdjustDate(row.rules, D(row.date), row.adjust)), row.moved);
    }
    EXPECT_EQ(ParseAdjust("prev"), Adjust::Previous);
    // English words match whatever their case. The Japanese 前営業日 and 翌営業日 also match, and any
    // other word gives nullopt.
    EXPECT_EQ(ParseAdjust("NEXT"), Adjust::Next);
    EXPECT_EQ(ParseAdjust("前営業日"), Adjust::Previous);
    EXPECT_EQ(ParseAdjust("翌営業日"), Adjust::Next);
    EXPECT_EQ(ParseAdjust("later"), std::nullopt);
}

TEST(SchoolGrade, FollowsTheSchoolLawAndTheAgeLaw) {
    const struct {
        const char* birth;
        const char* on;
        const char* text;
        bool earlyBorn;
        const char* entered;
        // Grade and leftIn stay 0 for rows before school and during school; leftIn is set only
        // once the child has left high school.
        int grade = 0;   // within the stage
        int leftIn = 0;  // the school year of leaving
    } rows[] = {
        // The pair: 4月1日 births go with the year before.
        {"2018-04-01", "2024-04-01", "小学1年", true, "2024-04-01", 1},
        {"2018-04-02", "2024-04-01", "未就学", false, "2025-04-01"},
        {"2018-04-02", "2025-04-01", "小学1年", false, "2025-04-01", 1},
        {"2018-01-01", "2024-03-31", "未就学", true, "2024-04-01"},
        {"2017-12-31", "2024-04-01", "小学1年", false, "2024-04-01", 1},
        {"2016-02-29", "2022-04-01", "小学1年", true, "2022-04-01", 1},
        // Through the stages: one born 2018-03-31 enters in 2024.
        {"2018-03-31", "2030-03-31", "小学6年", true, "2024-04-01", 6},
        {"2018-03-31", "2030-04-01", "中学1年", true, "2024-04-01", 1},
        {"2018-03-31", "2033-03-31", "中学3年", true, "2024-04-01", 3},
        {"2018-03-31", "2033-04-01", "高校1年", true, "2024-04-01", 1},
        {"2018-03-31", "2036-03-31", "高校3年", true, "2024-04-01", 3},
        {"2018-03-31", "2036-04-01", "高校卒業（2035年度）", true, "2024-04-01", 0, 2035},
        {"2018-03-31", "2099-04-01", "高校卒業（2035年度）", true, "2024-04-01", 0, 2035},
        {"2018-03-31", "2018-03-31", "未就学", true, "2024-04-01"},
        // At the range's end: the last who start school within it.
        {"9993-04-01", "9999-12-31", "小学1年", true, "9999-04-01", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.birth) + " on " + row.on);
        // GradeOn takes the birth and the day asked about. Entry is the 1 April after the sixth
        // birthday's eve: birth 2018-04-01 reaches six on 2024-03-31, enters on 2024-04-01 and
        // counts as earlyBorn, while birth 04-02 enters in 2025.
        const SchoolGrade grade = GradeOn(D(row.birth), D(row.on));
        EXPECT_EQ(GradeText(grade), row.text);
        EXPECT_EQ(grade.earlyBorn, row.earlyBorn);
        EXPECT_EQ(IsoDate(grade.entered), row.entered);
        EXPECT_EQ(grade.grade, row.grade);
        EXPECT_EQ(grade.leftIn, row.leftIn);
    }
    // A day before the birth is refused.
    EXPECT_NE(RefusalOf([] { GradeOn(D("2020-01-01"), D("2019-12-31")); }), "accepted");
    // Born so late that school starts past 9999-12-31: 未就学 on every day there is.
    for (const char* birth : {"9995-01-01", "9993-04-02", "9999-12-31"}) {
        SCOPED_TRACE(birth);
        const SchoolGrade grade = GradeOn(D(birth), D("9999-12-31"));
        EXPECT_EQ(GradeText(grade), "未就学");
        EXPECT_FALSE(japanese::InDateRange(grade.entered));
    }
}

TEST(ReachDate, TheDayBeforeTheBirthday) {
    const struct {
        const char* birth;
        int years;
        const char* reached;
    } rows[] = {
        {"1960-04-01", 65, "2025-03-31"},  // the issue's
        {"2000-02-29", 1, "2001-02-28"},   // the eve of 1 March in a common year
        {"2000-02-29", 4, "2004-02-28"},  {"2000-03-01", 1, "2001-02-28"},
        {"2000-01-01", 20, "2019-12-31"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.birth);
        // The age is reached on the eve of the birthday. 1960-04-01 at 65 gives 2025-03-31. For
        // 2000-02-29 in a common year the birthday counts as 1 March, so the eve is 02-28.
        EXPECT_EQ(IsoDate(ReachDate(D(row.birth), row.years)), row.reached);
    }
    // Zero years is refused. 9990-01-02 plus 10 reaches its age on 10000-01-01, past the range, so
    // it is refused too.
    EXPECT_NE(RefusalOf([] { ReachDate(D("2000-01-01"), 0); }), "accepted");
    EXPECT_NE(RefusalOf([] { ReachDate(D("9990-01-02"), 10); }), "accepted");
}

TEST(DayCard, EveryPartOfADate) {
    const japanese::BusinessRules rules;
    const struct {
        const char* date;
        const char* holiday;  // "" for none
        bool holidayKnown;
        std::optional<bool> business;
        const char* isoWeek;
        unsigned dayOfYear;
    } rows[] = {
        {"2024-01-01", "元日", true, false, "2024-W01-1", 1},
        {"2024-01-05", "", true, true, "2024-W01-5", 5},
        {"2024-01-06", "", true, false, "2024-W01-6", 6},
        {"2021-01-03", "", true, false, "2020-W53-7", 3},  // ISO year before the calendar's
        {"2024-12-31", "", true, true, "2025-W01-2", 366},
        {"2025-08-11", "山の日", true, false, "2025-W33-1", 223},
        // The holidays are known from the law's first day to 2099's end.
        {"1900-01-01", "", false, std::nullopt, "1900-W01-1", 1},
        {"1948-01-01", "", false, std::nullopt, "1948-W01-4", 1},
        {"1948-07-19", "", false, std::nullopt, "1948-W30-1", 201},
        {"1948-07-20", "", true, true, "1948-W30-2", 202},
        {"2099-12-31", "", true, true, "2099-W53-4", 365},
        {"2100-01-01", "", false, std::nullopt, "2099-W53-5", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        // Outside 1948-07-20 to 2099-12-31 the holiday is unknown rather than absent, and
        // businessDay is nullopt. The ISO week can lie in another year: 2021-01-03 is 2020-W53-7
        // and 2100-01-01 is 2099-W53-5.
        const DayCard card = DayCardOf(D(row.date), rules);
        EXPECT_EQ(card.holiday ? card.holiday->name : "", row.holiday);
        EXPECT_EQ(card.holidayKnown, row.holidayKnown);
        EXPECT_EQ(card.businessDay, row.business);
        EXPECT_EQ(IsoWeekText(card), row.isoWeek);
        EXPECT_EQ(card.dayOfYear, row.dayOfYear);
    }
    const DayCard reiwa = DayCardOf(D("2019-05-01"), rules);
    ASSERT_TRUE(reiwa.japanese.has_value());
    // Reiwa starts on 2019-05-01, which is year 1 of that era.
    EXPECT_EQ(reiwa.japanese->era->name, "令和");
    EXPECT_EQ(reiwa.japanese->year, 1);
    // 1872-12-31 has no Japanese date, while January 1873 does, as the era titles below also show.
    EXPECT_FALSE(DayCardOf(D("1872-12-31"), rules).japanese.has_value());
}

}  // namespace
}  // namespace vesk::business

namespace vesk::business {
namespace {

// The title shows both eras when the month holds a change. The first year of an era is written 元年,
// so January 1989 reads 昭和64年・平成元年.
TEST(EraTitle, TheErasOfAMonthAndAYear) {
    using namespace std::chrono;
    const struct {
        year_month month;
        const char* title;
    } rows[] = {
        {year{2019} / May, "2019年（令和元年）5月"},
        {year{2019} / April, "2019年（平成31年）4月"},
        {year{1989} / January, "1989年（昭和64年・平成元年）1月"},
        {year{1912} / July, "1912年（明治45年・大正元年）7月"},
        {year{1926} / December, "1926年（大正15年・昭和元年）12月"},
        {year{1873} / January, "1873年（明治6年）1月"},
        {year{1872} / December, "1872年12月"},
        {year{2024} / February, "2024年（令和6年）2月"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(JapaneseMonthTitle(row.month), row.title);
    }
    // The year's text lists both eras for 2019 even though May 2019's title shows only 令和, because
    // the year holds the change. A year without an era, such as 1872, gives an empty text.
    EXPECT_EQ(YearEraText(year{2019}), "（平成31年・令和元年）");
    EXPECT_EQ(YearEraText(year{2024}), "（令和6年）");
    EXPECT_EQ(YearEraText(year{1872}), "");
}

}  // namespace
}  // namespace vesk::business
