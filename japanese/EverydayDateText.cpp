#include "japanese/EverydayDateText.h"

#include <algorithm>
#include <array>
#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/KanjiNumerals.h"
#include "japanese/NthWeekday.h"
#include "japanese/RelativeDateText.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

constexpr std::array<std::string_view, 7> kEnglishWeekdays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The text with its kanji numerals written in digits; false when it has none.
// Raises CalendarError, quoting `typed`, for a run that is no number.
bool WithDigits(std::string_view text, std::string& out, std::string_view typed) {
    const std::optional<bool> any = AppendKanjiAsDigits(text, out);
    if (!any) {
        throw CalendarError{NotADate(typed) + Tr(": ") + Tr("its kanji numerals are no number")};
    }
    return *any;
}

// A weekday in brackets at the text's end, "(金)", "(金曜)" or "(金曜日)":
// its day and the text before it.
std::optional<weekday> TakeWeekday(std::string_view& text) {
    if (!text.ends_with(')')) return std::nullopt;
    const std::size_t open = text.rfind('(');
    if (open == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(open + 1, text.size() - open - 2);
    if (!name.ends_with("曜日"sv) && name.ends_with("曜"sv)) name.remove_suffix("曜"sv.size());
    if (name.ends_with("曜日"sv)) name.remove_suffix("曜日"sv.size());
    for (unsigned i = 0; i < 7; ++i) {
        if (name == WeekdayName(weekday{i})) {
            text = TrimBlanks(text.substr(0, open));
            return weekday{i};
        }
    }
    return std::nullopt;
}

// ParseDateText on a rewritten text, its refusals quoting the text as typed.
year_month_day ParseRewritten(std::string_view rewritten, std::string_view typed, sys_days today) {
    try {
        return ParseDateText(rewritten, today);
    } catch (CalendarError& error) {
        const std::string quoted = NotADate(rewritten);
        if (error.message.starts_with(quoted)) {
            error.message.replace(0, quoted.size(), NotADate(typed));
        }
        throw;
    }
}

year_month_day CheckWeekday(year_month_day date, weekday named, std::string_view typed) {
    const weekday actual{sys_days{date}};
    if (actual == named) return date;
    std::string message = NotADate(typed);
    message += Tr(": ");
    // "2024-01-05 is a Friday (金), not 土"
    message += TrFormat("%1$s is a %2$s (%3$s), not %4$s",
                        {IsoDate(date), kEnglishWeekdays[actual.c_encoding()], WeekdayName(actual),
                         WeekdayName(named)});
    throw CalendarError{std::move(message)};
}

}  // namespace

std::optional<year_month_day> ParseEverydayDateText(std::string_view typed, sys_days today) {
    const FoldedText folded(typed);
    std::string_view text = TrimBlanks(folded.view());
    std::string rewritten;
    // 2024.1.5: four digits, then dots.
    if (text.size() > 5 && text[4] == '.' &&
        text.substr(0, 4).find_first_not_of("0123456789"sv) == std::string_view::npos) {
        rewritten.assign(text);
        for (char& c : rewritten) c = c == '.' ? '/' : c;
        return ParseRewritten(rewritten, typed, today);
    }
    // The other forms all have a character past ASCII.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        return std::nullopt;
    }
    // Words first: 一昨日 and 明後日 must not be read as numerals.
    if (auto relative = ParseRelativeDateText(text, today, typed)) return relative;
    if (auto nth = ParseNthWeekdayText(text, typed)) return nth;  // 2024年1月第3水曜日
    if (const std::optional<weekday> named = TakeWeekday(text)) {
        return CheckWeekday(ParseRewritten(text, typed, today), *named, typed);
    }
    if (!WithDigits(text, rewritten, typed)) return std::nullopt;
    // 三日後, 来月十日
    if (auto relative = ParseRelativeDateText(rewritten, today, typed)) return relative;
    if (auto nth = ParseNthWeekdayText(rewritten, typed)) return nth;
    return ParseRewritten(rewritten, typed, today);
}

}  // namespace vesk::japanese
