#include "japanese/EverydayDateText.h"

#include <algorithm>
#include <array>
#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateText.h"
#include "japanese/RelativeDateText.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

constexpr std::array<std::string_view, 10> kKanjiDigits = {"〇", "一", "二", "三", "四",
                                                           "五", "六", "七", "八", "九"};
constexpr std::array<std::string_view, 7> kEnglishWeekdays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The value of a kanji digit at the text's start, its length in `size`; -1
// for none.
int KanjiDigit(std::string_view text, std::size_t& size) {
    if (text.starts_with("○"sv)) {
        size = "○"sv.size();
        return 0;
    }
    for (std::size_t i = 0; i < kKanjiDigits.size(); ++i) {
        if (text.starts_with(kKanjiDigits[i])) {
            size = kKanjiDigits[i].size();
            return static_cast<int>(i);
        }
    }
    return -1;
}

// 十, 百, 千 at the text's start; 0 for none.
int KanjiPower(std::string_view text) {
    if (text.starts_with("十"sv)) return 10;
    if (text.starts_with("百"sv)) return 100;
    if (text.starts_with("千"sv)) return 1000;
    return 0;
}

// Reads a run of kanji numerals at the text's start: digit by digit
// (二〇二四) or with 十, 百, 千 (二千二十四). Appends its decimal digits and
// gives the bytes read; 0 when the text does not start with one, kMalformed
// for a run that is no number (二十〇, 十二三).
constexpr std::size_t kMalformed = static_cast<std::size_t>(-1);

std::size_t ReadKanjiNumber(std::string_view text, std::string& out) {
    std::size_t pos = 0, size = 0;
    std::string plain;    // the digits read one by one
    long long total = 0;  // the sum of the parts before 十, 百, 千
    bool positional = false;
    int pending = -1;  // a digit waiting for its 十, 百 or 千
    while (pos < text.size() && plain.size() <= 6) {
        const std::string_view rest = text.substr(pos);
        if (const int digit = KanjiDigit(rest, size); digit >= 0) {
            // Two digits in a row, or 〇, only digit by digit (二〇二四).
            if (positional && (pending >= 0 || digit == 0)) return kMalformed;
            plain += static_cast<char>('0' + digit);
            pending = digit;
            pos += size;
        } else if (const int power = KanjiPower(rest); power != 0) {
            if (plain.size() > 1 && !positional) return kMalformed;
            positional = true;
            total += (pending >= 0 ? pending : 1) * power;  // [10, 9999]
            pending = -1;
            pos += "十"sv.size();
        } else {
            break;
        }
    }
    if (plain.size() > 6) return kMalformed;
    if (pos == 0) return 0;
    out += positional ? std::to_string(total + (pending >= 0 ? pending : 0)) : plain;
    return pos;
}

// The text with its kanji numerals written in digits; false when it has none.
// Raises CalendarError, quoting `typed`, for a run that is no number.
bool WithDigits(std::string_view text, std::string& out, std::string_view typed) {
    bool any = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t read = ReadKanjiNumber(text.substr(pos), out);
        if (read == kMalformed) {
            throw CalendarError{NotADate(typed) + Tr(": ") +
                                Tr("its kanji numerals are no number")};
        }
        if (read != 0) {
            any = true;
            pos += read;
        } else {
            out += text[pos++];
        }
    }
    return any;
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

bool AppendWithDigits(std::string_view text, std::string& out, std::string_view typed) {
    return WithDigits(text, out, typed);
}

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
    if (const std::optional<weekday> named = TakeWeekday(text)) {
        return CheckWeekday(ParseRewritten(text, typed, today), *named, typed);
    }
    if (!WithDigits(text, rewritten, typed)) return std::nullopt;
    // 三日後, 来月十日
    if (auto relative = ParseRelativeDateText(rewritten, today, typed)) return relative;
    return ParseRewritten(rewritten, typed, today);
}

}  // namespace vesk::japanese
