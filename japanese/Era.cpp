#include "japanese/Era.h"

#include <array>

#include "japanese/CivilDate.h"
#include "japanese/DateCheck.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;

// Each era from its first day by the decrees of the era names; 明治 from the
// day the Gregorian calendar began (明治5年太政官布告第337号: 明治5年12月3日
// became 明治6年1月1日).
constexpr std::array<Era, 5> kEras = {{
    {"明治", "明", 'M', 1868, year{1873} / January / 1},
    {"大正", "大", 'T', 1912, year{1912} / July / 30},
    {"昭和", "昭", 'S', 1926, year{1926} / December / 25},
    {"平成", "平", 'H', 1989, year{1989} / January / 8},
    {"令和", "令", 'R', 2019, year{2019} / May / 1},
}};

// The Japanese date of a Gregorian date known to lie in `era`.
JapaneseDate InEra(const Era& era, year_month_day date) noexcept {
    return {&era, static_cast<int>(date.year()) - era.firstYear + 1,
            static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

}  // namespace

std::span<const Era> Eras() noexcept { return kEras; }

std::optional<JapaneseDate> ToJapanese(year_month_day date) noexcept {
    if (!date.ok() || date < kFirstJapaneseDate || date > kLastDate) return std::nullopt;
    for (auto era = kEras.rbegin(); era != kEras.rend(); ++era) {
        if (date >= era->firstDay) return InEra(*era, date);
    }
    return std::nullopt;  // not reached: 明治 begins on kFirstJapaneseDate
}

year_month_day FromJapanese(const JapaneseDate& date, std::string_view typed) {
    const DateCheck check = CheckDate(date.era, date.year, date.month, date.day);
    if (check.problem == DateProblem::kNone || !typed.empty()) return RequireDate(check, typed);
    std::string written;
    AppendJapaneseDate(written, date);
    return RequireDate(check, written);
}

void AppendEraYear(std::string& out, const Era& era, int year) {
    out += era.name;
    if (year == 1) {
        out += "元";
    } else {
        AppendInteger(out, year);
    }
    out += "年";
}

void AppendJapaneseDate(std::string& out, const JapaneseDate& date) {
    AppendEraYear(out, *date.era, date.year);
    AppendMonthDay(out, date.month, date.day);
}

}  // namespace vesk::japanese
