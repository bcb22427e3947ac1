#pragma once
// The fiscal year (年度) and its quarters. The government's 年度 runs from
// 4月1日 to 3月31日 (会計法第11条) and is named by the Gregorian year it
// begins in; its 和暦 name is that of the era holding most of its days, as
// the government names them: 令和元年度 for 2019-04-01 to 2020-03-31, though
// its first month was 平成. A company's year may begin in another month; it
// is then named, as companies name it, by the month it ends in: 2025年3月期.

#include <chrono>
#include <optional>
#include <string>

#include "japanese/Era.h"

namespace vesk::business {

struct FiscalYear {
    unsigned startMonth;                                   // [1, 12]: 4 for the government's 年度
    int year;                                              // the Gregorian year it begins in
    unsigned quarter;                                      // [1, 4]
    std::chrono::year_month_day start, end;                // its first and last days
    std::chrono::year_month_day quarterStart, quarterEnd;  // the quarter's
};

// The fiscal year that holds `date`, for a year beginning in `startMonth`.
// Raises japanese::CalendarError when startMonth is outside 1 to 12, or the
// year begins before 0001-01-01 or ends after 9999-12-31.
FiscalYear FiscalYearOf(std::chrono::year_month_day date, unsigned startMonth = 4);

// Whether the fiscal year holding `date` (ok(), in 0001 to 9999) lies
// within 0001-01-01 to 9999-12-31, so that FiscalYearOf answers it. Never raises.
bool FiscalYearInRange(std::chrono::year_month_day date, unsigned startMonth = 4) noexcept;

// The era that names the year and its year in that era: for 年度 the era
// holding most of its days, for a 期 the era of its last day; none when no
// day of the year lies in 和暦, or for 年度 when most of its days lie before
// 和暦 began on 1873-01-01. Never raises.
struct FiscalEraYear {
    const japanese::Era* era;
    int year;  // 1 for 元年
};
std::optional<FiscalEraYear> FiscalEraOf(const FiscalYear& fiscal) noexcept;

// The year's name: "2024年度" for 年度, "2025年3月期" for a 期.
std::string FiscalName(const FiscalYear& fiscal);

// Its 和暦 name: "令和6年度", "令和元年度", "令和7年3月期"; "" when there is
// no 和暦 (FiscalEraOf).
std::string FiscalJapaneseName(const FiscalYear& fiscal);

// "第1四半期".
std::string QuarterName(const FiscalYear& fiscal);

}  // namespace vesk::business
