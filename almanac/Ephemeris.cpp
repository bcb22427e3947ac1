#include "almanac/Ephemeris.h"

#include <cmath>
#include <cstdint>
#include <span>

namespace vesk::almanac {
namespace {

struct PeriodicTerm {
    double amplitude;
    double phase;
    double frequency;  // radians per Julian millennium
};

struct MainTerm {
    std::int8_t multipliers[4];  // D, F, l, l'
    double amplitude;            // radians
};

struct PerturbationTerm {
    std::int8_t multipliers[13];  // D, F, l, l', Me, Ve, EM, Ma, Ju, Sa, Ur, Ne, ζ
    double amplitude;             // radians per century^n
    double phase;                 // radians
};

struct NutationTerm {
    std::int8_t multipliers[5];  // l, l', F, D, Ω
    double sine;                 // 0.1 µas
    double sinePerCentury;       // 0.1 µas per century
    double cosine;               // 0.1 µas
};

#include "almanac/SeriesData.inc"

// VSOP87's equinox of date moves with the older (IAU 1976) precession; the
// modern ephemerides' ecliptic of date with the IAU 2006 precession gives
// the Sun's longitude kPrecessionRate·T + kFrameOffset arcseconds from it
// (fitted over 1873..2100 to the IAU 2006/2000A model; 0.026" is left).
constexpr double kPrecessionRate = -0.27708;
constexpr double kFrameOffset = 0.01337;

// Σ tⁿ Σ A cos(B + C t) over the powers of one VSOP87 variable.
double VsopSum(std::span<const std::span<const PeriodicTerm>> powers, double millennia) noexcept {
    double sum = 0;
    for (auto it = powers.rbegin(); it != powers.rend(); ++it) {
        double part = 0;
        for (const PeriodicTerm& term : *it) {
            part += term.amplitude * std::cos(term.phase + term.frequency * millennia);
        }
        sum = sum * millennia + part;
    }
    return sum;
}

double Arcseconds(double value) noexcept { return value * kArcsecond; }

// A polynomial in `t` with coefficients in arcseconds, lowest power first.
template <std::size_t N>
double Polynomial(const double (&coefficients)[N], double t) noexcept {
    double sum = 0;
    for (std::size_t i = N; i-- > 0;) sum = sum * t + coefficients[i];
    return Arcseconds(sum);
}

// The corrections δW₂⁽¹⁾ and δW₃⁽¹⁾ (arcseconds per century) that the fit to
// DE405/DE406 implies, from the theory's published sensitivities B'.
struct RateCorrections {
    double w2;
    double w3;
};

constexpr RateCorrections kRateCorrections = [] {
    const double dw1 = -0.35106, dt1 = 0.00732;  // ΔW₁⁽¹⁾, ΔT⁽¹⁾ ("/cy)
    // ΔΓ, ΔE, Δe' in radians: the B' are dimensionless.
    const double dgam = 0.00085 * kArcsecond, de = -0.00006 * kArcsecond,
                 dep = 0.00224 * kArcsecond;
    const double m = 0.074801329, alpha = 0.002571881;
    const double am = 2 * alpha / (3 * m);
    const double w1 = 1732559343.73604 + dw1;
    const double w2 = 14643420.3171 + 0.08017;
    const double w3 = -6967919.5383 - 0.04317;
    const double b2[5] = {0.311079095, -0.004482398, -0.001102485, 0.001056062, 0.000050928};
    const double b3[5] = {-0.103837907, 0.000668287, -0.001298072, -0.000178028, -0.000037342};
    const double c2 = b2[0] + am * b2[4], c3 = b3[0] + am * b3[4];
    return RateCorrections{
        (w2 / w1 - m * c2) * dw1 + c2 * dt1 + w1 * (b2[1] * dgam + b2[2] * de + b2[3] * dep),
        (w3 / w1 - m * c3) * dw1 + c3 * dt1 + w1 * (b3[1] * dgam + b3[2] * de + b3[3] * dep)};
}();
constexpr double kDeltaW2 = kRateCorrections.w2;
constexpr double kDeltaW3 = kRateCorrections.w3;

// The 13 arguments of ELP/MPP02 at `t`, radians in (-2π, 2π), with W₁ (not
// folded) at index 13.
struct MoonArguments {
    double values[13];
    double w1;
};

MoonArguments MoonArgumentsAt(double t) noexcept {
    // The arguments with the DE405/DE406 corrections folded into the
    // constants (ΔW, δW, ΔT, Δϖ' of the theory's documentation).
    const double w1 =
        Polynomial({218 * 3600.0 + 18 * 60 + 59.95571 - 0.07008, 1732559343.73604 - 0.35106,
                    -6.8084 - 0.03743, 0.006604 - 0.00018865, -0.00003169 - 0.00001024},
                   t);
    const double w2 =
        Polynomial({83 * 3600.0 + 21 * 60 + 11.67475 + 0.20794, 14643420.3171 + 0.08017 + kDeltaW2,
                    -38.2631 + 0.00470602, -0.045047 - 0.00025213, 0.00021301},
                   t);
    const double w3 =
        Polynomial({125 * 3600.0 + 2 * 60 + 40.39816 - 0.07215, -6967919.5383 - 0.04317 + kDeltaW3,
                    6.359 - 0.00261070, 0.007625 - 0.00010712, -0.00003586},
                   t);
    const double ea = Polynomial({100 * 3600.0 + 27 * 60 + 59.13885 - 0.00033,
                                  129597742.293 + 0.00732, -0.0202, 9e-6, 1.5e-7},
                                 t);
    const double perihelion = Polynomial(
        {102 * 3600.0 + 56 * 60 + 14.45766 - 0.00749, 1161.24342, 0.529265, -1.1814e-4, 1.1379e-5},
        t);
    MoonArguments result{{
                             w1 - ea + kPi,
                             w1 - w3,
                             w1 - w2,
                             ea - perihelion,
                             Polynomial({252 * 3600.0 + 15 * 60 + 3.216919, 538101628.66888}, t),
                             Polynomial({181 * 3600.0 + 58 * 60 + 44.758419, 210664136.45777}, t),
                             Polynomial({100 * 3600.0 + 27 * 60 + 59.13885, 129597742.293}, t),
                             Polynomial({355 * 3600.0 + 26 * 60 + 3.642778, 68905077.65936}, t),
                             Polynomial({34 * 3600.0 + 21 * 60 + 5.379392, 10925660.57335}, t),
                             Polynomial({50 * 3600.0 + 4 * 60 + 38.902495, 4399609.33632}, t),
                             Polynomial({314 * 3600.0 + 3 * 60 + 4.354234, 1542482.57845}, t),
                             Polynomial({304 * 3600.0 + 20 * 60 + 56.808371, 786547.897}, t),
                             w1 + Arcseconds(5028.79695 * t),
                         },
                         w1};
    for (double& argument : result.values) argument = std::fmod(argument, kTwoPi);
    return result;
}

// Kilometres: the mean and the largest terms; a 1000 km error moves the
// light-time by 3 ms.
double MoonDistance(const MoonArguments& arguments) noexcept {
    const double d = arguments.values[0], l = arguments.values[2], lp = arguments.values[3];
    return 385000.5 - 20905.4 * std::cos(l) - 3699.1 * std::cos(2 * d - l) -
           2956.0 * std::cos(2 * d) - 570.0 * std::cos(2 * l) + 246.2 * std::cos(2 * l - 2 * d) -
           205.0 * std::cos(d - lp);
}

// The Moon's geometric longitude on ELP/MPP02's mean ecliptic and equinox of
// date (radians, not folded).
double MoonGeometricLongitude(double t) noexcept {
    const MoonArguments moon = MoonArgumentsAt(t);
    const double* arguments = moon.values;
    double longitude = moon.w1;
    for (const MainTerm& term : kMoonMain) {
        double phase = 0;
        for (int i = 0; i < 4; ++i) phase += term.multipliers[i] * arguments[i];
        longitude += term.amplitude * std::sin(phase);
    }
    const std::span<const PerturbationTerm> powers[] = {kMoonPerturbation0, kMoonPerturbation1,
                                                        kMoonPerturbation2, kMoonPerturbation3};
    double factor = 1;
    for (std::span<const PerturbationTerm> power : powers) {
        double part = 0;
        for (const PerturbationTerm& term : power) {
            double phase = term.phase;
            for (int i = 0; i < 13; ++i) phase += term.multipliers[i] * arguments[i];
            part += term.amplitude * std::sin(phase);
        }
        longitude += factor * part;
        factor *= t;
    }
    // W₁ counts from a fixed equinox: the general precession in longitude
    // (IAU 2006, p_A) brings the longitude to the mean equinox of date.
    return longitude +
           Polynomial({0.0, 5028.796195, 1.1054348, 0.00007964, -0.000023857, -0.0000000383}, t);
}

}  // namespace

double AngleDifference(double a, double b) noexcept {
    double d = std::fmod(a - b, kTwoPi);  // (-2π, 2π)
    if (d >= kPi) d -= kTwoPi;
    if (d < -kPi) d += kTwoPi;
    return d;  // [-π, π)
}

double NutationInLongitude(double t) noexcept {
    const double l = Arcseconds(485868.249036 + 1717915923.2178 * t);
    const double lp = Arcseconds(1287104.79305 + 129596581.0481 * t);
    const double f = Arcseconds(335779.526232 + 1739527262.8478 * t);
    const double d = Arcseconds(1072260.70369 + 1602961601.2090 * t);
    const double om = Arcseconds(450160.398036 - 6962890.5431 * t);
    double sum = 0;  // 0.1 µas
    for (const NutationTerm& term : kNutation) {
        const double phase =
            std::fmod(term.multipliers[0] * l + term.multipliers[1] * lp + term.multipliers[2] * f +
                          term.multipliers[3] * d + term.multipliers[4] * om,
                      kTwoPi);
        sum +=
            (term.sine + term.sinePerCentury * t) * std::sin(phase) + term.cosine * std::cos(phase);
    }
    // The planetary nutation's mean offset, -0.135 mas, as IAU 2000B adds it.
    return Arcseconds(sum * 1e-7 - 0.000135);
}

double SunApparentLongitude(double t) noexcept {
    const double millennia = t / 10;
    const std::span<const PeriodicTerm> l[] = {kEarthL0, kEarthL1, kEarthL2,
                                               kEarthL3, kEarthL4, kEarthL5};
    const std::span<const PeriodicTerm> r[] = {kEarthR0, kEarthR1, kEarthR2,
                                               kEarthR3, kEarthR4, kEarthR5};
    const double heliocentric = VsopSum(l, millennia);
    const double radius = VsopSum(r, millennia);  // au
    double longitude = heliocentric + kPi;
    // VSOP87's dynamical equinox to the FK5 system, then to the IAU 2006
    // precession.
    longitude += Arcseconds(-0.09033 + kFrameOffset + kPrecessionRate * t);
    // Aberration: the Sun seen where it was one light-time earlier, 20.4898"
    // at 1 au (the Earth's heliocentric angular speed times 499.005 s).
    longitude += Arcseconds(-20.4898 / radius);
    longitude += NutationInLongitude(t);
    longitude = std::fmod(longitude, kTwoPi);
    return longitude < 0 ? longitude + kTwoPi : longitude;
}

double MoonApparentLongitude(double t) noexcept {
    // Light-time: first the distance, then the position that far back.
    const double lightSeconds = MoonDistance(MoonArgumentsAt(t)) / 299792.458;
    const double earlier = t - lightSeconds / (86400.0 * kDaysPerCentury);
    double longitude = MoonGeometricLongitude(earlier) + NutationInLongitude(t);
    longitude = std::fmod(longitude, kTwoPi);
    return longitude < 0 ? longitude + kTwoPi : longitude;
}

}  // namespace vesk::almanac
