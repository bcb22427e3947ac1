#include "business/Fiscal.h"

#include <algorithm>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "userlocale/Translation.h"

namespace vesk::business {

using namespace std::chrono;
using namespace std::string_view_literals;

namespace {

// The first day of the month `months` months after `first`'s (a first day).
year_month_day MonthsLater(year_month_day first, int months) {
    const year_month ym = year_month{first.year(), first.month()} + std::chrono::months{months};
    return ym / 1d;
}

year_month_day LastDayBefore(year_month_day first) {
    return year_month_day{sys_days{first} - days{1}};
}

// The days that the eras' span [from, until) shares with [start, end].
long SharedDays(year_month_day start, year_month_day end, sys_days from, sys_days until) {
    const sys_days first = std::max(sys_days{start}, from);
    const sys_days past = std::min(sys_days{end} + days{1}, until);
    return past > first ? (past - first).count() : 0;
}

bool IsNendo(const FiscalYear& fiscal) { return fiscal.startMonth == 4; }

}  // namespace

bool FiscalYearInRange(year_month_day date, unsigned startMonth) noexcept {
    const unsigned month{date.month()};
    const int y{date.year()};
    // It begins in the year before for the months before startMonth, and
    // ends in the year after unless it begins in January.
    if (month < startMonth) return y > 1;
    return startMonth == 1 || y < 9999;
}

FiscalYear FiscalYearOf(year_month_day date, unsigned startMonth) {
    if (startMonth < 1 || startMonth > 12) {
        throw japanese::CalendarError{
            TrFormat("the fiscal year begins in a month from 1 to 12, not %s",
                     {std::to_string(startMonth)})};
    }
    japanese::RequireDateRange(date);
    const unsigned month{date.month()};
    // The year began this calendar year when its month has come, else the last.
    const int begins = int{date.year()} - (month < startMonth ? 1 : 0);
    FiscalYear fiscal{startMonth, begins, 0, {}, {}, {}, {}};
    fiscal.start = year{begins} / std::chrono::month{startMonth} / 1d;
    fiscal.end = LastDayBefore(MonthsLater(fiscal.start, 12));
    japanese::RequireDateRange(fiscal.start);
    japanese::RequireDateRange(fiscal.end);
    const int monthsIn = static_cast<int>((month + 12 - startMonth) % 12);  // [0, 11]
    fiscal.quarter = static_cast<unsigned>(monthsIn / 3 + 1);
    fiscal.quarterStart = MonthsLater(fiscal.start, monthsIn / 3 * 3);
    fiscal.quarterEnd = LastDayBefore(MonthsLater(fiscal.quarterStart, 3));
    return fiscal;
}

std::optional<FiscalEraYear> FiscalEraOf(const FiscalYear& fiscal) noexcept {
    const std::span<const japanese::Era> eras = japanese::Eras();
    if (!IsNendo(fiscal)) {
        const std::optional<japanese::JapaneseDate> last = japanese::ToJapanese(fiscal.end);
        if (!last) return std::nullopt;
        return FiscalEraYear{last->era, last->year};
    }
    // The days before 和暦 began count as no era's: they may hold the most.
    const japanese::Era* most = nullptr;
    long mostDays = SharedDays(fiscal.start, fiscal.end, sys_days{year{1} / January / 1},
                               sys_days{eras.front().firstDay});
    for (std::size_t i = 0; i < eras.size(); ++i) {
        const sys_days until = i + 1 < eras.size() ? sys_days{eras[i + 1].firstDay}
                                                   : sys_days{year{9999} / December / 31} + days{1};
        const long shared = SharedDays(fiscal.start, fiscal.end, eras[i].firstDay, until);
        if (shared > mostDays) {
            most = &eras[i];
            mostDays = shared;
        }
    }
    if (most == nullptr) return std::nullopt;
    // The era holds most of the year, so it began by the year's first half:
    // in the calendar year the 年度 begins in, or before it.
    return FiscalEraYear{most, fiscal.year - most->firstYear + 1};
}

std::string FiscalName(const FiscalYear& fiscal) {
    std::string name;
    if (IsNendo(fiscal)) {
        japanese::AppendInteger(name, fiscal.year);
        name += "年度"sv;
    } else {
        japanese::AppendInteger(name, int{fiscal.end.year()});
        name += "年"sv;
        japanese::AppendUnsigned(name, unsigned{fiscal.end.month()});
        name += "月期"sv;
    }
    return name;
}

std::string FiscalJapaneseName(const FiscalYear& fiscal) {
    const std::optional<FiscalEraYear> era = FiscalEraOf(fiscal);
    std::string name;
    if (!era) return name;
    japanese::AppendEraYear(name, *era->era, era->year);  // "令和6年"
    if (IsNendo(fiscal)) {
        name += "度"sv;  // 令和6年度
    } else {
        japanese::AppendUnsigned(name, unsigned{fiscal.end.month()});
        name += "月期"sv;  // 令和6年10月期
    }
    return name;
}

std::string QuarterName(const FiscalYear& fiscal) {
    std::string name = "第";
    japanese::AppendUnsigned(name, fiscal.quarter);
    name += "四半期"sv;
    return name;
}

}  // namespace vesk::business
