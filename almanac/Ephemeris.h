#pragma once
// The apparent geocentric longitudes of the Sun and the Moon, referred to the
// true equinox and ecliptic of date, from published analytical theories:
// VSOP87 version D for the Earth and ELP/MPP02 (parameters fitted to DE405)
// for the Moon, with the IAU 2000B nutation and the annual aberration.
// Time is TT as Julian centuries from J2000.0 (JD 2451545.0 TT); TDB differs
// from it by under 2 ms, which this almanac does not see.

namespace vesk::almanac {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kArcsecond = kPi / (180.0 * 3600.0);
inline constexpr double kDaysPerCentury = 36525.0;

// Nutation in longitude (radians) at `centuries` TT. Raises nothing.
double NutationInLongitude(double centuries) noexcept;

// The Sun's apparent geocentric ecliptic longitude (radians, [0, 2π)).
// Raises nothing.
double SunApparentLongitude(double centuries) noexcept;

// The Moon's apparent geocentric ecliptic longitude (radians, [0, 2π)): its
// position one light-time earlier. Raises nothing.
double MoonApparentLongitude(double centuries) noexcept;

// The angle from `b` to `a` folded into [-π, π). Raises nothing.
double AngleDifference(double a, double b) noexcept;

}  // namespace vesk::almanac
