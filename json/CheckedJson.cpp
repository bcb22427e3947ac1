/*
 * Reads values out of JSON text that has already been checked, walking raw bytes with no bounds or
 * grammar checks. SkipCheckedValue finds where a value ends by counting brackets. UnescapeChecked
 * decodes a string literal with HexValue and AppendUtf8. WholeNumber turns a number token into an
 * integer only when its value is exactly whole and has at most 15 digits. These functions stop at
 * a terminating byte rather than at an end pointer.
 */
#include "json/CheckedJson.h"

#include <algorithm>

namespace vesk::cli {

unsigned HexValue(const char* p) noexcept {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        // c | 0x20 turns 'A' to 'F' into 'a' to 'f', so both cases read alike: "00e9" gives 14 *
        // 16 + 9 = 233.
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return value;
}

// Writes 1 to 4 bytes, chosen by the code point's range: U+3042 becomes E3 81 82.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

const char* SkipCheckedValue(const char* p) noexcept {
    int depth = 0;  // the arrays and objects open around `p`
    // The do-while reads a scalar at depth 0 once and then ends. A container runs until its
    // closing bracket brings the depth back to 0.
    do {
        const char c = *p;
        if (c == '"') {
            // A backslash skips one more byte, so an escaped quote does not end the string.
            for (++p; *p != '"'; ++p) {
                if (*p == '\\') ++p;  // the escaped byte; \uXXXX's digits are plain
            }
            ++p;
        } else if (c == '[' || c == '{') {
            ++depth;
            ++p;
        } else if (c == ']' || c == '}') {
            --depth;
            ++p;
        } else if (depth == 0) {
            // A number or a literal: up to the byte that ends it.
            while (*p != ',' && *p != ']' && *p != '}' && *p != ' ' && *p != '\t' && *p != '\r' &&
                   *p != '\n' && *p != '\0') {
                ++p;
            }
        } else {
            // Inside containers, every other byte, including those of numbers and literals, is
            // stepped over one at a time; none of them is a quote or a bracket.
            ++p;
        }
    } while (depth > 0);
    return p;
}

const char* UnescapeChecked(const char* p, std::string& out) {
    ++p;
    for (;;) {
        const char c = *p;
        if (c == '"') return p + 1;
        if (c != '\\') {
            out += c;
            ++p;
            continue;
        }
        const char kind = p[1];
        if (kind != 'u') {
            constexpr std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
            // The position of the escape letter in `from` picks the byte in `to`: 'n' is at index
            // 5, which gives '\n'.
            out += to[from.find(kind)];
            p += 2;
            continue;
        }
        char32_t code = HexValue(p + 2);
        p += 6;
        if (code >= 0xD800 && code <= 0xDBFF) {  // checked: a low surrogate follows
            code = 0x10000 + ((code - 0xD800) << 10) + (HexValue(p + 2) - 0xDC00);
            p += 6;
        }
        AppendUtf8(out, code);
    }
}

std::optional<std::int64_t> WholeNumber(std::string_view token) {
    bool negative = false;
    if (token.front() == '-') {
        negative = true;
        token.remove_prefix(1);
    }
    // The significant digits and the power of ten they are scaled by.
    std::string_view integer = token, fraction;
    std::int64_t exponent = 0;
    if (const auto e = token.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view digits = token.substr(e + 1);
        bool minus = false;
        if (digits.front() == '+' || digits.front() == '-') {
            minus = digits.front() == '-';
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            // The cap keeps exponent * 10 from overflowing, and it is far above any exponent that
            // a 15-digit result allows.
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000);  // saturates
        }
        if (minus) exponent = -exponent;
        integer = token.substr(0, e);
    }
    if (const auto dot = integer.find('.'); dot != std::string_view::npos) {
        fraction = integer.substr(dot + 1);
        integer = integer.substr(0, dot);
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    while (!integer.empty() && integer.front() == '0') integer.remove_prefix(1);
    // value = digits(integer fraction) * 10^(exponent - |fraction|)
    std::string_view digits = integer;
    std::string joined;
    if (!fraction.empty()) {
        joined.assign(integer).append(fraction);
        digits = joined;
        while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    }
    std::int64_t scale = exponent - static_cast<std::int64_t>(fraction.size());
    while (!digits.empty() && digits.back() == '0') {  // trailing zeros of the integer part
        digits.remove_suffix(1);
        ++scale;
    }
    // All zeros, -0 included, return 0.
    if (digits.empty()) return 0;
    // "0.5" leaves digits "5" with scale -1.
    if (scale < 0) return std::nullopt;  // a fraction remains
    // digits.size() plus scale is the digit count of the result, and keeping it to 15 keeps the
    // value below 10^15. For example, 2.024e3 gives digits 2024 and scale 3 - 3 = 0, so the value
    // is 2024.
    if (static_cast<std::int64_t>(digits.size()) + scale > 15) return std::nullopt;
    std::int64_t value = 0;  // below 10^15
    for (const char c : digits) value = value * 10 + (c - '0');
    for (std::int64_t i = 0; i < scale; ++i) value *= 10;
    return negative ? -value : value;
}

}  // namespace vesk::cli
