#include "japanese/KanjiNumerals.h"

#include <array>

namespace vesk::japanese {
namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, 10> kKanjiDigits = {"〇", "一", "二", "三", "四",
                                                           "五", "六", "七", "八", "九"};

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

// Reads a run of kanji numerals at the text's start, appends its decimal
// digits and gives the bytes read; 0 when the text does not start with one,
// kMalformed for a run that is no number.
constexpr std::size_t kMalformed = static_cast<std::size_t>(-1);

std::size_t ReadKanjiNumber(std::string_view text, std::string& out) {
    std::size_t pos = 0, size = 0;
    std::string plain;    // the digits read one by one
    long long total = 0;  // the sum of the parts before 十, 百, 千: [10, 9990]
    bool positional = false;
    int pending = -1;        // a digit waiting for its 十, 百 or 千
    int lastPower = 10'000;  // the place word before; the next must be smaller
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
            if (power >= lastPower) return kMalformed;  // 十十, 千千, 百千
            positional = true;
            lastPower = power;
            total += (pending >= 0 ? pending : 1) * power;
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

}  // namespace

std::optional<bool> AppendKanjiAsDigits(std::string_view text, std::string& out) {
    bool any = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t read = ReadKanjiNumber(text.substr(pos), out);
        if (read == kMalformed) return std::nullopt;
        if (read != 0) {
            any = true;
            pos += read;
        } else {
            out += text[pos++];
        }
    }
    return any;
}

}  // namespace vesk::japanese
