#include "pages/EverydayPages.h"

#include <string>

#include "japanese/Sentences.h"

namespace vesk::cli {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;
using Fields = std::span<const std::string_view>;

// "令和6年度（2024年度）", or "2024年度" alone without a 和暦.
void AppendFiscalNames(std::string& out, const business::FiscalYear& fiscal) {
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

void StringOrNull(JsonMembers& values, const std::string& text) {
    if (text.empty()) {
        values.Null("japanese");
    } else {
        values.String("japanese", text);
    }
}

}  // namespace

void FiscalPage(Fields f, std::size_t, const PageOptions& options, PageAnswer& answer) {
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
    std::string& object = values.Raw("fiscal");
    object += '{';
    JsonMembers members(object);
    members.Integer("year", fiscal.year).String("name", business::FiscalName(fiscal));
    StringOrNull(members, business::FiscalJapaneseName(fiscal));
    members.Integer("quarter", fiscal.quarter);
    object += '}';
}

}  // namespace vesk::cli
