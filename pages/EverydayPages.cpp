/*
 * Builds the answers of the everyday pages (fiscal year, yaku, age table, nth weekday, rokuyo) and
 * the day card's fiscal lines. Each page reads its fields through the page and japanese parsers.
 * It fills a missing optional field with a default: the year of options.today(), one day or one
 * month. It computes with the business and almanac functions, then writes readable lines through
 * answer.AddText and values through answer.Values(). Lists and nested objects are built by hand in
 * a Raw member string, with brackets and ", " separators written directly and each object's
 * members through a JsonMembers over that string. The refusals raised here are
 * japanese::CalendarError.
 */
#include "pages/EverydayPages.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "almanac/RokuyoList.h"
#include "business/AgeTable.h"
#include "business/Yakudoshi.h"
#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/NthWeekday.h"
#include "japanese/NumberFields.h"
#include "japanese/Sentences.h"
#include "japanese/WidthFold.h"
#include "japanese/YearMonthText.h"
#include "textconv/MessageText.h"
#include "userlocale/Translation.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;
using Fields = std::span<const std::string_view>;

// "令和6年度（2024年度）", or "2024年度" alone without a 和暦.
void AppendFiscalNames(std::string& out, const business::FiscalYear& fiscal) {
    // An empty 和暦 name means the fiscal year has none; the Western name then stands alone, without
    // brackets.
    const std::string japanese = business::FiscalJapaneseName(fiscal);
    if (japanese.empty()) {
        out += business::FiscalName(fiscal);
        return;
    }
    out += japanese;
    out += "（"sv;
    out += business::FiscalName(fiscal);
    out += "）"sv;
}

// "NAMEは2024年4月1日（月）から2025年3月31日（月）までです。"
void AddSpanText(PageAnswer& answer, std::string_view name, year_month_day from,
                 year_month_day to) {
    std::string& text = answer.AddText();
    text += name;
    text += "は"sv;
    japanese::AppendDateWithWeekday(text, from);
    text += "から"sv;
    japanese::AppendDateWithWeekday(text, to);
    text += "までです。"sv;
}

// Writes under the fixed key "japanese" whatever the caller's member, null for an empty name.
void StringOrNull(JsonMembers& values, const std::string& text) {
    if (text.empty()) {
        values.Null("japanese");
    } else {
        values.String("japanese", text);
    }
}

// The default YEAR for pages whose optional year field is absent.
int ThisYear(const PageOptions& options) { return int{year_month_day{options.today()}.year()}; }

// A whole number from 1 to `most` in a field (full-width digits folded), or
// the refusal `message` with the text.
int CountField(std::string_view text, int most, const char* message) {
    // Folds first, so "１２" reads as 12; the refusal quotes the text as given, not the folded one.
    std::string folded;
    japanese::AppendFolded(folded, text);
    int count = 0;
    const std::string_view digits = japanese::TrimBlanks(folded);
    // The whole trimmed text must be one number in [1, most]: "12a" stops before "a", "0" and "-3"
    // fall below 1, and an empty field fails from_chars, all refused.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size() || count < 1 || count > most)
        throw japanese::CalendarError{TrFormat(message, {QuotedText(text)})};
    return count;
}

// The birth year of a BIRTH given as a year alone ("1984", "昭和59年"); none
// for any other text, which is read as a date.
std::optional<int> BirthYear(std::string_view text) {
    // A text that also names a month, or reads as no year, gives none; YakuPage then parses it as
    // a date.
    const std::optional<japanese::YearMonthText> read = japanese::ParseYearMonthText(text);
    if (!read || read->month) return std::nullopt;
    return int{read->year};
}

// The sexes a yaku answer gives: both unless --sex names one.
bool Answers(const PageOptions& options, business::Sex sex) {
    return !options.sex || *options.sex == sex;
}

// "本厄", or "なし".
std::string_view YakuText(business::Yaku yaku) {
    return yaku == business::Yaku::None ? "なし"sv : business::YakuName(yaku);
}

template <std::size_t N>
void YakuValue(JsonMembers& members, const char (&name)[N], business::Yaku yaku) {
    if (yaku == business::Yaku::None) {
        members.Null(name);
    } else {
        members.String(name, business::YakuName(yaku));
    }
}

void ChojuValue(JsonMembers& members, std::optional<std::string_view> choju) {
    if (choju) {
        members.String("choju", *choju);
    } else {
        members.Null("choju");
    }
}

// The display columns of a table cell: its texts are ASCII and full-width
// characters only, two columns each.
std::size_t CellWidth(std::string_view text) {
    // Counts UTF-8 bytes: ASCII one column, each lead byte of 0xC0 and up two, continuation bytes
    // none; "満12" is 2 + 1 + 1 = 4.
    std::size_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ++width;
        } else if (byte >= 0xC0) {
            width += 2;
        }
    }
    return width;
}

// Appends the cells of a table row, each padded to its column's width and
// two blanks apart; the row ends at its last text, without blanks.
void AppendCells(std::string& out, std::span<const std::string_view> cells,
                 std::span<const std::size_t> widths) {
    // Blanks are owed rather than written, so an empty cell adds only padding and trailing padding
    // never appears. "西暦" in a 4-wide column owes 4 - 4 + 2 = 2 blanks. widths needs an entry per
    // cell, each no smaller than its cell's width, as the subtraction is unsigned.
    std::size_t pending = 0;  // blanks owed before the next text
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].empty()) {
            out.append(pending, ' ');
            out += cells[i];
            pending = 0;
        }
        pending += widths[i] - CellWidth(cells[i]) + 2;
    }
}

// The 年齢早見表's columns: 西暦, 和暦 (two eras: 17 columns), 干支, 満年齢,
// 数え年, 男性, 女性 and 長寿祝い; 63 columns in all.
constexpr std::size_t kAgeColumns[] = {4, 17, 4, 6, 7, 4, 4, 8};

void AddAgeTableHeader(PageAnswer& answer) {
    constexpr std::string_view header[] = {"西暦",   "和暦", "干支", "満年齢",
                                           "数え年", "男性", "女性", "長寿祝い"};
    AppendCells(answer.AddText(), header, kAgeColumns);
}

void AddAgeRowText(PageAnswer& answer, const business::AgeRow& row) {
    // The cells below are views, so these strings must live until AppendCells returns.
    std::string year, age, kazoe;
    japanese::AppendInteger(year, row.birthYear);
    age = "満";
    japanese::AppendInteger(age, row.age);
    kazoe = "数え";
    japanese::AppendInteger(kazoe, row.kazoe);
    // In kAgeColumns order; a year without an era shows "－", and a row without 長寿祝い leaves an
    // empty cell that only pads.
    const std::string_view cells[] = {
        year,
        row.japanese.empty() ? "－"sv : std::string_view(row.japanese),
        row.kanshi,
        age,
        kazoe,
        business::YakuName(row.men),
        business::YakuName(row.women),
        row.choju.value_or(""sv)};
    AppendCells(answer.AddText(), cells, kAgeColumns);
}

void AddAgeRowValue(std::string& out, const business::AgeRow& row) {
    // One JSON object: braces written by hand, members through JsonMembers, yaku as a nested {men,
    // women} object in its Raw member.
    out += '{';
    JsonMembers members(out);
    members.Integer("year", row.birthYear);
    if (row.japanese.empty()) {
        members.Null("japanese");
    } else {
        members.String("japanese", row.japanese);
    }
    members.String("kanshi", row.kanshi).Integer("age", row.age).Integer("kazoe", row.kazoe);
    std::string& yaku = members.Raw("yaku");
    yaku += '{';
    JsonMembers sexes(yaku);
    YakuValue(sexes, "men", row.men);
    YakuValue(sexes, "women", row.women);
    yaku += '}';
    ChojuValue(members, row.choju);
    out += '}';
}

// "第3水曜日", "最終金曜日".
void AppendNthName(std::string& out, int n, weekday wd) {
    // A negative n stands for the month's last such weekday; any other is printed as an ordinal.
    if (n < 0) {
        out += "最終"sv;
    } else {
        out += "第"sv;
        japanese::AppendInteger(out, n);
    }
    out += japanese::WeekdayName(wd);
    out += "曜日"sv;
}

void AppendMonth(std::string& out, year_month month) {
    japanese::AppendInteger(out, int{month.year()});
    out += "年"sv;
    japanese::AppendUnsigned(out, unsigned{month.month()});
    out += "月"sv;
}

// The days of the rokuyo page: N days from a date, or N whole months from a
// month; a text that is neither is refused as a date.
struct DayRun {
    year_month_day from, to;
};

DayRun RokuyoRun(Fields f, std::size_t count, const PageOptions& options) {
    std::optional<year_month_day> date;
    std::optional<year_month> month;
    try {
        // A date is tried first; only a text that fails as a date is read as a month.
        date = PageDate(f[0], options);
    } catch (const japanese::CalendarError& notADate) {
        try {
            month = japanese::ParseMonthText(f[0]);
        } catch (const japanese::CalendarError&) {
            throw notADate;  // most texts mean a date: say what is wrong with it
        }
    }
    if (date) {
        const int n =
            count == 2 ? CountField(f[1], 3660, "%s is not a number of days from 1 to 3660") : 1;
        // Both ends count: 2024-01-30 with 3 days ends on 2024-02-01.
        return {*date, year_month_day{sys_days{*date} + days{n - 1}}};
    }
    const int n =
        count == 2 ? CountField(f[1], 120, "%s is not a number of months from 1 to 120") : 1;
    const year_month last = *month + months{n - 1};
    // Whole months: 2024-11 with 3 runs from 2024-11-01 to 2025-01-31.
    return {*month / 1d, year_month_day{last / std::chrono::last}};
}

}  // namespace

void RokuyoPage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    const DayRun run = RokuyoRun(f, count, options);
    // Zero selects every 六曜 through almanac::kEveryRokuyo; any other value is passed on as the set
    // wanted.
    const unsigned wanted = options.onlyRokuyo != 0 ? options.onlyRokuyo : almanac::kEveryRokuyo;
    const std::vector<almanac::RokuyoDay> days = almanac::RokuyoDays(run.from, run.to, wanted);
    for (const almanac::RokuyoDay& day : days) {
        std::string& text = answer.AddText();
        japanese::AppendDateWithWeekday(text, day.date);
        text += "　"sv;
        text += almanac::RokuyoName(day.rokuyo);
    }
    // With no matching day the text still gets one line naming the run, while "days" is written as
    // [].
    if (days.empty()) {
        std::string& text = answer.AddText();
        japanese::AppendDate(text, run.from);
        text += "から"sv;
        japanese::AppendDate(text, run.to);
        text += "までにその六曜の日はありません。"sv;
    }
    std::string& list = answer.Values().Raw("days");
    list += '[';
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i != 0) list += ", "sv;
        list += '{';
        JsonMembers(list)
            .Date("date", days[i].date)
            .String("rokuyo", almanac::RokuyoName(days[i].rokuyo));
        list += '}';
    }
    list += ']';
}

void NthPage(Fields f, std::size_t count, const PageOptions&, PageAnswer& answer) {
    const year_month first = japanese::ParseMonthText(f[0]);
    const int n = japanese::ParseWeekdayOrdinal(f[1]);
    const weekday wd = japanese::ParseWeekdayName(f[2]);
    const int months =
        count == 4 ? CountField(f[3], 1200, "%s is not a number of months from 1 to 1200") : 1;
    const year_month end = first + std::chrono::months{months - 1};
    // Checked once before the loop, so a run past 9999-12 writes no line; 2024-11 with 3 months
    // ends at 2025-01.
    if (end > year{9999} / December) {
        throw japanese::CalendarError{TrFormat("%s months from %s pass 9999-12",
                                               {std::to_string(months), BoundedText(f[0])})};
    }
    std::vector<year_month_day> dates;
    // Every month gets a line, found or not, but only found days enter dates, so "dates" can be
    // shorter than the month count.
    for (year_month month = first; month <= end; month += std::chrono::months{1}) {
        const std::optional<year_month_day> day = japanese::NthWeekday(month, n, wd);
        std::string& text = answer.AddText();
        AppendMonth(text, month);
        text += day ? "の"sv : "に"sv;
        AppendNthName(text, n, wd);
        if (day) {
            text += "は"sv;
            japanese::AppendDateWithWeekday(text, *day);
            text += "です。"sv;
            dates.push_back(*day);
        } else {
            text += "はありません。"sv;
        }
    }
    std::string& list = answer.Values().Raw("dates");
    list += '[';
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (i != 0) list += ", "sv;
        list += '"';
        japanese::AppendIsoDate(list, dates[i]);
        list += '"';
    }
    list += ']';
}

void YakuPage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    // A bare year ("1984") is the birth year; any other text must parse as a date, whose year is
    // used.
    const std::optional<int> birthYear = BirthYear(f[0]);
    std::optional<year_month_day> birthday;
    if (!birthYear) birthday = PageDate(f[0], options);
    const int born = birthYear ? *birthYear : int{birthday->year()};
    const int in = count == 2 ? PageYear(f[1]) : ThisYear(options);
    // 数え年 depends only on the birth year and YEAR; a birthday's month and day appear only in the
    // text.
    const int kazoe = business::KazoeAge(born, in);
    const business::Yaku men = business::YakuOf(kazoe, business::Sex::Male);
    const business::Yaku women = business::YakuOf(kazoe, business::Sex::Female);
    const std::optional<std::string_view> choju = business::ChojuName(kazoe);
    std::string* text = &answer.AddText();
    if (birthday) {
        japanese::AppendDate(*text, *birthday);
    } else {
        japanese::AppendInteger(*text, born);
        *text += "年"sv;
    }
    *text += "生まれの人は"sv;
    japanese::AppendInteger(*text, in);
    *text += "年に数え"sv;
    japanese::AppendInteger(*text, kazoe);
    *text += "歳です。"sv;
    // Each sex's line only when --sex allows it; the 長寿祝い line always, "なし" for none.
    if (Answers(options, business::Sex::Male))
        (answer.AddText() += "男性の厄年　"sv) += YakuText(men);
    if (Answers(options, business::Sex::Female))
        (answer.AddText() += "女性の厄年　"sv) += YakuText(women);
    (answer.AddText() += "長寿祝い　"sv) += choju.value_or("なし"sv);
    JsonMembers values = answer.Values();
    values.Integer("kazoe", kazoe);
    std::string& yaku = values.Raw("yaku");
    yaku += '{';
    JsonMembers sexes(yaku);
    // A sex not answered is left out of the yaku object, not written as null.
    if (Answers(options, business::Sex::Male)) YakuValue(sexes, "men", men);
    if (Answers(options, business::Sex::Female)) YakuValue(sexes, "women", women);
    yaku += '}';
    ChojuValue(values, choju);
}

void AgeTablePage(Fields f, std::size_t count, const PageOptions& options, PageAnswer& answer) {
    const int year = count == 1 ? PageYear(f[0]) : ThisYear(options);
    // By default a century back to YEAR, clamped at year 1: 2024 gives 1924 to 2024, 50 gives 1 to
    // 50.
    const int from = options.fromYear.value_or(std::max(1, year - 100));
    const int to = options.toYear.value_or(year);
    const std::vector<business::AgeRow> rows = business::AgeTableOf(year, from, to);
    AddAgeTableHeader(answer);
    for (const business::AgeRow& row : rows) AddAgeRowText(answer, row);
    JsonMembers values = answer.Values();
    values.Integer("year", year);
    std::string& list = values.Raw("rows");
    list += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i != 0) list += ", "sv;
        AddAgeRowValue(list, rows[i]);
    }
    list += ']';
}

void FiscalPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
    // One sentence of date, fiscal name and quarter, then the spans of the fiscal year and the
    // quarter, each with weekdays.
    const year_month_day date = PageDate(f[0], options);
    const business::FiscalYear fiscal = business::FiscalYearOf(date, options.fiscalStart);
    std::string& text = answer.AddText();
    japanese::AppendDate(text, date);
    text += "は"sv;
    AppendFiscalNames(text, fiscal);
    text += business::QuarterName(fiscal);
    text += "です。"sv;
    AddSpanText(answer, business::FiscalName(fiscal), fiscal.start, fiscal.end);
    AddSpanText(answer, business::QuarterName(fiscal), fiscal.quarterStart, fiscal.quarterEnd);
    JsonMembers values = answer.Values();
    values.Integer("fiscalYear", fiscal.year).String("name", business::FiscalName(fiscal));
    StringOrNull(values, business::FiscalJapaneseName(fiscal));
    values.Integer("quarter", fiscal.quarter)
        .Date("start", fiscal.start)
        .Date("end", fiscal.end)
        .Date("quarterStart", fiscal.quarterStart)
        .Date("quarterEnd", fiscal.quarterEnd);
}

void AddFiscalCardTexts(PageAnswer& answer, const business::FiscalYear& fiscal) {
    std::string* text = &answer.AddText();
    *text += fiscal.startMonth == 4 ? "年度　"sv : "期　"sv;
    AppendFiscalNames(*text, fiscal);
    text = &answer.AddText();
    *text += "四半期　"sv;
    *text += business::QuarterName(fiscal);
}

void AddFiscalCardValues(JsonMembers& values, const business::FiscalYear& fiscal) {
    // A nested object under "fiscal": FiscalPage's year, name, japanese and quarter, without its
    // dates.
    std::string& object = values.Raw("fiscal");
    object += '{';
    JsonMembers members(object);
    members.Integer("year", fiscal.year).String("name", business::FiscalName(fiscal));
    StringOrNull(members, business::FiscalJapaneseName(fiscal));
    members.Integer("quarter", fiscal.quarter);
    object += '}';
}

}  // namespace vesk::cli
