/*
 * Checks a typed year, month and day in a fixed order and records the first rule broken, with the
 * figures a message needs: the month's length, or the nearest valid date. A date that exists in an
 * era is then held against that era's first day and the next era's first day, both found by
 * address in Eras(). DescribeDateProblem turns a check into one translated line. RequireDate puts
 * NotADate's opening in front of that line and throws it.
 */
#include "japanese/DateCheck.h"

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;

std::string Integer(std::int64_t value) {
    std::string text;
    AppendInteger(text, value);
    return text;
}

// "令和6年1月5日" for a date of the 和暦's range.
std::string JapaneseText(year_month_day date) {
    std::string text;
    if (const auto japanese = ToJapanese(date)) AppendJapaneseDate(text, *japanese);
    return text;
}

// "平成31年4月30日 (2019-04-30)": a date of the 和暦's range in both calendars.
std::string Both(year_month_day date) {
    std::string text = JapaneseText(date);
    text += " (";
    AppendIsoDate(text, date);
    text += ')';
    return text;
}

// The checks an era adds once the date exists: its first and last day.
DateCheck CheckEraBounds(DateCheck check) noexcept {
    // era must point into Eras(), since the next era is found as &era + 1 and the first and last
    // eras are told apart by address.
    const Era& era = *check.era;
    if (check.date < era.firstDay) {
        const bool first = &era == &Eras().front();
        check.problem = first ? DateProblem::kBeforeJapaneseCalendar : DateProblem::kBeforeEra;
        check.date = era.firstDay;
    } else if (&era != &Eras().back() && check.date >= (&era + 1)->firstDay) {
        check.problem = DateProblem::kAfterEra;
        check.date = year_month_day{sys_days{(&era + 1)->firstDay} - days{1}};
    }
    return check;
}

}  // namespace

DateCheck CheckDate(const Era* era, std::int64_t year, unsigned month, unsigned day) noexcept {
    DateCheck check{DateProblem::kNone, era, year, month, day};
    // |year| < 2^33 (an int, or 32 bits unsigned): no overflow in 64 bits.
    check.gregorianYear = era == nullptr ? year : era->firstYear + year - 1;
    // A Gregorian year is refused here; an era year whose Gregorian year passes 9999 gets through
    // and becomes kPastLastDate below.
    if (era == nullptr && (year < 1 || year > 9999)) {
        check.problem = DateProblem::kYearOutOfRange;
    } else if (year < 1) {
        check.problem = DateProblem::kEraYearBelowOne;
    } else if (month < 1 || month > 12) {
        check.problem = DateProblem::kNoSuchMonth;
    } else if (day < 1) {
        check.problem = DateProblem::kDayZero;
    } else if (check.gregorianYear > 9999) {
        check.problem = DateProblem::kPastLastDate;
        check.date = kLastDate;
    } else {
        // [1, 9999], [1, 12], [1, 31] or past the month anyway: chrono's day
        // keeps only [0, 255].
        const std::chrono::year y{static_cast<int>(check.gregorianYear)};
        check.date = year_month_day{y, std::chrono::month{month}, std::chrono::day{day}};
        // The explicit day > 31 test is needed because day 257 would be stored as 1 and pass ok().
        if (day > 31 || !check.date.ok()) {
            check.problem = DateProblem::kShortMonth;
            // year_month_day_last counts leap years: February 2024 gives 29.
            check.monthDays = static_cast<unsigned>(
                year_month_day_last{y, month_day_last{std::chrono::month{month}}}.day());
        } else if (era != nullptr) {
            // The era bounds are checked only for a date that exists.
            return CheckEraBounds(check);
        }
    }
    return check;
}

std::string DescribeDateProblem(const DateCheck& check) {
    switch (check.problem) {
        case DateProblem::kNone:
            return {};
        case DateProblem::kYearOutOfRange:
            return Tr("years run from 1 to 9999");
        case DateProblem::kEraYearBelowOne:
            return Tr("era years start at 1 (元年)");
        case DateProblem::kNoSuchMonth:
            return TrFormat("there is no month %s", {Integer(check.month)});
        case DateProblem::kDayZero:
            return Tr("there is no day 0");
        case DateProblem::kPastLastDate:
            return TrFormat("dates run to 9999-12-31 (%s)", {JapaneseText(check.date)});
        case DateProblem::kShortMonth: {
            const std::string_view name = EnglishMonthName(std::chrono::month{check.month});
            const std::string days = Integer(check.monthDays), number = Integer(check.month);
            if (check.era == nullptr) {
                // "February 2023 has 28 days"; the fourth, the month's number, for
                // the translations that write the month as a number.
                return TrFormat("%1$s %2$s has %3$s days",
                                {name, Integer(check.year), days, number});
            }
            const std::string eraYear = std::string(check.era->name) + Integer(check.year) + "年";
            // "February of 令和5年 (2023) has 28 days", the fifth as above.
            return TrFormat("%1$s of %2$s (%3$s) has %4$s days",
                            {name, eraYear, Integer(check.gregorianYear), days, number});
        }
        case DateProblem::kBeforeJapaneseCalendar:
            return TrFormat("和暦 dates begin on %s, when Japan took up the Gregorian calendar",
                            {Both(check.date)});
        case DateProblem::kBeforeEra:
            return TrFormat("%1$s began on %2$s", {check.era->name, Both(check.date)});
        case DateProblem::kAfterEra:
            return TrFormat("%1$s ended with %2$s", {check.era->name, Both(check.date)});
    }
    // Reached only for a value outside the enumerators.
    return {};
}

year_month_day RequireDate(const DateCheck& check, std::string_view typed) {
    if (check.problem == DateProblem::kNone) return check.date;
    std::string message = NotADate(typed);
    // The separator is translated as well, so the line reads "'typed' is not a date: reason" in
    // the messages' language.
    message += Tr(": ");
    message += DescribeDateProblem(check);
    throw CalendarError{std::move(message)};
}

}  // namespace vesk::japanese
