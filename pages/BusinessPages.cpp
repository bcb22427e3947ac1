#include "pages/BusinessPages.h"

#include <charconv>
#include <optional>
#include <string>

#include "almanac/Almanac.h"
#include "business/Adjust.h"
#include "business/DayCard.h"
#include "business/Fiscal.h"
#include "business/MonthEnd.h"
#include "business/SchoolGrade.h"
#include "formats/DateFormat.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/Sentences.h"
#include "pages/EverydayPages.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;
using Fields = std::span<const std::string_view>;

// A whole number of months: an optional sign and up to six digits.
std::int64_t MonthCount(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || digits.size() > 7 || error != std::errc() ||
        end != digits.data() + digits.size()) {
        throw japanese::CalendarError{
            TrFormat("'%s' is not a whole number of months", {BoundedText(text)})};
    }
    return value;
}

// "1ヶ月後の", "2ヶ月前の" or "" for 0.
void AppendMonthsAway(std::string& out, std::int64_t months) {
    if (months == 0) return;
    japanese::AppendInteger(out, months < 0 ? -months : months);
    out += months < 0 ? "ヶ月前の"sv : "ヶ月後の"sv;
}

void AppendBool(std::string& out, bool value) { out += value ? "true"sv : "false"sv; }

// The day card's lines, each "label　value".
void AddCardTexts(PageAnswer& answer, const business::DayCard& card) {
    std::string* text = &answer.AddText();
    *text += "西暦　"sv;
    japanese::AppendDateWithWeekday(*text, card.date);
    text = &answer.AddText();
    *text += "和暦　"sv;
    if (card.japanese) {
        japanese::AppendJapaneseDateWithWeekday(*text, *card.japanese);
    } else {
        *text += "なし（1873年1月1日より前）"sv;
    }
    text = &answer.AddText();
    *text += "祝日　"sv;
    if (card.holiday) {
        japanese::AppendHolidayCardText(*text, *card.holiday);
    } else {
        *text += "なし"sv;
    }
    text = &answer.AddText();
    *text += "営業日　"sv;
    *text += !card.businessDay   ? "不明（1948年から2099年まで）"sv
             : *card.businessDay ? "はい"sv
                                 : "いいえ"sv;
    text = &answer.AddText();
    *text += "ISO週　"sv;
    *text += business::IsoWeekText(card);
    text = &answer.AddText();
    *text += "通日　"sv;
    japanese::AppendUnsigned(*text, card.dayOfYear);
    *text += "日目"sv;
}

// The almanac's part of the card: the 六曜 within the almanac's dates, the
// 干支 of the year and of the day on every date.
struct CardAlmanac {
    std::optional<std::string_view> rokuyo;  // 1873-01-01 to 2100-12-31 only
    std::string_view yearKanshi, dayKanshi;
};

CardAlmanac CardAlmanacOf(year_month_day date) {
    CardAlmanac out;
    if (date >= almanac::kFirstAlmanacDate && date <= almanac::kLastAlmanacDate)
        out.rokuyo = almanac::RokuyoName(almanac::RokuyoIndex(almanac::LunarDateOf(date)));
    out.yearKanshi = almanac::KanshiName(almanac::YearKanshi(static_cast<int>(date.year())));
    out.dayKanshi = almanac::KanshiName(almanac::DayKanshi(date));
    return out;
}

void AddCardAlmanacTexts(PageAnswer& answer, const CardAlmanac& card) {
    std::string* text = &answer.AddText();
    *text += "六曜　"sv;
    *text += card.rokuyo ? *card.rokuyo : "不明（1873年から2100年まで）"sv;
    text = &answer.AddText();
    *text += "干支　"sv;
    *text += card.yearKanshi;
    *text += "年　"sv;
    *text += card.dayKanshi;
    *text += "日"sv;
}

void AddCardAlmanacValues(JsonMembers& values, const CardAlmanac& card) {
    if (card.rokuyo) {
        values.String("rokuyo", *card.rokuyo);
    } else {
        values.Null("rokuyo");
    }
    std::string& kanshi = values.Raw("kanshi");
    kanshi += '{';
    JsonMembers(kanshi).String("year", card.yearKanshi).String("day", card.dayKanshi);
    kanshi += '}';
}

void AddCardValues(PageAnswer& answer, const business::DayCard& card,
                   const std::optional<business::FiscalYear>& fiscal) {
    JsonMembers values = answer.Values();
    values.Date("date", card.date);
    if (card.japanese) {
        values.String("era", card.japanese->era->name).Integer("eraYear", card.japanese->year);
    } else {
        values.Null("era").Null("eraYear");
    }
    values.Integer("weekday", card.weekday.c_encoding());
    if (card.holiday) {
        values.String("holiday", card.holiday->name);
        AddHolidayRefValues(values, *card.holiday);
    } else {
        values.Null("holiday");
    }
    if (card.businessDay) {
        AppendBool(values.Raw("businessDay"), *card.businessDay);
    } else {
        values.Null("businessDay");
    }
    values.String("isoWeek", business::IsoWeekText(card)).Integer("dayOfYear", card.dayOfYear);
    if (fiscal) {
        AddFiscalCardValues(values, *fiscal);
    } else {
        values.Null("fiscal");
    }
    AddCardAlmanacValues(values, CardAlmanacOf(card.date));
}

}  // namespace

void AddHolidayRefValues(JsonMembers& values, const japanese::Holiday& holiday) {
    const auto appendRef = [](std::string& out, const japanese::HolidayRef& ref) {
        out += '{';
        JsonMembers(out).Date("date", year_month_day{ref.date}).String("name", ref.name);
        out += '}';
    };
    if (!holiday.substituteFor.name.empty()) {
        appendRef(values.Raw("substituteFor"), holiday.substituteFor);
    } else if (!holiday.before.name.empty()) {
        std::string& between = values.Raw("between");
        between += '[';
        appendRef(between, holiday.before);
        between += ", "sv;
        appendRef(between, holiday.after);
        between += ']';
    }
}

japanese::BusinessRules BusinessRulesOf(const PageOptions& options) {
    japanese::BusinessRules rules;
    rules.weekend = options.weekend;
    rules.yearEnd = options.yearEnd;
    rules.closed = options.closed;
    japanese::SortClosedDays(rules.closed);
    return rules;
}

year_month_day AdjustedDate(year_month_day date, const PageOptions& options) {
    if (options.adjust == business::Adjust::None) return date;
    return business::AdjustDate(BusinessRulesOf(options), date, options.adjust);
}

bool AddFormattedText(PageAnswer& answer, const PageOptions& options, year_month_day date) {
    if (!options.format) return false;
    std::string formatted;
    formats::AppendFormattedDate(formatted, *options.format, date,
                                 formats::LocaleTable(options.timeLocale));
    answer.AddUncheckedText() += formatted;
    return true;
}

void AddAdjustedText(PageAnswer& answer, const PageOptions& options, year_month_day date,
                     year_month_day adjusted) {
    if (adjusted == date) return;
    std::string& text = answer.AddText();
    japanese::AppendDateWithWeekday(text, date);
    text += "は営業日でないため"sv;
    text += options.adjust == business::Adjust::Previous ? "前営業日の"sv : "翌営業日の"sv;
    japanese::AppendDateWithWeekday(text, adjusted);
    text += "とします。"sv;
}

bool AddExportTexts(PageAnswer& answer, const PageOptions& options,
                    std::span<const formats::NamedDay> days, std::string_view kind) {
    if (options.dayExport == PageOptions::DayExport::None) return false;
    std::string file;
    if (options.dayExport == PageOptions::DayExport::ICalendar) {
        formats::AppendICalendar(file, days, kind,
                                 formats::ICalendarStamp(year_month_day{options.today()}));
    } else {
        formats::AppendCsv(file, days);
    }
    // One text a line, "\r" kept: printed with "\n" after each, the lines end in CRLF.
    for (std::size_t start = 0; start < file.size();) {
        const std::size_t end = file.find('\n', start);
        answer.AddText() += std::string_view(file).substr(start, end - start);
        start = end + 1;
    }
    return true;
}

void MonthendPage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const std::int64_t months = count == 2 ? MonthCount(f[1]) : 0;
    const year_month_day end = business::MonthEnd(date, months);
    const year_month_day result = AdjustedDate(end, options);
    if (!AddFormattedText(answer, options, result)) {
        std::string& text = answer.AddText();
        japanese::AppendDate(text, date);
        text += "の"sv;
        AppendMonthsAway(text, months);
        text += "月末は"sv;
        japanese::AppendDateWithWeekday(text, end);
        text += "です。"sv;
        AddAdjustedText(answer, options, end, result);
    }
    answer.Values().Date("date", result);
}

void DuePage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const business::DueDates due = business::DueDatesOf(date, business::ParseDueRule(f[1]));
    const year_month_day result = AdjustedDate(due.payment, options);
    if (!AddFormattedText(answer, options, result)) {
        std::string& text = answer.AddText();
        japanese::AppendDate(text, date);
        text += "の取引は"sv;
        japanese::AppendDateWithWeekday(text, due.closing);
        text += "締め、"sv;
        japanese::AppendDateWithWeekday(text, due.payment);
        text += "払いです。"sv;
        AddAdjustedText(answer, options, due.payment, result);
    }
    answer.Values().Date("closing", due.closing).Date("date", result);
}

void GradePage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    const year_month_day birth = PageDate(f[0], options);
    const year_month_day on =
        count == 2 ? PageDate(f[1], options) : year_month_day{options.today()};
    const business::SchoolGrade grade = business::GradeOn(birth, on);
    std::string* text = &answer.AddText();
    japanese::AppendDate(*text, birth);
    *text += "生まれの人は"sv;
    japanese::AppendDate(*text, on);
    *text += "に"sv;
    *text += business::GradeText(grade);
    *text += "です。"sv;
    text = &answer.AddText();
    if (grade.earlyBorn) *text += "早生まれで、"sv;
    *text += "小学校入学は"sv;
    japanese::AppendDate(*text, grade.entered);
    *text += "です。"sv;
    JsonMembers values = answer.Values();
    values.String("stage", business::StageName(grade.stage));
    if (grade.stage == business::SchoolStage::Preschool) {
        values.Null("year");
    } else {
        values.Integer("year", grade.year);
    }
    AppendBool(values.Raw("earlyBorn"), grade.earlyBorn);
    values.Date("entered", grade.entered);
}

void DayPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const business::DayCard card = business::DayCardOf(date, BusinessRulesOf(options));
    // The years at the calendar's ends have no fiscal year within it.
    std::optional<business::FiscalYear> fiscal;
    if (business::FiscalYearInRange(date, options.fiscalStart))
        fiscal = business::FiscalYearOf(date, options.fiscalStart);
    if (!AddFormattedText(answer, options, date)) {
        AddCardTexts(answer, card);
        if (fiscal) AddFiscalCardTexts(answer, *fiscal);
        AddCardAlmanacTexts(answer, CardAlmanacOf(date));
    }
    AddCardValues(answer, card, fiscal);
}

void ReachPage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    if (count != 1) throw UsageError{Tr("age --reach takes 1 field (the birthday), not 2")};
    const year_month_day birth = PageDate(f[0], options);
    const year_month_day reached = business::ReachDate(birth, *options.reach);
    if (!AddFormattedText(answer, options, reached)) {
        std::string& text = answer.AddText();
        japanese::AppendDate(text, birth);
        text += "生まれの人が満"sv;
        japanese::AppendInteger(text, *options.reach);
        text += "歳に達するのは"sv;
        japanese::AppendDateWithWeekday(text, reached);
        text += "です。"sv;
    }
    answer.Values().Date("date", reached);
}

}  // namespace vesk::cli
