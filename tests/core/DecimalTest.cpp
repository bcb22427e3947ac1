// Whole numbers as decimal digits, against the standard library's to_chars.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numeric/Decimal.h"

namespace vesk {
namespace {

std::string Written(std::int64_t value) {
    char text[kDecimalRoom + 1];
    return std::string(text, WriteSignedDecimal(text, value));
}

std::string Reference(std::int64_t value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(Decimal, WritesWhatToCharsWritesAroundEveryPowerOfTenAndAtRandom) {
    std::vector<std::int64_t> values = {0, std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max()};
    // 10^0 to 10^18, the last power below the type's maximum.
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t near : {power - 1, power, power + 1}) {
            values.push_back(near);
            values.push_back(-near);
        }
        if (power > std::numeric_limits<std::int64_t>::max() / 10) break;
    }
    std::mt19937_64 random(310);
    for (int i = 0; i < 100000; ++i) {
        // Negated through unsigned arithmetic, so that the lowest value wraps to itself.
        const std::uint64_t bits = random() >> (random() % 64);
        values.push_back(static_cast<std::int64_t>(i % 2 != 0 ? 0 - bits : bits));
    }
    for (const std::int64_t value : values) ASSERT_EQ(Written(value), Reference(value)) << value;
    char text[kDecimalRoom];
    EXPECT_EQ(std::string(text, WriteDecimal(text, std::numeric_limits<std::uint64_t>::max())),
              "18446744073709551615");
}

}  // namespace
}  // namespace vesk
