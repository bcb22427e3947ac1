/*
 * Builds the almanac pages: the koyomi of one date, and the yearly lists of 節気 (sekki), lunar
 * months (kyureki) and 雑節 (zassetsu). Each page reads its first field with PageDate or ReadYear
 * and asks the almanac for the data. It then fills the PageAnswer twice over: Japanese sentences
 * through AddText, and JSON through Values(). The sekki and zassetsu pages first try an --ics or
 * --csv export and, when one is asked for, return with the export alone. The koyomi page composes
 * its pieces on the stack with Composer and appends each composition in one piece.
 */
#include "pages/AlmanacPages.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "formats/DateExport.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/Sentences.h"
#include "json/Json.h"
#include "pages/BusinessPages.h"
#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using namespace std::string_view_literals;
using std::chrono::year_month_day;
using Fields = std::span<const std::string_view>;

// A year of the almanac's range, in any form a page reads.
int ReadYear(std::string_view typed) {
    // PageYear does the parsing; RequireAlmanacYear then checks the year, so every list page
    // starts from a checked year.
    const int year = PageYear(typed);
    almanac::RequireAlmanacYear(year);
    return year;
}

// "5時49分12秒"
void AppendClock(std::string& out, const almanac::Instant& instant) {
    // From seconds since midnight, e.g. 20952: 20952 / 3600 = 5 hours, 20952 / 60 = 349 and 349 %
    // 60 = 49 minutes, 20952 % 60 = 12 seconds, giving the example above.
    const unsigned seconds = almanac::SecondsOfDay(instant);
    japanese::AppendUnsigned(out, seconds / 3600);
    out += "時"sv;
    japanese::AppendUnsigned(out, seconds / 60 % 60);
    out += "分"sv;
    japanese::AppendUnsigned(out, seconds % 60);
    out += "秒"sv;
}

void AppendMonthDay(std::string& out, year_month_day date) {
    japanese::AppendMonthDay(out, static_cast<unsigned>(date.month()),
                             static_cast<unsigned>(date.day()));
}

// "旧暦2033年閏11月"
void AppendLunarMonth(std::string& out, int year, unsigned month, bool leap) {
    out += "旧暦"sv;
    japanese::AppendInteger(out, year);
    out += "年"sv;
    // The leap mark goes between 年 and the month number, as in 閏11月.
    if (leap) out += "閏"sv;
    japanese::AppendUnsigned(out, month);
    out += "月"sv;
}

// Composes a piece of text on the stack, to be appended at once: the koyomi
// line's many small pieces would cost more appended one by one.
class Composer {
  public:
    // Copies into text_ at p_ and advances p_. Every composition must fit within text_'s 640
    // bytes.
    Composer& Put(std::string_view text) noexcept {
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
        return *this;
    }
    Composer& Quoted(std::string_view text) noexcept { return Put("\"").Put(text).Put("\""); }
    Composer& Number(std::int64_t value) noexcept {
        p_ = japanese::WriteInteger(p_, value);
        return *this;
    }
    // "2.1": tenths as a number with one decimal.
    Composer& Tenths(int value) noexcept { return Number(value / 10).Put(".").Number(value % 10); }
    void AppendTo(std::string& out) const {
        out.append(text_, static_cast<std::size_t>(p_ - text_));
    }
    // At and MoveTo let writers that return their end, such as WriteIsoDate and WriteIsoInstant,
    // write straight into the buffer; p_ is then set to the end they return.
    char* At() noexcept { return p_; }
    void MoveTo(char* p) noexcept { p_ = p; }

  private:
    char text_[640];  // the longest koyomi values are under 400 bytes
    char* p_ = text_;
};

void AppendKoyomiTexts(PageAnswer& answer, year_month_day date, const almanac::DayAlmanac& day) {
    // "2024年1月1日（月）は旧暦2023年11月20日、赤口、甲辰の年の甲子の日です。"
    std::string& first = answer.AddText();
    japanese::AppendDateWithWeekday(first, date);
    // Only the part after the date is composed; AppendDateWithWeekday has already written the date
    // into `first`.
    Composer rest;
    // A leap month reads "年閏" followed by the month, the same form as AppendLunarMonth.
    rest.Put("は旧暦").Number(day.lunar.year).Put(day.lunar.leap ? "年閏" : "年");
    rest.Number(day.lunar.month).Put("月").Number(day.lunar.day).Put("日、");
    rest.Put(almanac::RokuyoName(day.rokuyo)).Put("、").Put(almanac::KanshiName(day.yearKanshi));
    rest.Put("の年の").Put(almanac::KanshiName(day.dayKanshi)).Put("の日です。");
    rest.AppendTo(first);
    // Texts for the 節気 and the 雑節 are added only on days that have them, so the number of texts
    // varies from day to day.
    if (day.term) {
        std::string& text = answer.AddText();
        text += "二十四節気の"sv;
        text += day.term->name;
        text += "です（"sv;
        AppendClock(text, day.term->instant);
        text += "）。"sv;
    }
    if (day.zassetsuCount != 0) {
        std::string& text = answer.AddText();
        text += "雑節の"sv;
        for (std::size_t i = 0; i < day.zassetsuCount; ++i) {
            if (i != 0) text += "、"sv;
            text += day.zassetsu[i];
        }
        text += "です。"sv;
    }
    // The moon age always comes last, as its own text.
    Composer age;
    age.Put("月齢は").Tenths(day.moonAgeTenths).Put("です。");
    age.AppendTo(answer.AddText());
}

void AppendKoyomiValues(PageAnswer& answer, year_month_day date, const almanac::DayAlmanac& day) {
    Composer out;
    // Everything after the date's value is written into the same raw text, so the single
    // Raw("date") call below carries all the members of the koyomi object.
    out.MoveTo(WriteIsoDate(out.At(), date));
    out.Put(", \"lunar\": {\"year\": ").Number(day.lunar.year);
    out.Put(", \"month\": ").Number(day.lunar.month);
    out.Put(day.lunar.leap ? ", \"leap\": true" : ", \"leap\": false");
    out.Put(", \"day\": ").Number(day.lunar.day).Put("}, \"rokuyo\": ");
    out.Quoted(almanac::RokuyoName(day.rokuyo)).Put(", \"kanshi\": {\"year\": ");
    out.Quoted(almanac::KanshiName(day.yearKanshi)).Put(", \"day\": ");
    out.Quoted(almanac::KanshiName(day.dayKanshi)).Put("}, \"sekki\": ");
    if (day.term) {
        out.Put("{\"name\": ").Quoted(day.term->name).Put(", \"instant\": \"");
        out.MoveTo(almanac::WriteIsoInstant(out.At(), day.term->instant));
        out.Put("\"}");
    } else {
        out.Put("null");
    }
    out.Put(", \"zassetsu\": [");
    // Names are quoted without escaping. The first name gets an empty separator, so the list reads
    // ["a", "b"].
    for (std::size_t i = 0; i < day.zassetsuCount; ++i)  // the almanac's names need no escapes
        out.Put(i == 0 ? "" : ", ").Quoted(day.zassetsu[i]);
    // 月齢 with one decimal always ("29.0"), as the text gives it.
    out.Put("], \"moonAge\": ").Tenths(day.moonAgeTenths);
    JsonMembers values = answer.Values();
    out.AppendTo(values.Raw("date"));
}

// With --ics or --csv, adds the export of `entries` (each with a date and a
// name) as AddExportTexts does, and returns true; else returns false.
template <typename Entry>
bool AddNamedDaysExport(PageAnswer& answer, const PageOptions& options,
                        const std::vector<Entry>& entries, std::string_view kind) {
    // With no export asked for, it returns false before any copying, and the caller goes on to its
    // own texts.
    if (options.dayExport == PageOptions::DayExport::None) return false;
    std::vector<formats::NamedDay> days;
    days.reserve(entries.size());
    // Entry only needs `date` and `name` members. Each becomes a NamedDay without an instant,
    // unlike the 節気.
    for (const Entry& entry : entries) days.push_back({entry.date, entry.name});
    return AddExportTexts(answer, options, days, kind);
}

// With --ics or --csv, adds the 節気 as events of their instants, to the
// second in UTC (AddExportTexts); else returns false.
bool AddSolarTermsExport(PageAnswer& answer, const PageOptions& options,
                         const std::vector<almanac::SolarTerm>& terms) {
    if (options.dayExport == PageOptions::DayExport::None) return false;
    std::vector<formats::NamedDay> days;
    days.reserve(terms.size());
    for (const almanac::SolarTerm& term : terms) {
        // The term's JST date and its whole seconds, as the texts give them, less 9 hours.
        const std::chrono::sys_seconds instant =
            std::chrono::sys_days{term.date} +
            std::chrono::seconds{almanac::SecondsOfDay(term.instant)} - std::chrono::hours{9};
        days.push_back({term.date, term.name, instant});
    }
    return AddExportTexts(answer, options, days, "sekki");
}

}  // namespace

void KoyomiPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    // Only f[0] is read; the position argument goes unused.
    const year_month_day date = PageDate(f[0], options);
    const almanac::DayAlmanac day = almanac::AlmanacOf(date);
    // Texts come first, then the values. The two read the same DayAlmanac, so they always agree.
    AppendKoyomiTexts(answer, date, day);
    AppendKoyomiValues(answer, date, day);
}

void SekkiPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const std::vector<almanac::SolarTerm> terms = almanac::SolarTermsOfYear(ReadYear(f[0]));
    // When an export was added, the page has neither texts nor values.
    if (AddSolarTermsExport(answer, options, terms)) return;
    for (const almanac::SolarTerm& term : terms) {
        std::string& text = answer.AddText();
        text += term.name;
        text += ' ';
        AppendMonthDay(text, term.date);
        AppendClock(text, term.instant);
        text += "（太陽黄経"sv;
        japanese::AppendInteger(text, term.longitude);
        text += "度）"sv;
    }
    // The array is built by hand inside Raw("sekki"): JsonMembers(out) hands out one element per
    // term, and each element wraps its own members in braces.
    std::string& out = answer.Values().Raw("sekki");
    out += '[';
    JsonMembers list(out);
    for (const almanac::SolarTerm& term : terms) {
        std::string& element = list.Element();
        element += '{';
        JsonMembers(element)
            .String("name", term.name)
            .Integer("longitude", term.longitude)
            .String("instant", almanac::IsoInstant(term.instant))
            .Date("date", term.date);
        element += '}';
    }
    out += ']';
}

void KyurekiPage(Fields f, std::size_t, const PageOptions&, PageAnswer& answer) {
    // This page has no export; its options go unused.
    const std::vector<almanac::LunarMonth> months = almanac::LunarMonthsOfYear(ReadYear(f[0]));
    for (const almanac::LunarMonth& month : months) {
        std::string& text = answer.AddText();
        AppendLunarMonth(text, month.year, month.month, month.leap);
        text += "は"sv;
        AppendMonthDay(text, month.start);
        text += "から"sv;
        japanese::AppendUnsigned(text, month.days);
        text += "日間（朔 "sv;
        AppendClock(text, month.saku);
        text += "）"sv;
    }
    std::string& out = answer.Values().Raw("months");
    out += '[';
    JsonMembers list(out);
    for (const almanac::LunarMonth& month : months) {
        std::string& element = list.Element();
        element += '{';
        JsonMembers members(element);
        members.Integer("year", month.year).Integer("month", month.month);
        // leap goes through Raw as a bare true or false, not as a string.
        members.Raw("leap") += month.leap ? "true"sv : "false"sv;
        members.Date("start", month.start)
            .Integer("days", month.days)
            .String("saku", almanac::IsoInstant(month.saku));
        element += '}';
    }
    out += ']';
}

void ZassetsuPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const std::vector<almanac::Zassetsu> list = almanac::ZassetsuOfYear(ReadYear(f[0]));
    // Zassetsu entries go through the generic export, which uses only their dates and names.
    if (AddNamedDaysExport(answer, options, list, "zassetsu")) return;
    for (const almanac::Zassetsu& entry : list) {
        std::string& text = answer.AddText();
        text += entry.name;
        text += ' ';
        japanese::AppendDateWithWeekday(text, entry.date);
    }
    std::string& out = answer.Values().Raw("zassetsu");
    out += '[';
    JsonMembers elements(out);
    for (const almanac::Zassetsu& entry : list) {
        std::string& element = elements.Element();
        element += '{';
        // A temporary JsonMembers writes both members into the element; the braces around them are
        // added here.
        JsonMembers(element).String("name", entry.name).Date("date", entry.date);
        element += '}';
    }
    out += ']';
}

}  // namespace vesk::cli
