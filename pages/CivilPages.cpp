/*
 * Answers the civil-calendar pages: the 和暦 of a date, the holidays of a year or range, the days
 * between two dates, a date plus a period, business-day counts and steps, and age. Each page reads
 * its fields with PageDate or PageYear, computes through the japanese library, and writes
 * sentences and JSON values into the answer. +FORMAT and --adjust go through the helpers shared
 * from BusinessPages. Holiday lists are written to JSON by hand here, and AppendMonthHolidays
 * reuses that writer for other pages' month values.
 */
#include "pages/CivilPages.h"

#include "japanese/Age.h"
#include "japanese/BusinessDays.h"
#include "japanese/CalendarError.h"
#include "japanese/DateText.h"
#include "japanese/DayCount.h"
#include "japanese/Era.h"
#include "japanese/Holidays.h"
#include "japanese/NumberFields.h"
#include "japanese/Period.h"
#include "japanese/Sentences.h"
#include "pages/BusinessPages.h"
#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;
using Fields = std::span<const std::string_view>;

// A list of holidays as the values give it: [{"date": ISO, "name": ...}, ...],
// with what a 振替休日 or 国民の休日 stands for when `refs`.
void AppendHolidayList(std::string& out, std::span<const japanese::Holiday> holidays,
                       bool refs = false) {
    out += '[';
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        // Each element in one piece: a year has some twenty.
        char text[64];
        // The separator, the date and the opening of the name are assembled in a stack buffer and
        // appended in one step; the name follows separately because its length varies.
        char* p = text;
        if (i != 0) *p++ = ',', *p++ = ' ';
        for (const char c : R"({"date": )"sv) *p++ = c;
        p = WriteIsoDate(p, year_month_day{holidays[i].date});
        for (const char c : R"(, "name": ")"sv) *p++ = c;
        out.append(text, static_cast<std::size_t>(p - text));
        out += holidays[i].name;  // the law's names need no escapes
        out += '"';
        if (refs) {
            // The members after "name", which JsonMembers separates from it.
            std::string more;
            JsonMembers members(more);
            AddHolidayRefValues(members, holidays[i]);
            // AddHolidayRefValues adds nothing for ordinary holidays, so ", " is written only when
            // a reference follows.
            if (!more.empty()) (out += ", "sv) += more;
        }
        out += '}';
    }
    out += ']';
}

// holidays --ics, --csv: the list as a file, in the answer's texts.
void ExportHolidays(PageAnswer& answer, const PageOptions& options,
                    std::span<const japanese::Holiday> holidays) {
    // Holidays become named days for the shared exporter. Its return value is ignored because
    // HolidaysPage calls this only with an export set.
    std::vector<formats::NamedDay> days;
    days.reserve(holidays.size());
    for (const japanese::Holiday& h : holidays) days.push_back({year_month_day{h.date}, h.name});
    AddExportTexts(answer, options, days, "holidays");
}

}  // namespace

void EraPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const std::optional<japanese::JapaneseDate> japanese = japanese::ToJapanese(date);
    // ToJapanese gives nothing before the Gregorian adoption, and that is an error here rather
    // than an empty answer.
    if (!japanese) {
        throw japanese::CalendarError{
            TrFormat("%s has no 和暦 date: Japan took up the Gregorian calendar on 1873-01-01 "
                     "(明治6年1月1日)",
                     {QuotedText(f[0])})};
    }
    if (!AddFormattedText(answer, options, date)) {
        japanese::AppendJapaneseDateWithWeekday(answer.AddText(), *japanese);
        japanese::AppendDateWithWeekday(answer.AddText(), date);
    }
    answer.Values()
        .Date("date", date)
        .String("era", japanese->era->name)
        .Integer("eraYear", japanese->year)
        .Integer("month", japanese->month)
        .Integer("day", japanese->day);
}

void HolidaysPage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    // between owns a range's holidays and lives for the whole function, because holidays views it.
    std::vector<japanese::Holiday> between;
    std::span<const japanese::Holiday> holidays;
    year_month_day from, to;
    if (count == 1) {
        const int year = PageYear(f[0]);
        // For a year, from and to become its first and last day and are used only in the sentence
        // for an empty list.
        holidays = japanese::HolidaysOfYear(year);
        from = std::chrono::year{year} / January / 1;
        to = std::chrono::year{year} / December / 31;
    } else {
        from = PageDate(f[0], options);
        to = PageDate(f[1], options);
        between = japanese::HolidaysBetween(from, to);
        holidays = between;
        // The swap comes after HolidaysBetween, which gets the dates as given, and only orders the
        // two dates in the empty-list sentence, so "2024-12-31 2024-01-01" reads from January 1.
        if (to < from) std::swap(from, to);
    }
    // An export answers with the file alone: no sentences and no values.
    if (options.dayExport != PageOptions::DayExport::None)
        return ExportHolidays(answer, options, holidays);
    for (const japanese::Holiday& holiday : holidays)
        japanese::AppendHolidayText(answer.AddText(), holiday);
    if (holidays.empty()) {
        std::string& text = answer.AddText();
        japanese::AppendDate(text, from);
        text += "から"sv;
        japanese::AppendDate(text, to);
        text += "までに祝日はありません。"sv;
    }
    // Values are written even for an empty list, giving "holidays": [].
    JsonMembers values = answer.Values();
    AppendHolidayList(values.Raw("holidays"), holidays, true);
}

void DaysPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day from = PageDate(f[0], options), to = PageDate(f[1], options);
    // options.inclusive goes to both the count and the sentence, so the sentence describes the
    // count it shows.
    const japanese::DayCount days = japanese::CountDays(from, to, options.inclusive);
    japanese::AppendDayCountSentence(answer.AddText(), from, to, days, options.inclusive);
    japanese::AppendWeeksSentence(answer.AddText(), days);
    japanese::AppendSpanSentence(answer.AddText(), days);
    answer.Values()
        .Integer("days", days.days)
        .Integer("weeks", days.weeks)
        .Integer("weekDays", days.weekDays)
        .Integer("years", days.years)
        .Integer("months", days.months)
        .Integer("dayRest", days.dayRest);
}

void AddPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const japanese::Period period = japanese::ParsePeriod(f[1]);
    const year_month_day result = japanese::AddPeriod(date, period);
    // The sentence names the unadjusted result and shows the move as a line of its own; +FORMAT
    // and the values use the adjusted date.
    const year_month_day adjusted = AdjustedDate(result, options);
    if (!AddFormattedText(answer, options, adjusted)) {
        japanese::AppendAddSentence(answer.AddText(), date, period, result);
        AddAdjustedText(answer, options, result, adjusted);
    }
    answer.Values().Date("date", adjusted);
}

void WorkdaysPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day from = PageDate(f[0], options), to = PageDate(f[1], options);
    const std::int64_t days = japanese::CountBusinessDays(BusinessRulesOf(options), from, to);
    japanese::AppendBusinessDayCountSentence(answer.AddText(), from, to, days);
    answer.Values().Integer("workdays", days);
}

void WorkdayPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const std::int64_t n = japanese::ParseBusinessDayCount(f[1]);
    // --adjust is not applied to this result; the options' rules only decide which days count.
    const year_month_day result = japanese::NthBusinessDay(BusinessRulesOf(options), date, n);
    if (!AddFormattedText(answer, options, result))
        japanese::AppendNthBusinessDaySentence(answer.AddText(), date, n, result);
    answer.Values().Date("date", result);
}

void AgePage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    // --reach hands the whole page to ReachPage before any field is read, and ReachPage refuses an
    // ON field.
    if (options.reach) return ReachPage(f, count, options, answer);
    const year_month_day birth = PageDate(f[0], options);
    const year_month_day on =
        count == 2 ? PageDate(f[1], options) : year_month_day{options.today()};
    const japanese::Age age = japanese::AgeOn(birth, on);
    japanese::AppendAgeSentence(answer.AddText(), birth, on, age);
    answer.Values().Integer("age", age.age).Integer("kazoe", age.kazoe);
}

void AppendMonthHolidays(JsonMembers& values, year_month_day date) {
    const year_month month = date.year() / date.month();
    AppendHolidayList(values.Raw("holidays"), japanese::HolidaysOfMonth(month));
    // Only the first and last day of the month are checked, so a month whose start or end falls
    // outside the known range reports false as a whole.
    const bool known = japanese::HolidaysKnownOn(month / 1) &&
                       japanese::HolidaysKnownOn(year_month_day{month / last});
    values.Raw("holidaysKnown") += known ? "true" : "false";
}

}  // namespace vesk::cli
