#include "datecalc/PageComputations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "numeric/Decimal.h"
#include "textconv/Conversions.h"

namespace vesk {
namespace {

using namespace std::string_view_literals;

// Day names by weekday index, Sunday first.
constexpr std::array<std::string_view, 7> kDayNames = {"日", "月", "火", "水", "木", "金", "土"};

// The value of four decimal digits at `p`; false when any byte is none.
// All four are read at once, the first into the lowest byte.
bool FourDigits(const char* p, std::uint64_t& value) {
    std::uint32_t x = 0;
    std::memcpy(&x, p, 4);
    // A digit's byte has 3 in its high half, and still has with 6 added; a
    // carry out of a byte comes only from one that fails already.
    if (((x & 0xF0F0F0F0u) | ((x + 0x06060606u) & 0xF0F0F0F0u) >> 4) != 0x33333333u) return false;
    x -= 0x30303030u;       // the digits d0 d1 d2 d3
    x = x * 10 + (x >> 8);  // bytes 0 and 2: d0 d1 and d2 d3 as two-digit numbers
    value = (x & 0xFFu) * 100 + (x >> 16 & 0xFFu);
    return true;
}

// The value of a text of one, two or four decimal digits, as a date's fields
// mostly are, taken without a loop; false for any other text.
[[gnu::always_inline]] inline bool ShortDigits(std::string_view text, std::uint64_t& value) {
    const auto digit = [&text](std::size_t i) { return static_cast<unsigned char>(text[i] - '0'); };
    switch (text.size()) {
        case 1:
            value = digit(0);
            return digit(0) <= 9;
        case 2:
            value = digit(0) * 10u + digit(1);
            return std::max(digit(0), digit(1)) <= 9;
        case 4:
            return std::endian::native == std::endian::little && FourDigits(text.data(), value);
        default:
            return false;
    }
}

// The value of a text of 1 to `most` (at least 4) decimal digits and nothing
// else; false for any other text.
bool Digits(std::string_view text, std::size_t most, std::uint64_t& value) {
    if (ShortDigits(text, value)) return true;
    if (text.empty() || text.size() > most) return false;
    std::uint64_t v = 0;
    for (const char c : text) {
        const auto digit = static_cast<unsigned char>(c - '0');
        if (digit > 9) return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

// A field's real, stored as a 64-bit real at once (EOverflow beyond that range).
// A text of 1 to 15 decimal digits and nothing else is taken straight as its
// integer: real parse builds exactly that value (below 10^15 < 2^53 every step
// is exact, whatever the separator) and storing it changes nothing, so the
// shortcut gives the same bits.
double ParseStored(std::string_view text) {
    if (std::uint64_t value = 0; Digits(text, 15, value)) return static_cast<double>(value);
    return Stored(RealParse(text));
}

// A field's integer (EConvertError for a text that is none). A text of 1 to 9
// decimal digits is its value, below 2^31, as integer parse reads it.
std::int32_t ParseInteger(std::string_view text) {
    if (std::uint64_t value = 0; Digits(text, 9, value)) return static_cast<std::int32_t>(value);
    return IntegerParse(text);
}

// The day number of a date whose fields are plain digits within the bounds of
// WholeDayNumber, taken in integers; false for any other fields, which take
// the reals' way. Such fields read as their integers and DayNumber gives
// exactly this value, so the shortcut changes nothing.
bool WholeDayNumberOf(std::string_view year, std::string_view month, std::string_view day,
                      std::int64_t& dayNumber) {
    std::uint64_t y = 0, m = 0, d = 0;
    // Most dates: fields of at most four digits, far within the bounds.
    if (ShortDigits(year, y) && ShortDigits(month, m) && ShortDigits(day, d)) [[likely]] {
        dayNumber = WholeDayNumber(static_cast<std::int64_t>(y), static_cast<std::int64_t>(m),
                                   static_cast<std::int64_t>(d));
        return true;
    }
    if (!Digits(year, 10, y) || !Digits(month, 10, m) || !Digits(day, 13, d)) return false;
    if (y > std::uint64_t{kWholeDateLimit} || m > std::uint64_t{kWholeDateLimit} ||
        d > std::uint64_t{kWholeDayLimit})
        return false;
    dayNumber = WholeDayNumber(static_cast<std::int64_t>(y), static_cast<std::int64_t>(m),
                               static_cast<std::int64_t>(d));
    return true;
}

// A whole number below 10^15 in magnitude as real-to-text writes it (its
// decimal digits), at `p`; nullptr for any other value.
char* WriteWholeReal(char* p, double value) {
    if (!(std::fabs(value) < 1e15)) return nullptr;
    const auto whole =
        static_cast<std::int64_t>(value);  // -0 becomes 0, written "0" as real-to-text does
    if (static_cast<double>(whole) != value) return nullptr;
    return WriteSignedDecimal(p, whole);
}

// A sentence composed at a place with room for it, and then appended at
// once: its pieces are short, and one append of them all costs less than an
// append of each.
class Sentence {
  public:
    explicit Sentence(char* at) : end_(at) {}

    Sentence& operator<<(std::string_view piece) {
        const char* from = piece.data();
        const std::size_t n = piece.size();
        // Field texts and day names are short: up to 16 bytes in two
        // overlapping moves of a fixed size, each within the piece.
        if (n >= 8 && n <= 16) {
            std::memcpy(end_, from, 8);
            std::memcpy(end_ + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(end_, from, 4);
            std::memcpy(end_ + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) end_[i] = from[i];
        } else {
            std::memcpy(end_, from, n);
        }
        end_ += n;
        return *this;
    }
    // A literal: its length is known here, so it is copied without a call.
    template <std::size_t N>
    Sentence& operator<<(const char (&literal)[N]) {
        std::memcpy(end_, literal, N - 1);
        end_ += N - 1;
        return *this;
    }
    Sentence& Real(double value) {
        char* const whole = WriteWholeReal(end_, value);
        end_ = whole != nullptr ? whole : WriteRealText(end_, value);
        return *this;
    }
    char* End() const { return end_; }

  private:
    char* end_;
};

// Appends what `write` writes at a place with room for kSentenceRoom bytes.
template <typename Write>
void AppendWritten(std::string& out, Write write) {
    char text[kSentenceRoom];
    out.append(text, static_cast<std::size_t>(write(text) - text));
}

}  // namespace

std::int32_t WeekdayPageIndex(std::string_view year, std::string_view month, std::string_view day) {
    const std::int32_t y = ParseInteger(year);
    const std::int32_t m = ParseInteger(month);
    const std::int32_t d = ParseInteger(day);
    return WeekdayIndex(y, m, d);
}

char* WriteWeekdaySentence(char* p, std::string_view year, std::string_view month,
                           std::string_view day, std::int32_t index) {
    // [-6, 6]; negatives have no name.
    const std::string_view name = index >= 0 ? kDayNames[static_cast<std::size_t>(index)] : "";
    Sentence sentence(p);
    sentence << "  " << year << "年" << month << "月" << day << "日は（" << name
             << "）曜日です。"sv;
    return sentence.End();
}

void AppendWeekdaySentence(std::string& out, std::string_view year, std::string_view month,
                           std::string_view day, std::int32_t index) {
    if (year.size() + month.size() + day.size() <= kSentenceRoom - 64) {
        AppendWritten(out,
                      [&](char* p) { return WriteWeekdaySentence(p, year, month, day, index); });
        return;
    }
    // Field texts of any length.
    const std::string_view name = index >= 0 ? kDayNames[static_cast<std::size_t>(index)] : "";
    out += "  "sv;
    out += year;
    out += "年"sv;
    out += month;
    out += "月"sv;
    out += day;
    out += "日は（"sv;
    out += name;
    out += "）曜日です。"sv;
}

DaySpanValues DaySpanPageValues(std::string_view year1, std::string_view month1,
                                std::string_view day1, std::string_view year2,
                                std::string_view month2, std::string_view day2) {
    // Dates of plain digits: the day numbers in integers, whose difference
    // (below 2^44) the reals hold exactly, as they do the two day numbers.
    std::int64_t from = 0, to = 0;
    if (WholeDayNumberOf(year1, month1, day1, from) && WholeDayNumberOf(year2, month2, day2, to)) {
        const auto difference = static_cast<double>(to - from);  // x - x is +0 in both
        return {difference, ApproxSpan(difference)};
    }
    // Date (1) is parsed and counted before anything of date (2) is read.
    const double y1 = ParseStored(year1);
    const double m1 = ParseStored(month1);
    const double d1 = ParseStored(day1);
    const double first = DayNumber(y1, m1, d1);
    const double y2 = ParseStored(year2);
    const double m2 = ParseStored(month2);
    const double d2 = ParseStored(day2);
    const double second = DayNumber(y2, m2, d2);
    const double difference = StoredSum(second, -first);
    return {difference, ApproxSpan(difference)};
}

char* WriteDaySpanCount(char* p, double count) {
    Sentence sentence(p);
    sentence << "(１)から(２)までの日数は  ";
    sentence.Real(count) << "日です。";
    return sentence.End();
}

void AppendDaySpanCount(std::string& out, double count) {
    AppendWritten(out, [&](char* p) { return WriteDaySpanCount(p, count); });
}

char* WriteDaySpanApprox(char* p, const ApproxSpanResult& span) {
    Sentence sentence(p);
    sentence << " およそ  ";
    sentence.Real(span.years) << "年  ";
    sentence.Real(span.months) << "ヶ月...です。";
    return sentence.End();
}

void AppendDaySpanApprox(std::string& out, const ApproxSpanResult& span) {
    AppendWritten(out, [&](char* p) { return WriteDaySpanApprox(p, span); });
}

RealDate DateAfterPageDate(std::string_view year, std::string_view month, std::string_view day,
                           std::string_view days) {
    std::int64_t dayNumber = 0;
    std::uint64_t count = 0;
    if (WholeDayNumberOf(year, month, day, dayNumber) && Digits(days, 13, count) &&
        count <= std::uint64_t{kWholeDayLimit}) {
        // Below 2^44: the reals' sum is exact, as this one is.
        return DateFromDayNumber(static_cast<double>(dayNumber + static_cast<std::int64_t>(count)));
    }
    const double y = ParseStored(year);
    const double m = ParseStored(month);
    const double d = ParseStored(day);
    const double n = ParseStored(days);  // all four fields are read first
    return DateFromDayNumber(StoredSum(DayNumber(y, m, d), n));
}

char* WriteDateAfterSentence(char* p, const RealDate& date) {
    Sentence sentence(p);
    sentence << "  ";
    sentence.Real(date.year) << "年 ";
    sentence.Real(date.month) << "月 ";
    sentence.Real(date.day) << "日です。";
    return sentence.End();
}

void AppendDateAfterSentence(std::string& out, const RealDate& date) {
    AppendWritten(out, [&](char* p) { return WriteDateAfterSentence(p, date); });
}

std::string WeekdayPage(std::string_view year, std::string_view month, std::string_view day) {
    const std::int32_t index = WeekdayPageIndex(year, month, day);
    std::string text;
    AppendWeekdaySentence(text, year, month, day, index);
    return text;
}

DaySpanTexts DaySpanPage(std::string_view year1, std::string_view month1, std::string_view day1,
                         std::string_view year2, std::string_view month2, std::string_view day2) {
    const DaySpanValues values = DaySpanPageValues(year1, month1, day1, year2, month2, day2);
    DaySpanTexts texts;
    AppendDaySpanCount(texts.count, values.count);
    AppendDaySpanApprox(texts.span, values.span);
    return texts;
}

std::string DateAfterPage(std::string_view year, std::string_view month, std::string_view day,
                          std::string_view days) {
    const RealDate date = DateAfterPageDate(year, month, day, days);
    std::string text;
    AppendDateAfterSentence(text, date);
    return text;
}

std::string UptimeText(std::uint32_t tickCount) {
    const std::uint32_t s = tickCount / 1000;  // [0, 4294967]
    // Each part fits a 32-bit integer: hours <= 1193.
    const auto hours = static_cast<std::int32_t>(s / 3600);
    const auto minutes = static_cast<std::int32_t>((s / 60) % 60);
    const auto seconds = static_cast<std::int32_t>(s % 60);
    return IntegerToText(hours) + "時間 " + IntegerToText(minutes) + "分 " +
           IntegerToText(seconds) + "秒 ";
}

}  // namespace vesk
