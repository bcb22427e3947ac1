/*
 * Finds when the Sun reaches given apparent longitudes and when new moons fall, by a secant
 * iteration on the ephemeris in TT days since J2000.0, and converts each instant to JST
 * milliseconds with ΔT. ComputeEventTables starts from mean new moons and mean solar-term dates
 * between late 1871 and early 2102 and solves each one. Only once both lists are complete does it
 * pass the JST days of the new moons and of the even-numbered solar terms, the 中気, to NameMonths.
 * NameMonths then numbers the months between successive months that hold 冬至.
 */
#include "almanac/Events.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "almanac/DeltaT.h"
#include "almanac/Ephemeris.h"

namespace vesk::almanac {
namespace {

constexpr double kJ2000Jd = 2451545.0;
constexpr double kUnixEpochJd = 2440587.5;  // 1970-01-01T00:00 UTC
constexpr double kJstOffsetDays = 9.0 / 24.0;
constexpr double kTropicalYear = 365.24219;
constexpr double kSynodicMonth = 29.530588861;
// A mean new moon (Meeus's k = 0, 2000-01-06) and the March equinox of 2000,
// days of TT since J2000.0: the first guesses.
constexpr double kMeanNewMoon2000 = 5.09766;
constexpr double kEquinox2000 = 78.815;

double Centuries(double ttDays) noexcept { return ttDays / kDaysPerCentury; }

// The secant iteration on an angle that grows with time at about
// `meanRate` radians a day: `angle(t)` is the signed angle still to go.
template <typename Angle>
double Solve(Angle angle, double guess, double meanRate) {
    double t = guess;
    double rate = meanRate;
    double previousT = 0, previousAngle = 0;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double remaining = angle(t);
        // The first step has no earlier point and moves at the mean rate; later steps measure the
        // rate between the last two points.
        if (step > 0 && remaining != previousAngle) {
            const double secant = (previousAngle - remaining) / (t - previousT);
            // Keep the secant only when it is sane: within half of the mean.
            if (std::abs(secant - meanRate) < 0.5 * meanRate) rate = secant;
        }
        // For the Sun the mean rate is 2π/365.24219 ≈ 0.0172 rad a day, so only a secant between
        // 0.0086 and 0.0258 replaces it; at that mean rate, 0.01 rad still to go moves t about
        // 0.58 day.
        const double move = remaining / rate;
        previousT = t;
        previousAngle = remaining;
        t += move;
        // The test is on the step just taken, so the returned t already includes that last move.
        if (std::abs(move) < kToleranceDays) return t;
    }
    throw std::runtime_error("the ephemeris iteration did not settle");
}

// Only ΔT reads this year, counted in Julian years of 365.25 days from 2000.0: 36525 TT days gives
// 2100.0.
double MajorTermYear(double ttDays) noexcept { return 2000.0 + ttDays / 365.25; }

}  // namespace

Instant ToInstant(JstMilliseconds value) noexcept {
    // Integer division truncates toward zero, so a negative value leaves a negative remainder that
    // the next lines fold into the previous day: -1 ms gives day -1 and rest 86399999.
    std::int64_t day = value / kMillisecondsPerDay;
    std::int64_t rest = value % kMillisecondsPerDay;  // (-1 day, 1 day)
    if (rest < 0) {
        rest += kMillisecondsPerDay;
        --day;
    }
    return {static_cast<std::int32_t>(day),
            static_cast<double>(rest) / static_cast<double>(kMillisecondsPerDay)};
}

JstMilliseconds TtDaysToJst(double ttDays) noexcept {
    const double deltaT = DeltaTSeconds(MajorTermYear(ttDays)) / 86400.0;
    // Adding 2451545.0 − 2440587.5 = 10957.5 days counts from the Unix epoch, subtracting ΔT turns
    // TT into universal time, and nine hours more give JST.
    const double jstDays = ttDays + (kJ2000Jd - kUnixEpochJd) - deltaT + kJstOffsetDays;
    return static_cast<JstMilliseconds>(
        std::llround(jstDays * static_cast<double>(kMillisecondsPerDay)));
}

double SolveSunLongitude(double longitude, double guess) {
    return Solve(
        [longitude](double t) {
            return AngleDifference(longitude, SunApparentLongitude(Centuries(t)));
        },
        guess, kTwoPi / kTropicalYear);
}

double SolveNewMoon(double guess) {
    return Solve(
        [](double t) {
            const double c = Centuries(t);
            return AngleDifference(SunApparentLongitude(c), MoonApparentLongitude(c));
        },
        guess, kTwoPi / kSynodicMonth - kTwoPi / kTropicalYear);
}

void NameMonths(const std::vector<std::int32_t>& newMoonDays,
                const std::vector<std::int32_t>& majorTermDays, int firstMajorLongitude,
                std::vector<std::int8_t>& numbers, std::vector<std::uint8_t>& leaps) {
    const std::size_t months = newMoonDays.size();
    numbers.assign(months, 0);
    leaps.assign(months, 0);
    // For each month (all but the last, which has no end), whether it holds
    // a 中気 and whether that is 冬至.
    std::vector<std::uint8_t> hasMajor(months, 0), hasSolstice(months, 0);
    std::size_t month = 0;
    // Both day lists must be ascending: month only moves forward, stopping where
    // newMoonDays[month] ≤ the term's day < newMoonDays[month + 1].
    for (std::size_t k = 0; k < majorTermDays.size(); ++k) {
        while (month + 1 < months && newMoonDays[month + 1] <= majorTermDays[k]) ++month;
        // Terms before the first new moon, or in the last month, which has no end, are dropped.
        if (month + 1 >= months || majorTermDays[k] < newMoonDays[month]) continue;
        hasMajor[month] = 1;
        // The k-th 中気 lies at firstMajorLongitude + 30k degrees; with 270 first, k = 0 and k = 12
        // both mark 冬至.
        if ((firstMajorLongitude + 30 * static_cast<int>(k)) % 360 == 270) hasSolstice[month] = 1;
    }
    std::size_t start = months;  // the last month with 冬至 seen
    for (std::size_t i = 0; i < months; ++i) {
        if (!hasSolstice[i]) continue;
        if (start != months) {
            const std::size_t count = i - start;  // 12 or 13
            if (count != 12 && count != 13)
                throw std::runtime_error("a year between two winter solstices has " +
                                         std::to_string(count) + " months");
            bool leapToFind = count == 13;
            // The solstice month is 11, and each later month takes the next number, wrapping 12 to
            // 1. In a 13-month year, the first month without a 中気 is the exception: it is marked
            // leap and repeats its predecessor's number.
            int number = 11;
            for (std::size_t j = start + 1; j < i; ++j) {
                if (leapToFind && !hasMajor[j]) {
                    leaps[j] = 1;
                    leapToFind = false;
                } else {
                    number = number % 12 + 1;  // [1, 12]
                }
                numbers[j] = static_cast<std::int8_t>(number);
            }
        }
        // Months before the first month with 冬至 keep number 0.
        numbers[i] = 11;
        start = i;
    }
}

EventTables ComputeEventTables() {
    constexpr double kFirstDay = (1871.83 - 2000.0) * 365.25;  // 1871-11
    constexpr double kLastDay = (2102.16 - 2000.0) * 365.25;   // 2102-02
    EventTables tables;
    // k starts at the mean new moon on or before kFirstDay: (−46814.09 − 5.10) / 29.53 ≈ −1585.4,
    // floored to −1586.
    for (double k = std::floor((kFirstDay - kMeanNewMoon2000) / kSynodicMonth);; ++k) {
        const double guess = kMeanNewMoon2000 + k * kSynodicMonth;
        if (guess > kLastDay) break;
        tables.newMoons.push_back(TtDaysToJst(SolveNewMoon(guess)));
    }
    std::vector<std::int32_t> majorDays;
    for (int j = 0;; ++j) {
        // j = 0 guesses three quarters of a tropical year after the March equinox of 1871, near
        // 270°, and each further j adds 1/24 of a year, about 15°.
        const double years = (1871 - 2000) + 0.75 + j / 24.0;
        const double guess = kEquinox2000 + years * kTropicalYear;
        if (guess > kLastDay) break;
        const double longitude = ((kFirstSolarTermLongitude + 15 * j) % 360) * (kPi / 180);
        tables.solarTerms.push_back(TtDaysToJst(SolveSunLongitude(longitude, guess)));
        // The first longitude, 270°, is a multiple of 30, so the even j are exactly the 中気 that
        // NameMonths needs.
        if (j % 2 == 0) majorDays.push_back(ToInstant(tables.solarTerms.back()).day);
    }
    for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
        for (int longitude : kSunExtraLongitudes) {
            // 297° falls in January: 297/360 of a year after the previous March.
            const double years = (year - 2000) + longitude / 360.0 - (longitude > 270 ? 1 : 0);
            // For year 2000 and 297°, years is 297/360 − 1 = −0.175, so the guess falls in January
            // 2000, before that year's equinox.
            const double guess = kEquinox2000 + years * kTropicalYear;
            tables.sunExtras.push_back(
                TtDaysToJst(SolveSunLongitude(longitude * (kPi / 180), guess)));
        }
    }
    std::vector<std::int32_t> moonDays;
    for (JstMilliseconds value : tables.newMoons) moonDays.push_back(ToInstant(value).day);
    NameMonths(moonDays, majorDays, kFirstSolarTermLongitude, tables.monthNumbers,
               tables.leapMonths);
    return tables;
}

}  // namespace vesk::almanac
