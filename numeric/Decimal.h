#pragma once
// Whole numbers as decimal digits, written where the caller has room: the
// days, months and years of the answers, which are short.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vesk {

// The most bytes WriteDecimal and WriteSignedDecimal write.
inline constexpr std::size_t kDecimalRoom = 20;

// The digits of `value` at `p`, without leading zeros ("0" for zero);
// returns the end. Writes at least two bytes. The number of digits is found
// without a branch on it: the values of a run of answers (days, months) have
// one or another at random.
inline char* WriteDecimal(char* p, std::uint64_t value) noexcept {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (value < 100) {  // months, days and the years of a span
        const char* const pair = kPairs + 2 * value;
        const bool one = value < 10;  // its pair's second digit alone
        p[0] = pair[one];
        p[1] = pair[1];
        return p + 2 - one;
    }
    static constexpr auto kPowers = [] {
        std::array<std::uint64_t, 20> powers{};
        std::uint64_t power = 1;
        for (std::uint64_t& entry : powers) {
            entry = power;
            power *= 10;  // wraps after the last one, which is not kept
        }
        return powers;
    }();
    // floor(log10(value)) is (bit_width(value) * 1233) >> 12, or one less
    // (1233 / 4096 is just above log10(2)).
    const auto log = static_cast<std::size_t>(std::bit_width(value) * 1233 >> 12);
    const std::size_t digits = log + 1 - (value < kPowers[log] ? 1 : 0);
    char* const end = p + digits;
    char* q = end;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--q = kPairs[pair + 1];
        *--q = kPairs[pair];
    }
    if (value >= 10) {
        const auto pair = static_cast<std::size_t>(value) * 2;
        *--q = kPairs[pair + 1];
        *--q = kPairs[pair];
    } else {
        *--q = static_cast<char>('0' + value);
    }
    return end;
}

// The same with a "-" before a negative value. Without a branch on the sign:
// the signs of a run of answers (day spans) may fall either way at random.
inline char* WriteSignedDecimal(char* p, std::int64_t value) noexcept {
    const bool negative = value < 0;
    *p = '-';
    p += negative;
    // Through unsigned, so that the most negative value has a magnitude too.
    const auto bits = static_cast<std::uint64_t>(value);
    return WriteDecimal(p, negative ? 0 - bits : bits);
}

}  // namespace vesk
