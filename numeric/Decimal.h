#pragma once
// Whole numbers as decimal digits, written where the caller has room: the
// days, months and years of the answers, which are short.

#include <cstddef>
#include <cstdint>

namespace vesk {

// The most bytes WriteDecimal and WriteSignedDecimal write.
inline constexpr std::size_t kDecimalRoom = 20;

// The digits of `value` at `p`, without leading zeros ("0" for zero);
// returns the end.
inline char* WriteDecimal(char* p, std::uint64_t value) noexcept {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (value < 100) {  // months, days and the years of a span
        if (value < 10) {
            *p = static_cast<char>('0' + value);
            return p + 1;
        }
        p[0] = kPairs[2 * value];
        p[1] = kPairs[2 * value + 1];
        return p + 2;
    }
    std::size_t digits = 3;
    for (std::uint64_t next = 1000; digits < 20 && value >= next; next *= 10) ++digits;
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
