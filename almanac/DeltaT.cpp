#include "almanac/DeltaT.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace vesk::almanac {
namespace {

// ΔT on 1 January of 2005, 2006, …, 2025 (seconds): 32.184 + (TAI − UTC)
// − (UT1 − UTC) from the IERS Bulletins.
constexpr double kObserved[] = {64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32,
                                66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97,
                                69.22, 69.36, 69.36, 69.29, 69.20, 69.18, 69.13};
constexpr double kFirstObserved = 2005.0;
constexpr double kLastObserved = kFirstObserved + std::size(kObserved) - 1;

// After the last observed value ΔT grows as kExtrapolatedCurve·t² (t in
// years since then): flat at first, as it has been since 2020, and about
// 18 s more by 2074 and 38 s by 2097, where NAOJ's printed new moons allow
// 0 to 23 s and 27 to 87 s more than the last observed value.
constexpr double kExtrapolatedCurve = 0.0074;

double Observed(double year) noexcept {
    const double offset = year - kFirstObserved;  // [0, 20]
    const auto index = static_cast<std::size_t>(offset);
    if (index + 1 >= std::size(kObserved)) return kObserved[std::size(kObserved) - 1];
    const double fraction = offset - static_cast<double>(index);
    return kObserved[index] + (kObserved[index + 1] - kObserved[index]) * fraction;
}

}  // namespace

double DeltaTSeconds(double y) noexcept {
    if (y >= kLastObserved) {
        const double t = y - kLastObserved;
        return kObserved[std::size(kObserved) - 1] + kExtrapolatedCurve * t * t;
    }
    if (y >= kFirstObserved) return Observed(y);
    if (y >= 1986) {
        const double t = y - 2000;
        return 63.86 + t * (0.3345 + t * (-0.060374 +
                                          t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y >= 1961) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y >= 1941) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y >= 1920) {
        const double t = y - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y >= 1900) {
        const double t = y - 1900;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    const double t = y - 1860;
    return 7.62 +
           t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
}

}  // namespace vesk::almanac
