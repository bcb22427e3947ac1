// The fiscal year and its quarters against the names the government gave
// its 年度 in its budgets and settled accounts (歳入歳出予算・決算), and
// against the quarters as companies report them.

#include <gtest/gtest.h>

#include <string>

#include "business/Fiscal.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"

namespace vesk::business {
namespace {

using namespace std::chrono;
using japanese::IsoDate;

year_month_day D(std::string_view iso) { return japanese::ParseIsoDateText(iso); }

TEST(Fiscal, TheGovernmentsNamesOfItsYears) {
    const struct {
        const char* date;
        int year;
        const char* japanese;
    } rows[] = {
        // an era change inside the year: the era holding most of its days names it
        {"2019-04-10", 2019, "令和元年度"},  // 平成 until 4月30日
        {"2020-03-31", 2019, "令和元年度"},
        {"2019-03-31", 2018, "平成30年度"},
        {"1989-01-20", 1988, "昭和63年度"},  // 平成 from 1月8日: under 3 months
        {"1989-04-01", 1989, "平成元年度"},
        {"1912-04-01", 1912, "大正元年度"},  // 大正 from 7月30日
        {"1913-03-31", 1912, "大正元年度"},
        {"1926-12-25", 1926, "大正15年度"},  // 昭和 from 12月25日
        {"1927-04-01", 1927, "昭和2年度"},
        // no change
        {"2024-05-20", 2024, "令和6年度"},
        {"1873-04-01", 1873, "明治6年度"},  // the first 年度 wholly in 和暦
        {"1873-01-01", 1872, ""},           // 和暦 from 1873-01-01: 90 days of 365
        {"1872-03-31", 1871, ""},           // none of its days in 和暦
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        const FiscalYear fiscal = FiscalYearOf(D(row.date));
        EXPECT_EQ(fiscal.year, row.year);
        EXPECT_EQ(FiscalJapaneseName(fiscal), row.japanese);
        EXPECT_EQ(FiscalName(fiscal), std::to_string(row.year) + "年度");
    }
}

TEST(Fiscal, YearsAndQuartersWithTheirDays) {
    const struct {
        const char* date;
        unsigned startMonth;
        unsigned quarter;
        const char *start, *end, *quarterStart, *quarterEnd, *name, *japanese;
    } rows[] = {
        {"2024-05-20", 4, 1, "2024-04-01", "2025-03-31", "2024-04-01", "2024-06-30", "2024年度",
         "令和6年度"},
        {"2024-04-01", 4, 1, "2024-04-01", "2025-03-31", "2024-04-01", "2024-06-30", "2024年度",
         "令和6年度"},
        {"2024-12-31", 4, 3, "2024-04-01", "2025-03-31", "2024-10-01", "2024-12-31", "2024年度",
         "令和6年度"},
        {"2025-02-28", 4, 4, "2024-04-01", "2025-03-31", "2025-01-01", "2025-03-31", "2024年度",
         "令和6年度"},
        {"2024-03-31", 4, 4, "2023-04-01", "2024-03-31", "2024-01-01", "2024-03-31", "2023年度",
         "令和5年度"},
        // a company's year from another month: named by the month it ends in
        {"2024-05-20", 11, 3, "2023-11-01", "2024-10-31", "2024-05-01", "2024-07-31",
         "2024年10月期", "令和6年10月期"},
        {"2024-10-01", 10, 1, "2024-10-01", "2025-09-30", "2024-10-01", "2024-12-31", "2025年9月期",
         "令和7年9月期"},
        {"2024-02-29", 1, 1, "2024-01-01", "2024-12-31", "2024-01-01", "2024-03-31", "2024年12月期",
         "令和6年12月期"},
        {"2019-04-30", 5, 4, "2018-05-01", "2019-04-30", "2019-02-01", "2019-04-30", "2019年4月期",
         "平成31年4月期"},  // the era of its last day
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.date) + " from month " + std::to_string(row.startMonth));
        const FiscalYear fiscal = FiscalYearOf(D(row.date), row.startMonth);
        EXPECT_EQ(fiscal.quarter, row.quarter);
        EXPECT_EQ(IsoDate(fiscal.start), row.start);
        EXPECT_EQ(IsoDate(fiscal.end), row.end);
        EXPECT_EQ(IsoDate(fiscal.quarterStart), row.quarterStart);
        EXPECT_EQ(IsoDate(fiscal.quarterEnd), row.quarterEnd);
        EXPECT_EQ(FiscalName(fiscal), row.name);
        EXPECT_EQ(FiscalJapaneseName(fiscal), row.japanese);
    }
}

// Every day of four years, for every start month: the day lies in its year
// and quarter, and the quarters cut the year in four runs of three months.
TEST(Fiscal, EveryDayLiesInItsYearAndQuarter) {
    for (unsigned startMonth = 1; startMonth <= 12; ++startMonth) {
        for (sys_days day = sys_days{2023y / 1 / 1}; day <= sys_days{2026y / 12 / 31};
             day += days{1}) {
            const FiscalYear f = FiscalYearOf(year_month_day{day}, startMonth);
            ASSERT_TRUE(sys_days{f.start} <= day && day <= sys_days{f.end}) << IsoDate(day);
            ASSERT_TRUE(sys_days{f.quarterStart} <= day && day <= sys_days{f.quarterEnd});
            ASSERT_EQ(unsigned{f.start.month()}, startMonth);
            ASSERT_EQ(int{f.start.year()}, f.year);
            const auto monthsIn = (year_month{f.quarterStart.year(), f.quarterStart.month()} -
                                   year_month{f.start.year(), f.start.month()})
                                      .count();
            ASSERT_EQ(monthsIn, (f.quarter - 1) * 3);
        }
    }
}

TEST(Fiscal, RefusesYearsPastTheCalendarsEnds) {
    EXPECT_THROW(FiscalYearOf(D("2024-01-01"), 13), japanese::CalendarError);
    EXPECT_THROW(FiscalYearOf(D("2024-01-01"), 0), japanese::CalendarError);
    EXPECT_THROW(FiscalYearOf(D("9999-04-01")), japanese::CalendarError);
    EXPECT_THROW(FiscalYearOf(D("0001-03-31")), japanese::CalendarError);
    EXPECT_FALSE(FiscalYearInRange(D("9999-04-01")));
    EXPECT_FALSE(FiscalYearInRange(D("0001-03-31")));
    EXPECT_TRUE(FiscalYearInRange(D("9999-03-31")));
    EXPECT_TRUE(FiscalYearInRange(D("9999-12-31"), 1));
    EXPECT_TRUE(FiscalYearInRange(D("0001-01-01"), 1));
    EXPECT_EQ(FiscalYearOf(D("9999-03-31")).year, 9998);
}

}  // namespace
}  // namespace vesk::business
