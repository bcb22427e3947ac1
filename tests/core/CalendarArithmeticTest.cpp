// The date arithmetic: worked examples, and sweeps over whole ranges.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "datecalc/CalendarArithmetic.h"
#include "failures/Failures.h"

namespace vesk {
namespace {

// Each case is one call to WeekdayIndex and its expected result; index 1 is Monday, as the
// 2001-01-01 case and the sweep below show, so the count runs Monday 1 to Saturday 6, with Sunday
// 0.
struct WeekdayCase {
    const char* what;
    std::int32_t y, m, d, index;
};

// The cases also cover months and days outside their usual ranges, and int32 years whose sums
// wrap, where the index comes out negative instead of being folded into 0 to 6.
TEST(WeekdayIndex, WorkedExamples) {
    const WeekdayCase cases[] = {
        {"a Monday", 2001, 1, 1, 1},
        {"leap day 2000", 2000, 2, 29, 2},
        {"Gregorian 1900 has no 29 February", 1900, 3, 1, 4},
        {"nor has 2100", 2100, 3, 1, 1},
        {"year 1", 1, 1, 1, 1},
        {"month 0 is December before", 2001, 0, 1, 5},
        {"month 13 is January after", 2001, 13, 1, 2},
        {"negative days run back", 2001, 1, -10, 4},
        {"negative sums give negative indexes", -400, 3, 1, -4},
        {"a sum that wraps around", 2147483647, 3, 1, -6},
        // y - 1 wraps to 2147483647; s = 2147483647 + 536870911 - 21474836 + 5368709
        // wraps to -1626718865; t = 35; -1626718829 % 7 = -1.
        {"the year before the most negative wraps to the most positive", INT32_MIN, 1, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT_EQ rather than ASSERT_EQ, so every wrong case is reported, each under its own
        // trace label.
        EXPECT_EQ(WeekdayIndex(c.y, c.m, c.d), c.index);
    }
}

// The Gregorian rule, used only to size months in the sweep: 2000 is leap (divisible by 400), 1900
// and 2100 are not.
bool IsGregorianLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, since it indexes lengths[m - 1]; for example (2000, 2) gives 29 and (1900, 2)
// gives 28.
int GregorianMonthLength(int y, int m) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[m - 1] + (m == 2 && IsGregorianLeap(y) ? 1 : 0);
}

// About 3,652,059 days, so it uses ASSERT_EQ: the first mismatch stops the test instead of
// flooding the output with every later day.
TEST(WeekdayIndex, AgreesWithACountOfDaysOverYears1To9999) {
    // 1 January of year 1 was a Monday; count on day by day.
    int weekday = 1;
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1, n = GregorianMonthLength(y, m); d <= n; ++d) {
                ASSERT_EQ(WeekdayIndex(y, m, d), weekday) << y << "-" << m << "-" << d;
                // The count wraps modulo 7, so Saturday (6) is followed by Sunday (0).
                weekday = (weekday + 1) % 7;
            }
        }
    }
}

// Reals, because DayNumber takes doubles and a fractional day passes through to the result.
struct DayNumberCase {
    double y, m, d, number;
};

// DayNumber counts by a four-year rule: 1900 and 2100 have a 29 February here, and 2001-01-01
// minus 0001-01-01 is 730500 = 2000 × 365.25.
TEST(DayNumber, WorkedExamples) {
    const DayNumberCase cases[] = {
        {1, 1, 1, 429}, {2001, 1, 1, 730929}, {2001, 1, 31, 730959}, {2001, 3, 31, 731018},
        {2001, 8, 31, 731171}, {2001, 9, 28, 731199}, {2000, 2, 29, 730622}, {2000, 3, 1, 730623},
        {1900, 2, 28, 694096}, {1900, 2, 29, 694097}, {1900, 3, 1, 694098},
        {2100, 2, 28, 767146}, {2100, 2, 29, 767147}, {2100, 3, 1, 767148},
        // year 0: 29 February and 1 March share a number
        {0, 2, 29, 123}, {0, 3, 1, 123},
        // dates that do not exist are counted on
        {2001, 0, 1, 730898}, {2000, 12, 1, 730898}, {2001, 13, 1, 731294}, {2002, 1, 1, 731294},
        {2001, 4, 31, 731049}, {2001, 5, 1, 731049},
        // fractions flow through
        {2001, 1, 1.5, 730929.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(DayNumber(c.y, c.m, c.d), c.number);
    }
}

// The limit lies between 4.9e305 and 5e305; multiplied by 365.25 these give about 1.790e308 and
// 1.826e308, either side of the largest 64-bit real (about 1.798e308).
TEST(DayNumber, OverflowsBeyondTheRangeOfA64BitReal) {
    EXPECT_THROW(DayNumber(1e306, 1, 1), EOverflow);
    EXPECT_NO_THROW(DayNumber(1e305, 1, 1));
    EXPECT_THROW(DayNumber(-1e306, 1, 1), EOverflow);
    EXPECT_THROW(DayNumber(5e305, 1, 1), EOverflow);
    EXPECT_NO_THROW(DayNumber(4.9e305, 1, 1));
}

// The two flags give the expected sign of a zero result, since EXPECT_EQ alone treats -0 and +0 as
// equal.
struct SpanCase {
    double difference, years, months;
    bool negativeZeroYears, negativeZeroMonths;
};

// Worked case 609: (609 + 3) / 365.25 ≈ 1.68 gives 1 year; the rest is 612 - 365.25 = 246.75, and
// 246.75 / 30.6 ≈ 8.06 gives 8 months. For -4, -1 / 365.25 truncates to a negative zero.
TEST(ApproxSpan, WorkedExamples) {
    const SpanCase cases[] = {
        {364, 1, 0, false, false}, {609, 1, 8, false, false}, {1458, 4, 0, false, false},
        {0, 0, 0, false, false}, {-3, 0, 0, false, false}, {-4, 0, 0, true, true},
        {-366, 0, -11, true, false}, {-792, -2, -1, false, false}, {0.5, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difference);
        const ApproxSpanResult r = ApproxSpan(c.difference);
        EXPECT_EQ(r.years, c.years);
        EXPECT_EQ(r.months, c.months);
        // The sign bit must be set for a negative result and for each zero the case flags as
        // negative.
        EXPECT_EQ(std::signbit(r.years), c.negativeZeroYears || c.years < 0);
        EXPECT_EQ(std::signbit(r.months), c.negativeZeroMonths || c.months < 0);
    }
}

TEST(ApproxSpan, EqualsExactTruncationUpToTenMillionDays) {
    for (long long delta = -10000000; delta <= 10000000; delta += 997) {
        const ApproxSpanResult r = ApproxSpan(static_cast<double>(delta));
        // Exact in quarter days: (delta + 3) / 365.25 = 4 (delta + 3) / 1461.
        const long long t4 = 4 * (delta + 3);
        const long long years = t4 / 1461;                    // truncates toward zero
        // For delta = 609: t4 = 2448, years = 1, rest10 = (2448 - 1461) × 10 = 9870, and 9870 /
        // 1224 = 8 months. C++ integer division truncates toward zero, matching the truncation of
        // negative spans.
        const long long rest10 = (t4 - 1461 * years) * 10;    // 40 * rest, exact
        const long long months = rest10 / (4 * 306);          // rest / 30.6
        ASSERT_EQ(r.years, static_cast<double>(years)) << delta;
        ASSERT_EQ(r.months, static_cast<double>(months)) << delta;
    }
}

struct DateCase {
    double number, y, m, d;
};

// Numbers below 123 give the dates listed here, such as year 1, month 2, day 31 for 122. The
// inverse sweep below starts at 123 (1 March of year 0).
TEST(DateFromDayNumber, WorkedExamples) {
    const DateCase cases[] = {
        {731199, 2001, 9, 28}, {731018, 2001, 3, 31}, {731171, 2001, 8, 31},
        {730959, 2001, 1, 31}, {123, 0, 3, 1}, {122, 1, 2, 31}, {118, 1, 2, 27}, {64, 1, 1, 3},
        {730930.5, 2001, 1, 2.5}, {767147, 2100, 2, 29}, {767148, 2100, 3, 1},
        {3652928, 10000, 12, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const RealDate date = DateFromDayNumber(c.number);
        EXPECT_EQ(date.year, c.y);
        EXPECT_EQ(date.month, c.m);
        EXPECT_EQ(date.day, c.d);
    }
}

// The four-year rule matches the calendar DayNumber counts in, unlike the Gregorian rule used for
// weekdays.
bool IsFourYearLeap(int y) { return y % 4 == 0; }

TEST(DateFromDayNumber, InverseOfDayNumberOnEveryDayFrom123To3652928) {
    // Walk the four-year-rule calendar from 1 March of year 0, both ways.
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int y = 0, m = 3, d = 1;
    // From 123 (0-03-01) to 3652928 (10000-12-31). Each step checks DateFromDayNumber one way and
    // DayNumber the other against the same walked date.
    for (double n = 123; n <= 3652928; ++n) {
        const RealDate date = DateFromDayNumber(n);
        // FAIL returns from the test at the first mismatch, so one wrong day does not report
        // millions more.
        if (date.year != y || date.month != m || date.day != d) {
            FAIL() << n << " gives " << date.year << "-" << date.month << "-" << date.day
                   << ", expected " << y << "-" << m << "-" << d;
        }
        if (DayNumber(y, m, d) != n) FAIL() << y << "-" << m << "-" << d << " is not " << n;
        const int length = lengths[m - 1] + (m == 2 && IsFourYearLeap(y) ? 1 : 0);
        if (++d > length) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    // The walk steps once past 10000-12-31, so ending on year 10001 shows that 3652928 was exactly
    // the last day of year 10000.
    EXPECT_EQ(y, 10001);
}

TEST(DateFromDayNumber, LargeNumbersRunThroughTheSameSteps) {
    // Unlike DayNumber, which throws EOverflow, DateFromDayNumber gives a result even at the
    // extremes of the 64-bit range.
    EXPECT_NO_THROW(DateFromDayNumber(1.7976931348623157e308));
    EXPECT_NO_THROW(DateFromDayNumber(-1.7976931348623157e308));
    // Far beyond year 10000 the steps still invert each other on whole dates.
    const RealDate date = DateFromDayNumber(DayNumber(1000000, 6, 15));
    EXPECT_EQ(date.year, 1000000);
    EXPECT_EQ(date.month, 6);
    EXPECT_EQ(date.day, 15);
}

// The whole-number shortcuts against the step-by-step extended computation,
// bit for bit (a negative zero included): every input of a dense range around
// the calendar, the bounds of the shortcuts and their neighbours, and random
// whole numbers over the shortcuts' whole reach.
namespace shortcut {

// Comparing bit patterns tells -0.0 from 0.0, which == would treat as equal.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

::testing::AssertionResult SameDate(const RealDate& a, const RealDate& b) {
    if (SameBits(a.year, b.year) && SameBits(a.month, b.month) && SameBits(a.day, b.day))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.year << "/" << a.month << "/" << a.day << " against " << b.year << "/"
                                         << b.month << "/" << b.day;
}

// Whole numbers near 0, near the bounds 2^31 and 2^40, and at random below them.
std::vector<double> Wholes(double bound, std::mt19937_64& random) {
    // Besides -50 to 50, it adds -0.0, values within 3 of bound, bound / 2 and 1e6 (each with its
    // negative), and 2000 truncated random values: 2144 values in all.
    std::vector<double> values;
    for (double v = -50; v <= 50; ++v) values.push_back(v);
    values.push_back(-0.0);
    for (const double edge : {bound, bound / 2, 1e6}) {
        // Going to edge + 3 reaches just past the bound, so inputs beyond the shortcuts' reach are
        // compared as well.
        for (double v = edge - 3; v <= edge + 3; ++v) values.insert(values.end(), {v, -v});
    }
    std::uniform_real_distribution<double> spread(-bound, bound);
    for (int i = 0; i < 2000; ++i) values.push_back(std::trunc(spread(random)));
    return values;
}

TEST(WholeNumberShortcuts, DayNumberGivesTheSameBits) {
    // 6001 years × 43 months × 7 days = 1,806,301 calls; months run from -15 to 27, so they step
    // past both ends of the year.
    for (double y = -3000; y <= 3000; ++y) {
        for (double m = -15; m <= 27; ++m) {
            for (const double d : {-400.0, -1.0, 0.0, 1.0, 29.0, 31.0, 400.0}) {
                ASSERT_TRUE(SameBits(DayNumber(y, m, d), stepwise::DayNumber(y, m, d))) << y << " " << m << " " << d;
            }
        }
    }
    std::mt19937_64 random(310);
    // Years are spread out to about 2^31 and days to about 2^40.
    const std::vector<double> years = Wholes(2147483648.0, random);
    const std::vector<double> days = Wholes(1099511627776.0, random);
    for (std::size_t i = 0; i < years.size(); ++i) {
        // Besides a month taken from the years list, the fixed months -13, 2, 3 and 14 fall either
        // side of the February/March boundary and outside 1 to 12.
        for (const double m : {years[(i * 7) % years.size()], -13.0, 2.0, 3.0, 14.0}) {
            const double y = years[i], d = days[i % days.size()];
            ASSERT_TRUE(SameBits(DayNumber(y, m, d), stepwise::DayNumber(y, m, d))) << y << " " << m << " " << d;
        }
    }
}

TEST(WholeNumberShortcuts, ApproxSpanGivesTheSameBits) {
    std::vector<double> differences;
    // Six million and one consecutive whole differences, then the far values.
    for (double t = -3000000; t <= 3000000; ++t) differences.push_back(t);
    std::mt19937_64 random(311);
    const std::vector<double> far = Wholes(1099511627776.0, random);
    differences.insert(differences.end(), far.begin(), far.end());
    for (const double t : differences) {
        const ApproxSpanResult fast = ApproxSpan(t), slow = stepwise::ApproxSpan(t);
        ASSERT_TRUE(SameBits(fast.years, slow.years) && SameBits(fast.months, slow.months))
            << t << ": " << fast.years << " " << fast.months << " against " << slow.years << " " << slow.months;
    }
}

TEST(WholeNumberShortcuts, DateFromDayNumberGivesTheSameBits) {
    std::vector<double> numbers;
    // Runs from below zero through the whole range (123 to 3652928) swept against the walked
    // calendar above.
    for (double s = -1000000; s <= 4000000; ++s) numbers.push_back(s);
    std::mt19937_64 random(312);
    const std::vector<double> far = Wholes(1099511627776.0, random);
    numbers.insert(numbers.end(), far.begin(), far.end());
    for (const double s : numbers) {
        ASSERT_TRUE(SameDate(DateFromDayNumber(s), stepwise::DateFromDayNumber(s))) << s;
    }
}

// Every pair from a set of whole numbers: both zeros, the small ones, and
// those near 2^53, where the sum no longer fits and rounds (ties to even).
TEST(WholeNumberShortcuts, StoredSumGivesTheSameBits) {
    std::mt19937_64 random(313);
    // Below 2^53 at random and near 2^52; at 2^53 the neighbours that a
    // 64-bit real has.
    std::vector<double> terms = Wholes(4503599627370496.0, random);
    // 2^53 - 2, 2^53 - 1, 2^53 and 2^53 + 2; 2^53 + 1 cannot be held in a 64-bit real.
    for (const double near : {9007199254740990.0, 9007199254740991.0, 9007199254740992.0, 9007199254740994.0}) {
        terms.insert(terms.end(), {near, -near});
    }
    // Beyond the shortcut's reach: 2^65 + 4097 rounds twice in extended
    // (to 2^65 + 4096, then a tie to 2^65) but once in 64 bits (2^65 + 8192).
    terms.insert(terms.end(), {36893488147419103232.0, -36893488147419103232.0, 4097.0, 18446744073709551616.0});
    // Every ordered pair of about 2156 terms, roughly 4.6 million sums, each compared bit for bit.
    for (const double a : terms) {
        for (const double b : terms) {
            ASSERT_TRUE(SameBits(StoredSum(a, b), stepwise::StoredSum(a, b))) << a << " + " << b;
        }
    }
}

}  // namespace shortcut
}  // namespace
}  // namespace vesk
