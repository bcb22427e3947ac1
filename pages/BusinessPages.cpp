/*
 * Answers the business-date pages: month end, payment due dates, school grade, the whole card of a
 * day, and the day one reaches an age. It also holds helpers that other pages share. Each page
 * reads its fields into dates, computes its result through the business and japanese libraries,
 * then adds either one line written by +FORMAT (AddFormattedText) or its Japanese sentences, and
 * always fills the answer's JSON values. When --adjust moves a result, the values carry the moved
 * date, while the sentence names the computed date and AddAdjustedText adds the move as a line of
 * its own. Pages that answer a list of days can emit an iCalendar or CSV file instead, its lines
 * becoming the answer's texts.
 */
#include "pages/BusinessPages.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "business/Adjust.h"
#include "business/DayCard.h"
#include "business/Fiscal.h"
#include "business/MonthEnd.h"
#include "business/SchoolGrade.h"
#include "formats/DateExport.h"
#include "formats/DateFormat.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/Sentences.h"
#include "japanese/WidthFold.h"
#include "pages/EverydayPages.h"
#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;
using Fields = std::span<const std::string_view>;

// A whole number of months: an optional sign and up to six digits, ASCII or
// full-width ("-１").
std::int64_t MonthCount(std::string_view text) {
    // Full-width characters are folded first so that "-１" parses as -1; the error still quotes the
    // text as it was typed.
    std::string folded;
    japanese::AppendFolded(folded, text);
    std::string_view digits = folded;
    // std::from_chars accepts a leading '-' but not '+', so a '+' is dropped by hand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Seven characters leave room for '-' and six digits. A leftover character such as the "ヶ" of
    // "3ヶ月" leaves end short of the text's end and is refused, as is the empty text.
    if (digits.empty() || digits.size() > 7 || error != std::errc() ||
        end != digits.data() + digits.size()) {
        throw japanese::CalendarError{
            TrFormat("%s is not a whole number of months", {QuotedText(text)})};
    }
    return value;
}

// "1ヶ月後の", "2ヶ月前の" or "" for 0.
void AppendMonthsAway(std::string& out, std::int64_t months) {
    if (months == 0) return;
    // The magnitude is written and the sign becomes the word: -2 gives "2ヶ月前の" and 3 gives
    // "3ヶ月後の". MonthCount's length limit keeps the negation far from overflow.
    japanese::AppendInteger(out, months < 0 ? -months : months);
    out += months < 0 ? "ヶ月前の"sv : "ヶ月後の"sv;
}

// Writes a bare JSON literal, for use through a Raw member.
void AppendBool(std::string& out, bool value) { out += value ? "true"sv : "false"sv; }

// A holiday or business day outside the days whose holidays are known.
constexpr std::string_view kUnknownHolidays = "不明（1948年7月20日から2099年12月31日まで）";

// The day card's lines, each "label　value".
void AddCardTexts(PageAnswer& answer, const business::DayCard& card) {
    // AddText returns a reference to a new text; a pointer is used so it can be re-aimed at each
    // new line, which a reference cannot be.
    std::string* text = &answer.AddText();
    *text += "西暦　"sv;
    japanese::AppendDateWithWeekday(*text, card.date);
    text = &answer.AddText();
    *text += "和暦　"sv;
    // Before 1873-01-01 there is no 和暦 date, and the line stays with a note rather than being
    // dropped.
    if (card.japanese) {
        japanese::AppendJapaneseDateWithWeekday(*text, *card.japanese);
    } else {
        *text += "なし（1873年1月1日より前）"sv;
    }
    text = &answer.AddText();
    *text += "祝日　"sv;
    // holidayKnown is tested before holiday so that a day outside the known range never reads as
    // "なし".
    if (!card.holidayKnown) {
        *text += kUnknownHolidays;
    } else if (card.holiday) {
        japanese::AppendHolidayCardText(*text, *card.holiday);
    } else {
        *text += "なし"sv;
    }
    // businessDay is an optional bool: empty means the holidays are unknown, so the outer
    // conditional picks the unknown note first and the inner one picks はい or いいえ.
    text = &answer.AddText();
    *text += "営業日　"sv;
    *text += !card.businessDay ? kUnknownHolidays : *card.businessDay ? "はい"sv : "いいえ"sv;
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
    // The 六曜 needs the lunar date and is computed only within the almanac's range; both 干支 come
    // from the year number and the date and are filled for any date.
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
    // A nested object: Raw gives the member's value string, a second JsonMembers writes into it,
    // and the braces are added by hand, giving {"year": …, "day": …}.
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
        // era and eraYear are either both set or both null.
        values.String("era", card.japanese->era->name).Integer("eraYear", card.japanese->year);
    } else {
        values.Null("era").Null("eraYear");
    }
    // c_encoding numbers Sunday 0 through Saturday 6.
    values.Integer("weekday", card.weekday.c_encoding());
    if (card.holiday) {
        values.String("holiday", card.holiday->name);
        AddHolidayRefValues(values, *card.holiday);
    } else {
        values.Null("holiday");
    }
    // holidayKnown is always written, and businessDay is null rather than false when holidays are
    // unknown, so a script can tell the two cases apart.
    AppendBool(values.Raw("holidayKnown"), card.holidayKnown);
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
    // The almanac part is computed again from the card's date here; DayPage computes it separately
    // for the texts.
    AddCardAlmanacValues(values, CardAlmanacOf(card.date));
}

}  // namespace

void AddHolidayRefValues(JsonMembers& values, const japanese::Holiday& holiday) {
    const auto appendRef = [](std::string& out, const japanese::HolidayRef& ref) {
        out += '{';
        JsonMembers(out).Date("date", year_month_day{ref.date}).String("name", ref.name);
        out += '}';
    };
    // An empty name marks an absent reference. substituteFor is tried first, then before; after is
    // written only together with before.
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
    // rules.closed is a copy of the options' closed days, so sorting it leaves the options as
    // given.
    japanese::SortClosedDays(rules.closed);
    return rules;
}

year_month_day AdjustedDate(year_month_day date, const PageOptions& options) {
    // Without --adjust no rules are built, so the closed days are neither copied nor sorted.
    if (options.adjust == business::Adjust::None) return date;
    return business::AdjustDate(BusinessRulesOf(options), date, options.adjust);
}

bool AddFormattedText(PageAnswer& answer, const PageOptions& options, year_month_day date) {
    if (!options.format) return false;
    // The date is formatted into a local string first, so a throw from the formatter leaves no
    // text in the answer.
    std::string formatted;
    formats::AppendFormattedDate(formatted, *options.format, date,
                                 formats::LocaleTable(options.timeLocale));
    answer.AddUncheckedText() += formatted;
    return true;
}

void AddAdjustedText(PageAnswer& answer, const PageOptions& options, year_month_day date,
                     year_month_day adjusted) {
    // This also covers --adjust being off, since AdjustedDate then returns the date unchanged.
    if (adjusted == date) return;
    std::string& text = answer.AddText();
    japanese::AppendDateWithWeekday(text, date);
    text += "は営業日でないため"sv;
    // Any adjustment other than Previous is worded as the next business day.
    text += options.adjust == business::Adjust::Previous ? "前営業日の"sv : "翌営業日の"sv;
    japanese::AppendDateWithWeekday(text, adjusted);
    text += "とします。"sv;
}

namespace {

// A file's lines as the answer's texts, "\r" kept: printed with "\n" after
// each, the lines end in CRLF.
void AddFileTexts(PageAnswer& answer, std::string_view file) {
    // Each "\n"-ended line becomes one text without its "\n": "A\r\nB\r\n" gives "A\r" and "B\r".
    for (std::size_t start = 0; start < file.size();) {
        const std::size_t end = file.find('\n', start);
        answer.AddText() += file.substr(start, end - start);
        start = end + 1;
    }
}

}  // namespace

bool AddExportTexts(PageAnswer& answer, const PageOptions& options,
                    std::span<const formats::NamedDay> days, std::string_view kind) {
    if (options.dayExport == PageOptions::DayExport::None) return false;
    std::string file;
    // Any export other than ICalendar writes the CSV. The iCalendar stamp comes from the options'
    // today.
    if (options.dayExport == PageOptions::DayExport::ICalendar) {
        formats::AppendICalendar(file, days, kind,
                                 formats::ICalendarStamp(year_month_day{options.today()}));
    } else {
        formats::AppendCsv(file, days);
    }
    AddFileTexts(answer, file);
    return true;
}

void MonthendPage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    // N is optional: with one field, the month is DATE's own (0 months away).
    const std::int64_t months = count == 2 ? MonthCount(f[1]) : 0;
    const year_month_day end = business::MonthEnd(date, months);
    const year_month_day result = AdjustedDate(end, options);
    // The sentence names the unadjusted month end, and AddAdjustedText follows with the move; the
    // values always carry the adjusted date. With N = -2, the sentence reads "…の2ヶ月前の月末は…".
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

namespace {

// One payment cycle as shown: due keeps the rule's payment date and payment holds it after
// --adjust, so comparing the two tells whether the move is marked.
struct DueRow {
    business::DueDates due;
    year_month_day payment;  // after --adjust
};

// "2024年1月20日（土）締め、2024年2月9日（金）払い（前営業日）"
void AppendDueRowText(std::string& text, const DueRow& row, business::Adjust adjust) {
    japanese::AppendDateWithWeekday(text, row.due.closing);
    text += "締め、"sv;
    japanese::AppendDateWithWeekday(text, row.payment);
    text += "払い"sv;
    if (row.payment != row.due.payment)
        text += adjust == business::Adjust::Previous ? "（前営業日）"sv : "（翌営業日）"sv;
}

// The payment calendar's file: an event on each payment date, "支払日（1月20日
// 締め分）", its UID from the date and the rule, or a CSV of the two dates.
void AddDueFile(PageAnswer& answer, const PageOptions& options, const business::DueRule& rule,
                std::span<const DueRow> rows) {
    std::string file;
    // The CSV lists each row's closing day and adjusted payment day, then returns at once; the
    // iCalendar branch below names each event by its closing day instead.
    if (options.dayExport == PageOptions::DayExport::Csv) {
        std::vector<formats::DatePair> pairs;
        for (const DueRow& row : rows) pairs.emplace_back(row.due.closing, row.payment);
        formats::AppendDatePairsCsv(file, "closing,payment", pairs);
        return AddFileTexts(answer, file);
    }
    std::vector<std::string> names;
    std::vector<formats::NamedDay> days;
    // The reserve keeps later emplace_backs from reallocating names while days holds entries built
    // from earlier ones.
    names.reserve(rows.size());
    for (const DueRow& row : rows) {
        std::string& name = names.emplace_back("支払日（"sv);
        japanese::AppendMonthDay(name, unsigned{row.due.closing.month()},
                                 unsigned{row.due.closing.day()});
        name += "締め分）"sv;
        days.push_back({row.payment, name});
    }
    // The rule's text, with '/' turned into '-', names the list in the events' UIDs.
    std::string kind = "due-" + business::DueRuleText(rule);
    for (char& c : kind) c = c == '/' ? '-' : c;  // "due-20-1-10"
    formats::AppendICalendar(file, days, kind,
                             formats::ICalendarStamp(year_month_day{options.today()}));
    AddFileTexts(answer, file);
}

// due --count N, --ics, --csv: N closing dates from DATE on, one a line.
void DueCalendarPage(year_month_day date, const business::DueRule& rule, const PageOptions& options,
                     PageAnswer& answer) {
    // Each payment is adjusted before any output, so every branch below shows the same dates.
    std::vector<DueRow> rows;
    for (const business::DueDates& due : business::DueCalendar(date, rule, options.count))
        rows.push_back({due, AdjustedDate(due.payment, options)});
    // An export outranks +FORMAT, which outranks the sentences; the values below are written in
    // every case.
    if (options.dayExport != PageOptions::DayExport::None) {
        AddDueFile(answer, options, rule, rows);
    } else if (options.format) {
        for (const DueRow& row : rows) AddFormattedText(answer, options, row.payment);
    } else {
        for (const DueRow& row : rows) AppendDueRowText(answer.AddText(), row, options.adjust);
        // The next-month note is added once, after all rows, if any row's payment was moved.
        if (std::any_of(rows.begin(), rows.end(),
                        [](const DueRow& row) { return row.due.paymentMoved; }))
            answer.AddText() += "支払日が締め日より前になるため、翌月払いとします。"sv;
    }
    std::string& out = answer.Values().Raw("rows");
    out += '[';
    JsonMembers list(out);
    for (const DueRow& row : rows) {
        std::string& element = list.Element();
        element += '{';
        JsonMembers members(element);
        // "date" is the adjusted payment, while "closing" is the rule's closing day.
        members.Date("closing", row.due.closing).Date("date", row.payment);
        AppendBool(members.Raw("paymentMoved"), row.due.paymentMoved);
        element += '}';
    }
    out += ']';
}

}  // namespace

void DuePage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const business::DueRule rule = business::ParseDueRule(f[1]);
    // --count above 1 or an export turns the single answer into a calendar of cycles from DATE on.
    if (options.count > 1 || options.dayExport != PageOptions::DayExport::None)
        return DueCalendarPage(date, rule, options, answer);
    const business::DueDates due = business::DueDatesOf(date, rule);
    const year_month_day result = AdjustedDate(due.payment, options);
    // As in monthend, the sentence names the rule's payment date, and the adjusted date follows as
    // a line of its own; the values carry the adjusted date.
    if (!AddFormattedText(answer, options, result)) {
        std::string& text = answer.AddText();
        japanese::AppendDate(text, date);
        text += "の取引は"sv;
        japanese::AppendDateWithWeekday(text, due.closing);
        text += "締め、"sv;
        japanese::AppendDateWithWeekday(text, due.payment);
        text += "払いです。"sv;
        if (due.paymentMoved)
            answer.AddText() += "支払日が締め日より前になるため、翌月払いとします。"sv;
        AddAdjustedText(answer, options, due.payment, result);
    }
    JsonMembers values = answer.Values();
    values.Date("closing", due.closing).Date("date", result);
    AppendBool(values.Raw("paymentMoved"), due.paymentMoved);
}

void GradePage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    const year_month_day birth = PageDate(f[0], options);
    // ON defaults to the options' today when only BIRTH is given.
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
    // The 早生まれ prefix is added only when earlyBorn is set.
    if (grade.earlyBorn) *text += "早生まれで、"sv;
    *text += "小学校入学は"sv;
    japanese::AppendDate(*text, grade.entered);
    *text += "です。"sv;
    JsonMembers values = answer.Values();
    values.String("stage", business::StageName(grade.stage));
    // A grade of 0 is written as null; leftIn is written only for the Left stage and is null
    // otherwise.
    if (grade.grade != 0) {
        values.Integer("grade", grade.grade);
    } else {
        values.Null("grade");
    }
    if (grade.stage == business::SchoolStage::Left) {
        values.Integer("leftIn", grade.leftIn);
    } else {
        values.Null("leftIn");
    }
    AppendBool(values.Raw("earlyBorn"), grade.earlyBorn);
    if (japanese::InDateRange(grade.entered)) {
        values.Date("entered", grade.entered);
    } else {
        values.Null("entered");  // past 9999-12-31
    }
}

void DayPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = PageDate(f[0], options);
    const business::DayCard card = business::DayCardOf(date, BusinessRulesOf(options));
    // The years at the calendar's ends have no fiscal year within it.
    std::optional<business::FiscalYear> fiscal;
    // fiscal stays empty when out of range, which drops its text lines and writes "fiscal": null.
    if (business::FiscalYearInRange(date, options.fiscalStart))
        fiscal = business::FiscalYearOf(date, options.fiscalStart);
    // +FORMAT replaces the card's texts with one line, but the values stay complete.
    if (!AddFormattedText(answer, options, date)) {
        AddCardTexts(answer, card);
        if (fiscal) AddFiscalCardTexts(answer, *fiscal);
        AddCardAlmanacTexts(answer, CardAlmanacOf(date));
    }
    AddCardValues(answer, card, fiscal);
}

void ReachPage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    // AgePage calls this page whenever --reach is set, so options.reach is always present here; a
    // second field (an ON date) has no meaning for it.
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
