/*
 * Writes a date range's era years. EraYearsText converts the first and last days and writes one
 * era year, or both joined by the separator when they differ. EraText adds full-width brackets.
 * The month and year helpers pass their first and last days, and JapaneseMonthTitle places the
 * bracketed era between the Western year and the month.
 */
#include "business/EraTitle.h"

#include <optional>

#include "japanese/CivilDate.h"
#include "japanese/Era.h"

namespace vesk::business {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// The eras of the days from `first` through `last`, in brackets.
std::string EraText(year_month_day first, year_month_day last) {
    const std::string years = EraYearsText(first, last, "・"sv);
    // An empty text stays empty, without brackets.
    return years.empty() ? years : "（" + years + "）";
}

}  // namespace

std::string EraYearsText(year_month_day first, year_month_day last, std::string_view separator) {
    const std::optional<japanese::JapaneseDate> from = japanese::ToJapanese(first);
    const std::optional<japanese::JapaneseDate> to = japanese::ToJapanese(last);
    std::string text;
    // Only the last day decides whether any text exists; a first day before 和暦 just drops out.
    if (!to) return text;
    // For May 2019 both days give 令和元年, so it is written once.
    if (from && (from->era != to->era || from->year != to->year)) {
        japanese::AppendEraYear(text, *from->era, from->year);
        text += separator;
    }
    japanese::AppendEraYear(text, *to->era, to->year);
    return text;
}

std::string MonthEraText(year_month month) {
    // A month that is not ok() gets the empty text before its days are built.
    if (!month.ok()) return {};
    return EraText(year_month_day{month / 1}, year_month_day{month / last});
}

std::string YearEraText(year y) {
    if (!y.ok()) return {};
    return EraText(year_month_day{y / January / 1}, year_month_day{y / December / 31});
}

std::string JapaneseMonthTitle(year_month month) {
    std::string title;
    japanese::AppendInteger(title, int{month.year()});
    title += "年"sv;
    title += MonthEraText(month);
    japanese::AppendUnsigned(title, unsigned{month.month()});
    title += "月"sv;
    return title;
}

}  // namespace vesk::business
