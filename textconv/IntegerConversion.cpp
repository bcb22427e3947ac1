// Integer parse, integer-to-text and the date texts.

#include <cstdio>

#include "failures/Failures.h"
#include "textconv/Conversions.h"
#include "textconv/MessageText.h"

namespace vesk {
namespace {

// Gives 0 to 15 for an ASCII hexadecimal digit of either case and -1 for any other byte, which the
// hexadecimal loop treats as a rejection.
int HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The message quotes the whole text as given, leading blanks included, not only the offending
// character.
[[noreturn]] void RejectInteger(std::string_view text) {
    throw EConvertError(FillMessage(kIntegerParseMessage, text));
}

}  // namespace

std::int32_t IntegerParse(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool hexadecimal = false;
    bool negative = false;
    // A sign excludes a hexadecimal prefix: in "-$10" the "$" is then read as a decimal digit and
    // rejected.
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    } else if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    }
    // "0x" alone is rejected here, while "0" alone fails the two-byte test and is read as decimal.
    if (i == n) RejectInteger(text);  // nothing after the blanks, sign or prefix

    if (hexadecimal) {
        std::uint32_t value = 0;
        int significant = 0;  // digits after the leading zeros, at most 8
        for (; i < n; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0) RejectInteger(text);
            // Leading zeros are skipped uncounted, so "$000000001" passes while nine significant
            // digits fail.
            if (significant > 0 || digit != 0) {
                if (++significant > 8) RejectInteger(text);
                value = (value << 4) | static_cast<std::uint32_t>(digit);
            }
        }
        // For example "$FFFFFFFF" gives -1 and "$80000000" gives -2147483648.
        return static_cast<std::int32_t>(value);  // two's complement: 80000000 .. FFFFFFFF < 0
    }

    // Magnitude limit: 2147483647, or 2147483648 with a "-".
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') RejectInteger(text);
        // Checking after every digit keeps the magnitude at most limit * 10 + 9 before the test,
        // far below the 64-bit range.
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');  // < 2^35 here
        if (magnitude > limit) RejectInteger(text);
    }
    // Negation through unsigned arithmetic: -2147483648 has no positive twin.
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

std::string IntegerToText(std::int32_t value) { return std::to_string(value); }

std::string DateText(const LocalDate& date) {
    char text[32];
    // %04d pads short years with zeros, while a five-digit year keeps all five digits.
    std::snprintf(text, sizeof text, "%04d %02d %02d", date.year, date.month, date.day);
    return text;
}

std::string TodayAsText() {
    const std::chrono::year_month_day today{LocalToday()};
    return DateText({static_cast<int>(today.year()),
                     static_cast<int>(static_cast<unsigned>(today.month())),
                     static_cast<int>(static_cast<unsigned>(today.day()))});
}

}  // namespace vesk
