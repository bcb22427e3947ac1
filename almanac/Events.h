#pragma once
// The instants of new moons and of the Sun's longitudes, found by iteration
// on the ephemeris, and the tables of them that the almanac reads.

#include <cstdint>
#include <vector>

namespace vesk::almanac {

// An instant in JST (UTC+9 on every date): the day (days since 1970-01-01)
// and the fraction of it elapsed, [0, 1).
struct Instant {
    std::int32_t day = 0;
    double fraction = 0;
};

// Milliseconds since 1970-01-01T00:00 JST: the tables' unit.
using JstMilliseconds = std::int64_t;
inline constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

Instant ToInstant(JstMilliseconds value) noexcept;

// Days of TT since J2000.0 (2000-01-01T12:00 TT) to JST milliseconds, with
// ΔT. Raises nothing.
JstMilliseconds TtDaysToJst(double ttDays) noexcept;

// The iteration: each step moves by the remaining angle over the rate found
// by the last two steps (a secant), and it stops when a step is under
// kTolerance days (about 0.9 ms). It never takes more than kMaxSteps steps:
// the ephemeris is smooth, and four to six suffice everywhere.
inline constexpr double kToleranceDays = 1e-8;
inline constexpr int kMaxSteps = 30;

// The TT instant (days since J2000.0) near `guess` (within a few days) when
// the Sun's apparent longitude is `longitude` radians. Raises
// std::runtime_error when the iteration does not settle in kMaxSteps.
double SolveSunLongitude(double longitude, double guess);

// The TT instant of the new moon nearest `guess` (within a few days), when
// the apparent longitudes of the Moon and the Sun are equal. Raises as above.
double SolveNewMoon(double guess);

// Everything the almanac reads, as the generator writes it.
struct EventTables {
    // New moons from before 1872-12 through after 2101-01, in order.
    std::vector<JstMilliseconds> newMoons;
    // Their months: number 1 to 12 and whether a leap month; 0 for the
    // first months, before a month with 冬至 names them.
    std::vector<std::int8_t> monthNumbers;
    std::vector<std::uint8_t> leapMonths;
    // The Sun at 15° multiples: the first is at kFirstSolarTermLongitude°,
    // each next one 15° on.
    std::vector<JstMilliseconds> solarTerms;
    // For each year 1873..2100, the Sun at 297°, 27°, 80°, 100°, 117°, 207°.
    std::vector<JstMilliseconds> sunExtras;
};

inline constexpr int kFirstTableYear = 1873;
inline constexpr int kLastTableYear = 2100;
inline constexpr int kFirstSolarTermLongitude = 270;  // 冬至 1871
inline constexpr int kSunExtraLongitudes[6] = {297, 27, 80, 100, 117, 207};

// Computes the tables from the ephemeris (a few seconds). Raises
// std::runtime_error when an iteration does not settle or the months cannot
// be named.
EventTables ComputeEventTables();

// Names the months: for each new moon index i, its number (0 where
// unnamed) and leap flag, from the JST days of the new moons and of the
// 中気 (the Sun at 30° multiples; `firstMajorLongitude` is the longitude of
// the first). Raises std::runtime_error when a year between two months with
// 冬至 has neither 12 nor 13 months.
void NameMonths(const std::vector<std::int32_t>& newMoonDays,
                const std::vector<std::int32_t>& majorTermDays, int firstMajorLongitude,
                std::vector<std::int8_t>& numbers, std::vector<std::uint8_t>& leaps);

}  // namespace vesk::almanac
