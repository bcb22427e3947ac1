#include "pages/AlmanacPages.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/Sentences.h"
#include "japanese/WidthFold.h"
#include "json/Json.h"

namespace vesk::cli {
namespace {

using namespace std::string_view_literals;
using std::chrono::year_month_day;
using Fields = std::span<const std::string_view>;

// A year as the holiday table takes it: four digits, full-width ones too.
int ReadYear(std::string_view typed) {
    std::string folded;  // full-width digits, as in dates
    japanese::AppendFolded(folded, typed);
    const std::string_view text = folded;
    int year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (text.size() != 4 || error != std::errc() || end != text.data() + text.size())
        throw japanese::CalendarError{"'" + BoundedText(typed) +
                                      "' is not a year (write it as 2024)"};
    almanac::RequireAlmanacYear(year);
    return year;
}

// "5時49分12秒"
void AppendClock(std::string& out, const almanac::Instant& instant) {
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
    if (leap) out += "閏"sv;
    japanese::AppendUnsigned(out, month);
    out += "月"sv;
}

void AppendKoyomiTexts(PageAnswer& answer, year_month_day date, const almanac::DayAlmanac& day) {
    // "2024年1月1日（月）は旧暦2023年11月20日、赤口、甲辰の年の甲子の日です。"
    std::string& first = answer.AddText();
    japanese::AppendDateWithWeekday(first, date);
    first += "は"sv;
    AppendLunarMonth(first, day.lunar.year, day.lunar.month, day.lunar.leap);
    japanese::AppendUnsigned(first, day.lunar.day);
    first += "日、"sv;
    first += almanac::RokuyoName(day.rokuyo);
    first += "、"sv;
    first += almanac::KanshiName(day.yearKanshi);
    first += "の年の"sv;
    first += almanac::KanshiName(day.dayKanshi);
    first += "の日です。"sv;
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
    std::string& age = answer.AddText();
    age += "月齢は"sv;
    japanese::AppendInteger(age, day.moonAgeTenths / 10);
    age += '.';
    japanese::AppendInteger(age, day.moonAgeTenths % 10);
    age += "です。"sv;
}

void AppendKoyomiValues(PageAnswer& answer, year_month_day date, const almanac::DayAlmanac& day) {
    JsonMembers values = answer.Values();
    values.Date("date", date);
    std::string& lunar = values.Raw("lunar");
    lunar += '{';
    JsonMembers lunarMembers(lunar);
    lunarMembers.Integer("year", day.lunar.year).Integer("month", day.lunar.month);
    lunarMembers.Raw("leap") += day.lunar.leap ? "true"sv : "false"sv;
    lunarMembers.Integer("day", day.lunar.day);
    lunar += '}';
    values.String("rokuyo", almanac::RokuyoName(day.rokuyo));
    std::string& kanshi = values.Raw("kanshi");
    kanshi += '{';
    JsonMembers(kanshi)
        .String("year", almanac::KanshiName(day.yearKanshi))
        .String("day", almanac::KanshiName(day.dayKanshi));
    kanshi += '}';
    if (day.term) {
        std::string& out = values.Raw("sekki");
        out += '{';
        JsonMembers(out)
            .String("name", day.term->name)
            .String("instant", almanac::IsoInstant(day.term->instant));
        out += '}';
    } else {
        values.Null("sekki");
    }
    std::string& names = values.Raw("zassetsu");
    names += '[';
    JsonMembers list(names);
    for (std::size_t i = 0; i < day.zassetsuCount; ++i) {
        list.Element() += '"';
        names += day.zassetsu[i];  // the almanac's own names need no escapes
        names += '"';
    }
    names += ']';
    // One decimal always ("29.0"), as the text gives it.
    std::string& age = values.Raw("moonAge");
    japanese::AppendInteger(age, day.moonAgeTenths / 10);
    age += '.';
    japanese::AppendInteger(age, day.moonAgeTenths % 10);
}

}  // namespace

void KoyomiPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    const year_month_day date = japanese::ParseDateText(f[0], options.today);
    const almanac::DayAlmanac day = almanac::AlmanacOf(date);
    AppendKoyomiTexts(answer, date, day);
    AppendKoyomiValues(answer, date, day);
}

void SekkiPage(Fields f, std::size_t, const PageOptions&, PageAnswer& answer) {
    const std::vector<almanac::SolarTerm> terms = almanac::SolarTermsOfYear(ReadYear(f[0]));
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
        members.Raw("leap") += month.leap ? "true"sv : "false"sv;
        members.Date("start", month.start)
            .Integer("days", month.days)
            .String("saku", almanac::IsoInstant(month.saku));
        element += '}';
    }
    out += ']';
}

void ZassetsuPage(Fields f, std::size_t, const PageOptions&, PageAnswer& answer) {
    const std::vector<almanac::Zassetsu> list = almanac::ZassetsuOfYear(ReadYear(f[0]));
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
        JsonMembers(element).String("name", entry.name).Date("date", entry.date);
        element += '}';
    }
    out += ']';
}

}  // namespace vesk::cli
