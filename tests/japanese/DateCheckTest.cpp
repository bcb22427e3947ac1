#include <gtest/gtest.h>

#include <string>

#include "TestDates.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateCheck.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using test::D;

const Era* EraNamed(std::string_view name) {
    for (const Era& era : Eras()) {
        if (era.name == name) return &era;
    }
    return nullptr;
}

// Each rule once, at its edge, with the figures its message needs. The eras'
// first days are those of the decrees (大正 1912-07-30, 昭和 1926-12-25,
// 平成 1989-01-08, 令和 2019-05-01) and of 明治6年1月1日 = 1873-01-01.
TEST(DateCheck, EachRuleAtItsEdgeWithItsFigures) {
    const struct {
        const char* era;  // "" for the Gregorian calendar
        std::int64_t year;
        unsigned month, day;
        DateProblem problem;
        const char* date;  // the date the check gives, "" for none
        const char* reason;
    } rows[] = {
        // dates that exist
        {"", 1, 1, 1, DateProblem::kNone, "0001-01-01", ""},
        {"", 2024, 2, 29, DateProblem::kNone, "2024-02-29", ""},
        {"明治", 6, 1, 1, DateProblem::kNone, "1873-01-01", ""},
        {"大正", 1, 7, 30, DateProblem::kNone, "1912-07-30", ""},
        {"昭和", 64, 1, 7, DateProblem::kNone, "1989-01-07", ""},
        {"令和", 7981, 12, 31, DateProblem::kNone, "9999-12-31", ""},
        // the year
        {"", 0, 1, 1, DateProblem::kYearOutOfRange, "", "years run from 1 to 9999"},
        {"", 10000, 13, 0, DateProblem::kYearOutOfRange, "", "years run from 1 to 9999"},
        {"平成", 0, 13, 1, DateProblem::kEraYearBelowOne, "", "era years start at 1 (元年)"},
        {"令和", 7982, 1, 1, DateProblem::kPastLastDate, "9999-12-31",
         "dates run to 9999-12-31 (令和7981年12月31日)"},
        // month and day
        {"", 2024, 13, 1, DateProblem::kNoSuchMonth, "", "there is no month 13"},
        {"昭和", 5, 0, 1, DateProblem::kNoSuchMonth, "", "there is no month 0"},
        {"", 2024, 1, 0, DateProblem::kDayZero, "", "there is no day 0"},
        {"", 2023, 2, 29, DateProblem::kShortMonth, "", "February 2023 has 28 days"},
        {"", 1900, 2, 29, DateProblem::kShortMonth, "", "February 1900 has 28 days"},
        {"", 2024, 4, 31, DateProblem::kShortMonth, "", "April 2024 has 30 days"},
        {"令和", 6, 2, 30, DateProblem::kShortMonth, "", "February of 令和6年 (2024) has 29 days"},
        {"平成", 1, 9, 99, DateProblem::kShortMonth, "", "September of 平成1年 (1989) has 30 days"},
        {"", 2024, 1, 257, DateProblem::kShortMonth, "", "January 2024 has 31 days"},
        // the eras' bounds
        {"明治", 5, 12, 31, DateProblem::kBeforeJapaneseCalendar, "1873-01-01",
         "和暦 dates begin on 明治6年1月1日 (1873-01-01), when Japan took up the Gregorian "
         "calendar"},
        {"明治", 45, 7, 30, DateProblem::kAfterEra, "1912-07-29",
         "明治 ended with 明治45年7月29日 (1912-07-29)"},
        {"大正", 1, 7, 29, DateProblem::kBeforeEra, "1912-07-30",
         "大正 began on 大正元年7月30日 (1912-07-30)"},
        {"昭和", 64, 1, 8, DateProblem::kAfterEra, "1989-01-07",
         "昭和 ended with 昭和64年1月7日 (1989-01-07)"},
        {"平成", 31, 5, 1, DateProblem::kAfterEra, "2019-04-30",
         "平成 ended with 平成31年4月30日 (2019-04-30)"},
        {"令和", 1, 4, 30, DateProblem::kBeforeEra, "2019-05-01",
         "令和 began on 令和元年5月1日 (2019-05-01)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.era) + " " + std::to_string(row.year) + "-" +
                     std::to_string(row.month) + "-" + std::to_string(row.day));
        const Era* era = *row.era == '\0' ? nullptr : EraNamed(row.era);
        const DateCheck check = CheckDate(era, row.year, row.month, row.day);
        EXPECT_EQ(check.problem, row.problem);
        if (*row.date != '\0') {
            EXPECT_EQ(check.date, D(row.date));
        }
        EXPECT_EQ(DescribeDateProblem(check), row.reason);
    }
}

TEST(DateCheck, RequireDateQuotesTheTextAsTyped) {
    year_month_day date = D("2000-01-01");  // preset: a call that does nothing fails
    date = RequireDate(CheckDate(nullptr, 2024, 1, 5), "x");
    EXPECT_EQ(date, D("2024-01-05"));
    try {
        RequireDate(CheckDate(EraNamed("平成"), 32, 1, 1), "H32.1.1");
        ADD_FAILURE();
    } catch (const CalendarError& error) {
        EXPECT_EQ(error.message,
                  "'H32.1.1' is not a date: 平成 ended with 平成31年4月30日 (2019-04-30)");
    }
}

// Every day of every era's span, one year either side: the check takes the
// era year exactly when the era holds the date (the eras' days as above).
TEST(DateCheck, EveryDayOfTheEraBoundsSweep) {
    const struct {
        const char* era;
        const char* first;
        const char* last;
    } spans[] = {
        {"明治", "1873-01-01", "1912-07-29"}, {"大正", "1912-07-30", "1926-12-24"},
        {"昭和", "1926-12-25", "1989-01-07"}, {"平成", "1989-01-08", "2019-04-30"},
        {"令和", "2019-05-01", "9999-12-31"},
    };
    for (const auto& span : spans) {
        SCOPED_TRACE(span.era);
        const Era* era = EraNamed(span.era);
        const sys_days first{D(span.first)}, last{D(span.last)};
        const sys_days stop = std::min(last + days{366}, sys_days{D("9999-12-31")});
        for (sys_days day = first - days{366}; day <= stop; day += days{1}) {
            const year_month_day date{day};
            const std::int64_t eraYear = static_cast<int>(date.year()) - era->firstYear + 1;
            const DateCheck check = CheckDate(era, eraYear, static_cast<unsigned>(date.month()),
                                              static_cast<unsigned>(date.day()));
            const bool inEra = day >= first && day <= last;
            ASSERT_EQ(check.problem == DateProblem::kNone, inEra) << IsoDate(date);
            if (inEra) {
                ASSERT_EQ(check.date, date);
            }
            if (eraYear < 1) {
                ASSERT_EQ(check.problem, DateProblem::kEraYearBelowOne);
            }
        }
    }
}

}  // namespace
}  // namespace vesk::japanese
