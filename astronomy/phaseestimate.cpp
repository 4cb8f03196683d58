#include "astronomy/phaseestimate.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kalender::ephemeris {

namespace {

constexpr double J2000 = 2451545.0;
constexpr double DaysPerCentury = 36525.0;
constexpr double Radian = std::numbers::pi / 180.0;

// Mean elongation, the sun's and the moon's mean anomalies and the moon's argument of latitude:
// degrees at J2000 and degrees per Julian century.
struct MeanArgument {
    double atJ2000;
    double perCentury;
};
constexpr MeanArgument Elongation{297.8501921, 445267.1114034};
constexpr MeanArgument SunAnomaly{357.5291092, 35999.0502909};
constexpr MeanArgument MoonAnomaly{134.9633964, 477198.8675055};
constexpr MeanArgument Latitude{93.2720950, 483202.0175233};

// One periodic term of the moon's longitude: amplitude in millionths of a degree and the
// multiples of D, M, M' and F in its argument.
struct Term {
    double amplitude;
    int d;
    int m;
    int mp;
    int f;
};
constexpr std::array<Term, 22> MoonTerms{{
    {6288774, 0, 0, 1, 0}, {1274027, 2, 0, -1, 0}, {658314, 2, 0, 0, 0},  {213618, 0, 0, 2, 0},
    {-185116, 0, 1, 0, 0}, {-114332, 0, 0, 0, 2},  {58793, 2, 0, -2, 0},  {57066, 2, -1, -1, 0},
    {53322, 2, 0, 1, 0},   {45758, 2, -1, 0, 0},   {-40923, 0, 1, -1, 0}, {-34720, 1, 0, 0, 0},
    {-30383, 0, 1, 1, 0},  {15327, 2, 0, 0, -2},   {-12528, 0, 0, 1, 2},  {10980, 0, 0, 1, -2},
    {10675, 4, 0, -1, 0},  {10034, 0, 0, 3, 0},    {8548, 4, 0, -2, 0},   {-7888, 2, 1, -1, 0},
    {-6766, 2, 1, 0, 0},   {-5163, 1, 0, -1, 0},
}};

// The sun's equation of the centre: degrees, multiples of M.
constexpr std::array<std::pair<double, int>, 3> SunTerms{
    {{1.914602, 1}, {0.019993, 2}, {0.000289, 3}}};

// The Earth's distance from the barycentre over that of the sun, as an angle: (Moon's mean
// distance 384400 km / 82.3) / 1 au, in degrees.
constexpr double SwingDegrees = 6.44 / 3600.0;
// The moon's mean inclination to the ecliptic, 5.145 degrees, as its sine.
constexpr double SineOfInclination = 0.0897;

} // namespace

ElongationEstimate EstimatedLunarElongation(double julianEphemerisDay) {
    const double t = (julianEphemerisDay - J2000) / DaysPerCentury;
    auto angle = [t](const MeanArgument& a) { return a.atJ2000 + a.perCentury * t; };
    auto rate = [](const MeanArgument& a) { return a.perCentury / DaysPerCentury; };
    const double d = angle(Elongation);
    const double m = angle(SunAnomaly);
    const double mp = angle(MoonAnomaly);
    const double f = angle(Latitude);

    ElongationEstimate estimate{d, rate(Elongation)};
    for (const Term& term : MoonTerms) {
        const double argument = (term.d * d + term.m * m + term.mp * mp + term.f * f) * Radian;
        const double argumentRate = term.d * rate(Elongation) + term.m * rate(SunAnomaly) +
                                    term.mp * rate(MoonAnomaly) + term.f * rate(Latitude);
        estimate.degrees += term.amplitude * 1e-6 * std::sin(argument);
        estimate.degreesPerDay +=
            term.amplitude * 1e-6 * std::cos(argument) * argumentRate * Radian;
    }
    for (const auto& [amplitude, multiple] : SunTerms) {
        estimate.degrees -= amplitude * std::sin(multiple * m * Radian);
        estimate.degreesPerDay -=
            amplitude * std::cos(multiple * m * Radian) * multiple * rate(SunAnomaly) * Radian;
    }
    return estimate;
}

SolarSwing EstimatedSolarSwing(double julianEphemerisDay) {
    const double t = (julianEphemerisDay - J2000) / DaysPerCentury;
    auto angle = [t](const MeanArgument& a) { return (a.atJ2000 + a.perCentury * t) * Radian; };
    const double d = angle(Elongation);
    const double m = angle(SunAnomaly);
    const double mp = angle(MoonAnomaly);
    const double f = angle(Latitude);
    // The moon's true elongation from the sun and its distance in mean distances.
    const double elongation = d + (6.289 * std::sin(mp) + 1.274 * std::sin(2 * d - mp) +
                                   0.658 * std::sin(2 * d) - 1.915 * std::sin(m)) *
                                      Radian;
    const double distance =
        1.0 - 0.0545 * std::cos(mp) - 0.0100 * std::cos(2 * d - mp) - 0.0082 * std::cos(2 * d);
    return SolarSwing{SwingDegrees * distance * std::sin(elongation),
                      SwingDegrees * SineOfInclination * std::sin(f)};
}

} // namespace kalender::ephemeris
