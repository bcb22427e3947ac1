// The software extended arithmetic against the exact rules it follows. Where
// the processor's long double is the 80-bit format (x86), every operation is
// also cross-checked bit for bit against the hardware on boundary and random
// operands.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numeric/Extended.h"
#include "textconv/Conversions.h"
#include "failures/Failures.h"
#include "numeric/PowersOfTen.h"

namespace vesk {
namespace {

// The first argument packs the sign bit above a 15-bit exponent biased by 16383. The second is the
// 64-bit significand, whose top bit is stored rather than implied.
Extended Bits(std::uint16_t se, std::uint64_t m) { return Extended::FromBits(se, m); }

TEST(Extended, ExactConstructionFromDoubles) {
    // 1.0 is 2^0, so its exponent field is the bias 0x3FFF and only the significand's top bit is
    // set.
    EXPECT_TRUE(Extended::FromDouble(1.0).SameBits(Bits(0x3FFF, 1ull << 63)));
    EXPECT_TRUE(Extended::FromDouble(-2.0).SameBits(Bits(0xC000, 1ull << 63)));
    EXPECT_TRUE(Extended::FromDouble(-0.0).SameBits(Bits(0x8000, 0)));
    // The smallest 64-bit denormal is a normal extended value: 2^-1074.
    EXPECT_TRUE(Extended::FromDouble(4.9406564584124654e-324).SameBits(Bits(16383 - 1074, 1ull << 63)));
    EXPECT_TRUE(Extended::FromDouble(std::numeric_limits<double>::infinity()).IsInfinity());
    // INT64_MIN is -2^63: sign 0x8000 plus exponent 0x3FFF + 63 = 0x403E, which sums to 0xC000 +
    // 62.
    EXPECT_TRUE(Extended::FromInt(INT64_MIN).SameBits(Bits(0xC000 + 62, 1ull << 63)));
}

TEST(Extended, RoundsEveryOperationToNearestEven) {
    const Extended one = Extended::FromUnsigned(1);
    const Extended max64 = Extended::FromUnsigned(UINT64_MAX);
    // 2^64 - 1 + 1 carries into a new binade; 2^64 - 1 + 0.5 is a tie that goes to even (up).
    EXPECT_TRUE((max64 + one).SameBits(Bits(0x3FFF + 64, 1ull << 63)));
    EXPECT_TRUE((max64 + Extended::FromDouble(0.5)).SameBits(Bits(0x3FFF + 64, 1ull << 63)));
    // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: ties to even keeps 2^64.
    const Extended two64 = Extended::FromDouble(18446744073709551616.0);
    EXPECT_TRUE((two64 + one).SameBits(two64));
    // Near 2^64 the step between values is 2. So 2^64 + 3 is a tie between 2^64 + 2 (odd
    // significand) and 2^64 + 4, and ties to even picks 2^64 + 4, a significand of 2^63 + 2.
    EXPECT_TRUE((two64 + Extended::FromDouble(3)).SameBits(Bits(0x3FFF + 64, (1ull << 63) + 2)));
    // 1/7 rounds down, 2/3 rounds up in the last place.
    EXPECT_TRUE((one / Extended::FromUnsigned(7)).SameBits(Bits(0x3FFC, 0x9249249249249249ull)));
    EXPECT_TRUE((Extended::FromUnsigned(2) / Extended::FromUnsigned(3))
                    .SameBits(Bits(0x3FFE, 0xAAAAAAAAAAAAAAABull)));
    // The constants of the date arithmetic are the nearest values to 306/10 and 1221/10.
    EXPECT_TRUE((Extended::FromUnsigned(306) / Extended::FromUnsigned(10))
                    .SameBits(Bits(0x4003, 0xF4CCCCCCCCCCCCCDull)));
    EXPECT_TRUE((Extended::FromUnsigned(1221) / Extended::FromUnsigned(10))
                    .SameBits(Bits(0x4005, 0xF433333333333333ull)));
}

TEST(Extended, SpecialValuesAndSignedZeros) {
    const Extended zero, negZero = -Extended();
    const Extended inf = Extended::FromDouble(INFINITY);
    // Under round to nearest, +0 plus -0 and x minus x both give +0, while -0 plus -0 keeps -0.
    EXPECT_TRUE((zero + negZero).SameBits(zero));
    EXPECT_TRUE((negZero + negZero).SameBits(negZero));
    EXPECT_TRUE((Extended::FromUnsigned(5) - Extended::FromUnsigned(5)).SameBits(zero));
    EXPECT_TRUE((inf - inf).IsNaN());
    EXPECT_TRUE((inf * zero).IsNaN());
    EXPECT_TRUE((Extended::FromUnsigned(1) / zero).IsInfinity());
    EXPECT_TRUE((zero / zero).IsNaN());
    EXPECT_TRUE(Extended::FromDouble(-0.5).Trunc().SameBits(negZero));
    EXPECT_TRUE(Extended::FromDouble(-1.5).Trunc().SameBits(Extended::FromDouble(-1)));
    // Equality treats the two zeros as equal and any NaN as unequal, even to itself.
    EXPECT_TRUE(zero == negZero);
    EXPECT_FALSE(inf - inf == inf - inf);
    EXPECT_TRUE(Extended::FromDouble(-3) < Extended::FromDouble(-2));
    EXPECT_TRUE(negZero < Extended::FromDouble(1e-300));
}

TEST(Extended, OverflowAndUnderflowAtTheEdgesOfTheRange) {
    // The largest finite value has exponent field 0x7FFE and all 64 significand bits set, so
    // doubling it or adding it to itself overflows to infinity.
    const Extended largest = Bits(0x7FFE, UINT64_MAX);
    EXPECT_TRUE((largest * Extended::FromUnsigned(2)).IsInfinity());
    EXPECT_TRUE((largest + largest).IsInfinity());
    // Gradual underflow: the smallest normal halved is a denormal, exactly.
    const Extended smallestNormal = Bits(0x0001, 1ull << 63);
    // The smallest normal is 2^-16382. Halving it gives exponent field 0, which scales like field
    // 1, with the significand shifted right one place to 2^62.
    EXPECT_TRUE((smallestNormal / Extended::FromUnsigned(2)).SameBits(Bits(0, 1ull << 62)));
    const Extended smallestDenormal = Bits(0, 1);
    // Half the smallest denormal lies exactly between 0 and it, so the even neighbour 0 wins. 1.5
    // times it lies between 1 and 2 units, and 2 is the even one.
    EXPECT_TRUE((smallestDenormal / Extended::FromUnsigned(2)).SameBits(Bits(0, 0)));  // tie to even: 0
    EXPECT_TRUE((smallestDenormal * Extended::FromDouble(1.5)).SameBits(Bits(0, 2)));  // tie to even: 2
}

// Storing to double keeps 53 of the 64 significand bits, so bit 10 is half a unit in the last kept
// place. Bit 10 alone is a tie that stays at 1. Bits 11 and 10 round up to the even 1 + 2^-51. Any
// lower bit set breaks a tie upward.
TEST(Extended, StoredRoundsToDoubleAndRaisesOverflow) {
    // 1 + 2^-53 is a tie between 1 and 1 + 2^-52: even keeps 1.
    EXPECT_EQ(Stored(Bits(0x3FFF, (1ull << 63) | (1ull << 10))), 1.0);
    EXPECT_EQ(Stored(Bits(0x3FFF, (1ull << 63) | (3ull << 10))), 1.0 + 0x1p-51);
    EXPECT_EQ(Stored(Bits(0x3FFF, (1ull << 63) | (1ull << 10) | 1u)), 1.0 + 0x1p-52);
    EXPECT_EQ(Stored(Extended::FromDouble(DBL_MAX)), DBL_MAX);
    // Just above DBL_MAX but still rounding down to it, and the first value that rounds up.
    EXPECT_EQ(Stored(Bits(0x43FE, UINT64_MAX - (1ull << 10) + 1 - (1ull << 10))), DBL_MAX);
    // Exponent 0x43FE is 2^1023. This significand is DBL_MAX plus half a unit, a tie whose even
    // neighbour is 2^1024, which no double can hold.
    EXPECT_THROW(Stored(Bits(0x43FE, UINT64_MAX - (1ull << 10) + 1)), EOverflow);
    EXPECT_THROW(Stored(Bits(0x43FF, 1ull << 63)), EOverflow);
    EXPECT_THROW(Stored(Extended::FromDouble(INFINITY)), EOverflow);
    EXPECT_THROW(Stored(Extended::FromDouble(NAN)), EInvalidOp);
    // Below the 64-bit range values become denormals or zero, never a failure.
    EXPECT_EQ(Stored(Bits(16383 - 1075, 1ull << 63)), 0.0);                       // 2^-1075: tie to 0
    // One low bit above the tie at 2^-1075 is enough to round up to the smallest denormal,
    // 2^-1074.
    EXPECT_EQ(Stored(Bits(16383 - 1075, (1ull << 63) + 1)), 4.9406564584124654e-324);
    EXPECT_EQ(Stored(Bits(1, 1ull << 63)), 0.0);
}

TEST(Extended, PowerOfTenTablesAreTheNearestValues) {
    // Independent check: 10^n = 10^(n-1) * 10 computed exactly with a growing
    // decimal string would be slow; instead check the recurrences that exact
    // values must satisfy and the known exact range.
    for (int k = 0; k <= 27; ++k) {
        Extended exact = Extended::FromUnsigned(1);
        // 10^k is 2^k times 5^k. 5^27 is about 7.5e18, below 2^64, while 5^28 is about 3.7e19, so
        // each product stays exact through k = 27.
        for (int i = 0; i < k; ++i) exact = exact * Extended::FromUnsigned(10);  // exact below 10^28
        SCOPED_TRACE(k);
        EXPECT_TRUE(pow10::kSmall[static_cast<std::size_t>(k)].SameBits(exact));
    }
    for (int j = 1; j < 16; ++j) {
        // kMedium[j] must equal the rounded 10^(32j), so entries 1 to 15 cover 10^32 to 10^480.
        EXPECT_TRUE(pow10::kMedium[static_cast<std::size_t>(j)].SameBits(pow10::NearestPowerOfTen(32 * j)));
    }
    EXPECT_EQ(pow10::kLarge[9].BiasedExponent(), 16383 + 15307);  // 10^4608 ~ 2^15307.6
}

#if LDBL_MANT_DIG == 64

// The 80-bit value sits in memory as the significand's eight bytes followed by the two bytes of
// sign and exponent, in host byte order. Any padding bytes beyond those ten stay zero.
long double ToHardware(Extended x) {
    long double value = 0;
    unsigned char raw[sizeof(long double)] = {};
    const std::uint64_t m = x.Mantissa();
    const std::uint16_t se = x.SignExponent();
    std::memcpy(raw, &m, 8);
    std::memcpy(raw + 8, &se, 2);
    std::memcpy(&value, raw, sizeof value);
    return value;
}

Extended FromHardware(long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof value);
    std::uint64_t m;
    std::uint16_t se;
    std::memcpy(&m, raw, 8);
    std::memcpy(&se, raw + 8, 2);
    return Extended::FromBits(se, m);
}

bool SameResult(Extended software, long double hardware) {
    const Extended h = FromHardware(hardware);
    // NaN payloads may differ between the two, so any NaN matches any other NaN and nothing else.
    if (software.IsNaN() || h.IsNaN()) return software.IsNaN() && h.IsNaN();
    return software.SameBits(h);
}

std::vector<Extended> Operands() {
    std::vector<Extended> values;
    const std::uint64_t mantissas[] = {1ull << 63, (1ull << 63) | 1, UINT64_MAX, UINT64_MAX - 1,
                                       0xC000000000000000ull, 0xAAAAAAAAAAAAAAABull};
    const std::uint16_t exponents[] = {0, 1, 2, 63, 0x3FFE, 0x3FFF, 0x4000, 0x403E,
                                       0x403F, 0x7FFD, 0x7FFE};
    for (std::uint16_t e : exponents) {
        for (std::uint64_t m : mantissas) {
            // With exponent field 0 the significand's top bit must be clear for a denormal, so
            // each pattern is shifted right one place there.
            values.push_back(Extended::FromBits(e, e == 0 ? m >> 1 : m));
            values.push_back(Extended::FromBits(static_cast<std::uint16_t>(e | 0x8000), e == 0 ? m >> 1 : m));
        }
    }
    values.push_back(Extended());
    values.push_back(-Extended());
    values.push_back(Extended::FromDouble(INFINITY));
    values.push_back(Extended::FromDouble(-INFINITY));
    values.push_back(Extended::FromBits(0, 1));
    std::mt19937_64 random(310);
    for (int i = 0; i < 3000; ++i) {
        // Mostly nearby exponents, so that additions really cancel and carry.
        const auto e = static_cast<std::uint16_t>(0x3FFF + static_cast<int>(random() % 129) - 64);
        const std::uint64_t m = random() | (1ull << 63);
        values.push_back(Extended::FromBits(static_cast<std::uint16_t>(e | ((random() & 1) << 15)), m));
    }
    for (int i = 0; i < 500; ++i) {
        // The remainder by 0x7FFF gives fields 0 to 0x7FFE, never 0x7FFF.
        const auto e = static_cast<std::uint16_t>(random() % 0x7FFF);
        values.push_back(Extended::FromBits(e, e == 0 ? random() >> 1 : random() | (1ull << 63)));
    }
    return values;
}

TEST(ExtendedAgainstHardware, PowerOfTenTablesMatchTheCorrectlyRoundedLibraryValues) {
    auto check = [](Extended entry, int power) {
        const long double library = std::strtold(("1e" + std::to_string(power)).c_str(), nullptr);
        EXPECT_TRUE(SameResult(entry, library)) << "10^" << power;
    };
    // kSmall is read here up to 10^31, beyond the exactly representable 10^27, so its last entries
    // are checked only as rounded values.
    for (int k = 0; k < 32; ++k) check(pow10::kSmall[static_cast<std::size_t>(k)], k);
    for (int j = 1; j < 16; ++j) check(pow10::kMedium[static_cast<std::size_t>(j)], 32 * j);
    for (int j = 1; j < 10; ++j) check(pow10::kLarge[static_cast<std::size_t>(j)], 512 * j);
}

TEST(ExtendedAgainstHardware, FourOperationsTruncAndStoreAgreeBitForBit) {
    const std::vector<Extended> values = Operands();
    std::mt19937_64 random(1);
    int compared = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Extended a = values[i];
        const long double ha = ToHardware(a);
        ASSERT_TRUE(SameResult(a.Trunc(), truncl(ha))) << i;
        const double stored = a.ToDouble();
        // The cast rounds in the processor's current rounding mode, which by default is to nearest
        // even.
        const double hardwareStored = static_cast<double>(ha);
        ASSERT_TRUE(std::bit_cast<std::uint64_t>(stored) == std::bit_cast<std::uint64_t>(hardwareStored) ||
                    (std::isnan(stored) && std::isnan(hardwareStored)))
            << i;
        for (int k = 0; k < 40; ++k) {
            // A separate generator picks 40 partners for each operand, so the special and random
            // values meet each other in all four operations.
            const Extended b = values[random() % values.size()];
            const long double hb = ToHardware(b);
            ASSERT_TRUE(SameResult(a + b, ha + hb)) << i << " +";
            ASSERT_TRUE(SameResult(a - b, ha - hb)) << i << " -";
            ASSERT_TRUE(SameResult(a * b, ha * hb)) << i << " *";
            ASSERT_TRUE(SameResult(a / b, ha / hb)) << i << " /";
            ASSERT_EQ(a < b, ha < hb) << i;
            ASSERT_EQ(a == b, ha == hb) << i;
            ++compared;
        }
    }
    // 132 patterned operands, 5 special ones and 3500 random ones give 3637 values, and 40
    // partners each make 145480 comparisons.
    EXPECT_GT(compared, 100000);
}

#endif

}  // namespace
}  // namespace vesk
