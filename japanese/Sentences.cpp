/*
 * Builds the Japanese sentences of the calendar pages, each appended to a caller's string.
 * WriteDate writes a date into a stack buffer from WriteInteger and literal UTF-8 kanji, and the
 * buffer is then appended in one call, so AppendDate and AppendDateWithWeekday grow the string
 * once per date. The sentence functions join those dates with literal particles. AppendMagnitude
 * writes backward counts without a sign, and 前 marks the direction instead.
 */
#include "japanese/Sentences.h"

#include "japanese/CivilDate.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// Room for "9999年12月31日" and a minus sign to spare.
constexpr std::size_t kDateTextRoom = 32;

// Copies `text` with no bound, so the caller's buffer must have room for it; each kanji here takes
// three UTF-8 bytes.
char* WriteLiteral(char* p, std::string_view text) {
    for (const char c : text) *p++ = c;
    return p;
}

// "2024年1月5日" at `p`, which has room for kDateTextRoom bytes; returns the end.
char* WriteDate(char* p, year_month_day date) {
    // The year is cast to int, so WriteInteger writes it signed. Month and day are written without
    // leading zeros: 2024-01-05 gives 2024年1月5日.
    p = WriteInteger(p, static_cast<int>(date.year()));
    p = WriteLiteral(p, "年"sv);
    p = WriteInteger(p, static_cast<unsigned>(date.month()));
    p = WriteLiteral(p, "月"sv);
    p = WriteInteger(p, static_cast<unsigned>(date.day()));
    return WriteLiteral(p, "日"sv);
}

void AppendWeekday(std::string& out, weekday w) {
    out += "（"sv;
    out += WeekdayName(w);
    out += "）"sv;
}

// |n| without a sign; n is a day count, far from the int64 minimum.
void AppendMagnitude(std::string& out, std::int64_t n) {
    // Negates in unsigned arithmetic, so no signed overflow can occur: for n = -364 the cast gives
    // 2^64 - 364, and 0 minus that wraps to 364.
    AppendUnsigned(out, n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
}

// "2024年1月1日から2024年12月31日まで"
void AppendFromTo(std::string& out, year_month_day from, year_month_day to) {
    AppendDate(out, from);
    out += "から"sv;
    AppendDate(out, to);
    out += "まで"sv;
}

}  // namespace

void AppendDate(std::string& out, year_month_day date) {
    char text[kDateTextRoom];
    out.append(text, static_cast<std::size_t>(WriteDate(text, date) - text));
}

void AppendDateWithWeekday(std::string& out, year_month_day date) {
    // "2024年1月5日（金）" in one piece: the holidays page writes many.
    char text[kDateTextRoom + 9];
    // The nine extra bytes hold the two full-width parentheses and a one-character weekday name,
    // at three UTF-8 bytes each.
    char* p = WriteDate(text, date);
    p = WriteLiteral(p, "（"sv);
    p = WriteLiteral(p, WeekdayName(weekday{sys_days{date}}));
    p = WriteLiteral(p, "）"sv);
    out.append(text, static_cast<std::size_t>(p - text));
}

void AppendJapaneseDateWithWeekday(std::string& out, const JapaneseDate& date) {
    AppendJapaneseDate(out, date);
    // The era year counts from 1 in the era's first Gregorian year, so 令和6年 is 2019 + 6 - 1 =
    // 2024. The weekday is taken from that Gregorian date.
    const year_month_day gregorian{year{date.era->firstYear + date.year - 1}, month{date.month},
                                   day{date.day}};
    AppendWeekday(out, weekday{sys_days{gregorian}});
}

void AppendHolidayText(std::string& out, const Holiday& holiday) {
    if (!holiday.text.empty()) {
        out += holiday.text;  // made once with the table
        return;
    }
    AppendDateWithWeekday(out, year_month_day{holiday.date});
    out += "　"sv;
    out += holiday.name;
    // A substitute's note takes precedence over the between-note. Only before.name is tested, and
    // after.name is then written as it is.
    if (!holiday.substituteFor.name.empty()) {
        out += "（"sv;
        out += holiday.substituteFor.name;
        out += "）"sv;
    } else if (!holiday.before.name.empty()) {
        out += "（"sv;
        out += holiday.before.name;
        out += "と"sv;
        out += holiday.after.name;
        out += "の間）"sv;
    }
}

void AppendHolidayCardText(std::string& out, const Holiday& holiday) {
    out += holiday.name;
    // Each reference reads as month and day, an ASCII space and its name: 9月21日 敬老の日.
    const auto appendRef = [&out](const HolidayRef& ref) {
        const year_month_day date{ref.date};
        AppendMonthDay(out, unsigned{date.month()}, unsigned{date.day()});
        out += " "sv;
        out += ref.name;
    };
    if (!holiday.substituteFor.name.empty()) {
        out += "（"sv;
        appendRef(holiday.substituteFor);
        out += "の振替）"sv;
    } else if (!holiday.before.name.empty()) {
        out += "（"sv;
        appendRef(holiday.before);
        out += "と"sv;
        appendRef(holiday.after);
        out += "の間）"sv;
    }
}

void AppendDayCountSentence(std::string& out, year_month_day from, year_month_day to,
                            const DayCount& count, bool inclusive) {
    // A count of zero takes the forward form, …は0日です。
    if (count.days >= 0) {
        AppendFromTo(out, from, to);
        // inclusive changes only the wording. The number printed is count.days as the caller
        // computed it; nothing is added here.
        out += inclusive ? "は初日を含めて" : "は";
        AppendInteger(out, count.days);
        out += "日です。"sv;
        return;
    }
    // Backward, as one says a day before another: "BはAから364日前です。"
    AppendDate(out, to);
    out += "は"sv;
    AppendDate(out, from);
    out += inclusive ? "から初日を含めて" : "から";
    AppendMagnitude(out, count.days);
    out += "日前です。"sv;
}

void AppendWeeksSentence(std::string& out, const DayCount& count) {
    // weeks and weekDays share the sign of days, so one word says the direction.
    AppendMagnitude(out, count.weeks);
    out += "週と"sv;
    AppendMagnitude(out, count.weekDays);
    // Only days decides the direction: days = -365 with weeks = -52 and weekDays = -1 gives
    // 52週と1日前です。
    out += count.days < 0 ? "日前です。"sv : "日です。"sv;
}

void AppendSpanSentence(std::string& out, const DayCount& count) {
    // years, months and dayRest share the sign of the direction.
    const bool backward = count.years < 0 || count.months < 0 || count.dayRest < 0;
    if (count.years != 0) {
        AppendMagnitude(out, count.years);
        out += "年"sv;
    }
    // Months are always written, even at zero: years 1, months 0 and dayRest 3 read 1年0ヶ月3日です。
    AppendMagnitude(out, count.months);
    out += "ヶ月"sv;
    AppendMagnitude(out, count.dayRest);
    out += backward ? "日前です。"sv : "日です。"sv;
}

void AppendAddSentence(std::string& out, year_month_day date, const Period& period,
                       year_month_day result) {
    AppendDate(out, date);
    out += "の"sv;
    AppendJapanesePeriod(out, period);
    out += "は"sv;
    AppendDateWithWeekday(out, result);
    out += "です。"sv;
}

void AppendBusinessDayCountSentence(std::string& out, year_month_day from, year_month_day to,
                                    std::int64_t count) {
    AppendFromTo(out, from, to);
    out += "の営業日は"sv;
    AppendInteger(out, count);
    out += "日です。"sv;
}

void AppendNthBusinessDaySentence(std::string& out, year_month_day date, std::int64_t n,
                                  year_month_day result) {
    // With n = 0, whether result equals date picks between the date itself being a business day
    // and the next business day after it.
    if (n == 0) {
        AppendDateWithWeekday(out, date);
        if (result == date) {
            out += "は営業日です。"sv;
            return;
        }
        out += "の次の営業日は"sv;
    } else {
        AppendDate(out, date);
        out += "の"sv;
        AppendMagnitude(out, n);
        // The sign of n picks 前 or 後, and the count is written without the sign: n = -3 gives
        // 3営業日前は.
        out += n < 0 ? "営業日前は" : "営業日後は";
    }
    AppendDateWithWeekday(out, result);
    out += "です。"sv;
}

void AppendAgeSentence(std::string& out, year_month_day birth, year_month_day on, const Age& age) {
    AppendDate(out, birth);
    out += "生まれの人は"sv;
    AppendDate(out, on);
    out += "に満"sv;
    AppendInteger(out, age.age);
    out += "歳（数え年"sv;
    AppendInteger(out, age.kazoe);
    out += "歳）です。"sv;
}

}  // namespace vesk::japanese
