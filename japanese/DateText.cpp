/*
 * Turns a typed date into a Gregorian year_month_day, or throws CalendarError whose message quotes
 * the text exactly as typed. ParseDateText first offers the text to ParseEverydayDateText.
 * Otherwise it folds full-width forms and trims blanks, then dispatches: a leading digit goes to
 * ParseWestern, the English day words go to Relative, and anything else goes to ParseJapanese.
 * Reader is a forward-only cursor over the folded text, and ReadMonthDay reads the part after the
 * year for both Western and 和暦 forms. The TodayFunction overload calls the clock only when the
 * text might be relative.
 */
#include "japanese/DateText.h"

#include <cstdint>
#include <string>

#include "japanese/CalendarError.h"
#include "japanese/CivilDate.h"
#include "japanese/DateCheck.h"
#include "japanese/Era.h"
#include "japanese/EverydayDateText.h"
#include "japanese/RelativeDateText.h"
#include "japanese/WidthFold.h"
#include "userlocale/Translation.h"

namespace vesk::japanese {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// Throws a message that quotes `typed` and then lists the accepted forms; it never returns, so
// callers need no return after it.
[[noreturn]] void RefuseForm(std::string_view typed, std::string_view forms) {
    std::string message = NotADate(typed);
    message += TrFormat(" (dates are written %s)", {forms});
    throw CalendarError{std::move(message)};
}

[[noreturn]] void RefuseUnknown(std::string_view typed) {
    RefuseForm(typed, Tr("2024-01-05, 2024/1/5, 20240105, 令和6年1月5日, R6.1.5, today, yesterday or "
                         "tomorrow"));
}

[[noreturn]] void Refuse(std::string_view typed, std::string_view reason) {
    std::string message = NotADate(typed);
    message += Tr(": ");
    message += reason;
    throw CalendarError{std::move(message)};
}

// A left-to-right reader over a folded text.
class Reader {
  public:
    explicit Reader(std::string_view text) noexcept : text_(text) {}

    bool atEnd() const noexcept { return pos_ == text_.size(); }
    char peek() const noexcept { return atEnd() ? '\0' : text_[pos_]; }

    void skipBlanks() noexcept {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // substr clamps at the end of the text, so a token longer than what remains simply fails to
    // match; the position moves only on a match.
    bool take(std::string_view token) noexcept {
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    bool takeChar(char c) noexcept {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }

    // Reads 1 to `most` decimal digits (at most 9); gives their count, 0 when
    // there is no digit, and `most + 1` when more digits follow.
    std::size_t digits(std::size_t most, std::uint32_t& value) noexcept {
        value = 0;
        std::size_t count = 0;
        // Stops at the first non-digit. If `most` digits are already read and another digit
        // follows, it returns most + 1 so that callers' range checks reject the number: with most
        // 2, "123" reads 1 and 2, sees 3 and returns 3.
        while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (count == most) return most + 1;
            value = value * 10 + static_cast<std::uint32_t>(text_[pos_] - '0');  // < 10^9
            ++count;
            ++pos_;
        }
        return count;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The Gregorian date of a year, month and day read from `typed`, or a refusal
// that says which part does not exist.
year_month_day Gregorian(std::uint32_t y, std::uint32_t m, std::uint32_t d,
                         std::string_view typed) {
    // The null era makes CheckDate judge a plain Gregorian date; RequireDate throws, quoting
    // `typed`, when the day does not exist.
    return RequireDate(CheckDate(nullptr, y, m, d), typed);
}

// After the year: "年M月D日" (with blanks between the parts), or M and D
// after `separator` as "-M-D". Returns false when the text has another form.
bool ReadMonthDay(Reader& in, std::uint32_t& m, std::uint32_t& d, bool kanji,
                  char separator) noexcept {
    // In the kanji form blanks may surround each number, and 日 must end the text.
    if (kanji) {
        in.skipBlanks();
        const std::size_t monthDigits = in.digits(2, m);
        in.skipBlanks();
        if (monthDigits < 1 || monthDigits > 2 || !in.take("月"sv)) return false;
        in.skipBlanks();
        const std::size_t dayDigits = in.digits(2, d);
        in.skipBlanks();
        return dayDigits >= 1 && dayDigits <= 2 && in.take("日"sv) && in.atEnd();
    }
    // The month and day must be joined by the same separator that followed the year, so "2024-1/5"
    // is refused.
    const std::size_t monthDigits = in.digits(2, m);
    if (monthDigits < 1 || monthDigits > 2 || !in.takeChar(separator)) return false;
    const std::size_t dayDigits = in.digits(2, d);
    return dayDigits >= 1 && dayDigits <= 2 && in.atEnd();
}

// Western forms: the text starts with a digit.
year_month_day ParseWestern(std::string_view text, std::string_view typed) {
    Reader in(text);
    std::uint32_t y = 0, m = 0, d = 0;
    // Exactly eight digits with nothing after them are read as YYYYMMDD: 20240105 gives 2024, 1,
    // 5. Nine or more digits return 9 and end in refusal.
    const std::size_t yearDigits = in.digits(8, y);
    if (yearDigits == 8 && in.atEnd()) return Gregorian(y / 10000, y / 100 % 100, y % 100, typed);
    const char separator = in.peek();
    // Only a four-digit year may be followed by '-' or '/'; a one- to four-digit year may be
    // followed only by 年.
    if (yearDigits == 4 && (separator == '-' || separator == '/')) {
        in.takeChar(separator);
        if (ReadMonthDay(in, m, d, false, separator)) return Gregorian(y, m, d, typed);
    } else if (yearDigits >= 1 && yearDigits <= 4) {
        in.skipBlanks();
        if (in.take("年"sv) && ReadMonthDay(in, m, d, true, '\0')) return Gregorian(y, m, d, typed);
    }
    RefuseUnknown(typed);
}

// The era a 和暦 text starts with, read from `in`; null when it names none.
const Era* ReadEra(Reader& in) noexcept {
    // Full and one-character names are tried for every era before any Latin initial. The initial
    // matches in either case, since 'R' - 'A' + 'a' is 'r'.
    for (const Era& era : Eras()) {
        if (in.take(era.name) || in.take(era.initial)) return &era;
    }
    const char c = in.peek();
    for (const Era& era : Eras()) {
        if (c == era.latin || c == era.latin - 'A' + 'a') {
            in.takeChar(c);
            return &era;
        }
    }
    return nullptr;
}

year_month_day ParseJapanese(std::string_view text, std::string_view typed) {
    Reader in(text);
    const Era* era = ReadEra(in);
    if (era == nullptr) RefuseUnknown(typed);
    in.skipBlanks();
    std::uint32_t y = 0, m = 0, d = 0;
    // 元 stands for the era's first year.
    if (in.take("元"sv)) {
        y = 1;
    } else {
        const std::size_t yearDigits = in.digits(4, y);
        if (yearDigits < 1 || yearDigits > 4) RefuseUnknown(typed);
    }
    in.skipBlanks();
    bool read = false;
    if (in.take("年"sv)) {
        read = ReadMonthDay(in, m, d, true, '\0');
    } else {
        const char separator = in.peek();
        // Unlike the Western forms, a 和暦 date may also use '.' between its parts, as in "R6.1.5".
        if (separator == '.' || separator == '/' || separator == '-') {
            in.takeChar(separator);
            read = ReadMonthDay(in, m, d, false, separator);
        }
    }
    if (!read) RefuseUnknown(typed);
    // FromJapanese throws when the era year, month or day falls outside the era or its calendar.
    return FromJapanese({era, static_cast<int>(y), m, d}, typed);
}

year_month_day Relative(sys_days today, int offset, std::string_view typed) {
    // Adding the offset may leave the supported range, for example yesterday from 0001-01-01, so
    // the result is checked.
    const year_month_day date{today + days{offset}};
    if (!InDateRange(date)) Refuse(typed, Tr("it falls outside 0001-01-01 to 9999-12-31"));
    return date;
}

}  // namespace

year_month_day ParseDateText(std::string_view typed, sys_days today) {
    // The everyday forms are tried before folding here, because ParseEverydayDateText does its own
    // folding.
    if (const auto everyday = ParseEverydayDateText(typed, today)) return *everyday;
    const FoldedText folded(typed);
    // When the folded text does not fit, it is refused as an unknown form.
    if (!folded.fits()) RefuseUnknown(typed);
    const std::string_view text = TrimBlanks(folded.view());
    if (text.empty()) RefuseUnknown(typed);
    if (text.front() >= '0' && text.front() <= '9') return ParseWestern(text, typed);
    if (EqualsIgnoringCase(text, "today"sv)) return Relative(today, 0, typed);
    if (EqualsIgnoringCase(text, "yesterday"sv)) return Relative(today, -1, typed);
    if (EqualsIgnoringCase(text, "tomorrow"sv)) return Relative(today, 1, typed);
    return ParseJapanese(text, typed);
}

year_month_day ParseIsoDateText(std::string_view typed) {
    const FoldedText folded(typed);
    // The Reader is built before `fits` is checked, but the condition tests `fits` before reading
    // any digit.
    Reader in(TrimBlanks(folded.view()));
    std::uint32_t y = 0, m = 0, d = 0;
    // Exactly four year digits and '-' separators are required; "2024/1/5" is refused.
    if (folded.fits() && in.digits(4, y) == 4 && in.takeChar('-') &&
        ReadMonthDay(in, m, d, false, '-')) {
        return Gregorian(y, m, d, typed);
    }
    RefuseForm(typed, "2024-01-05");
}

std::chrono::year_month_day ParseDateText(std::string_view text, TodayFunction today) {
    // today, yesterday, tomorrow, in either case or full-width, after blanks;
    // the Japanese words, and a period from today ("3日後").
    const std::size_t first = text.find_first_not_of(" \t");
    // Today is read only for texts that end as a relative phrase, or whose first non-blank byte is
    // t, T, y, Y or any non-ASCII byte. For other texts, such as "2024-01-05", the epoch is passed
    // and no clock is read.
    bool relative = EndsAsRelativeDateText(text);
    if (first != std::string_view::npos) {
        const auto c = static_cast<unsigned char>(text[first]);
        relative = relative || c == 't' || c == 'T' || c == 'y' || c == 'Y' || c >= 0x80;
    }
    return ParseDateText(text, relative ? today() : std::chrono::sys_days{});
}

}  // namespace vesk::japanese
