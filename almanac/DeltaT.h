#pragma once
// ΔT = TT − UT (seconds) for the almanac's years.

namespace vesk::almanac {

// ΔT at the decimal year `year` (2000.0 = 2000-01-01). From 1860 to 2005 the
// polynomials Espenak and Meeus fitted to the observed values (NASA's
// Five Millennium Canon, 2006); from 2005 to 2025 the yearly values IERS
// observed; after 2025 a parabola, chosen so that the new moons NAOJ prints
// for 2074-08-23 00:00 and 2097-01-14 00:01 JST fall on those dates.
// Accepts any year; outside 1860..2200 the nearest formula goes on. Raises
// nothing.
double DeltaTSeconds(double year) noexcept;

}  // namespace vesk::almanac
