#include "astronomy/ephemeris.h"

#include <libnova/dynamical_time.h>
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>
#include <libnova/utility.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KALENDER_CLEAR_UPPER_VECTOR_STATE 1
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>

namespace kalender::ephemeris {

namespace {

constexpr double UnixEpochJulianDay = 2440587.5;
constexpr double MillisecondsPerDay = 86400000.0;
constexpr double J2000 = 2451545.0;
constexpr double DaysPerJulianYear = 365.25;

// libnova sums the lunar series down to terms of this size: within 0.6" of the full series (a
// second in the time of a phase) at a thirteenth of its cost.
constexpr double LunarSeriesPrecision = 1e-7;

// Annual aberration of the sun, arc seconds at one astronomical unit.
constexpr double AberrationArcSeconds = 20.4898;

// Observed TT - UT (seconds) at the start of each year. libnova's own estimate runs far ahead of
// the observed values after 2000 (134 s for 2024 instead of 69 s), which would shift every phase
// and season by a minute.
struct DeltaTPoint {
    double year;
    double seconds;
};
constexpr std::array<DeltaTPoint, 12> ObservedDeltaT{{{1970, 40.18},
                                                      {1975, 45.48},
                                                      {1980, 50.54},
                                                      {1985, 54.34},
                                                      {1990, 56.86},
                                                      {1995, 60.78},
                                                      {2000, 63.83},
                                                      {2005, 64.69},
                                                      {2010, 66.07},
                                                      {2015, 67.64},
                                                      {2020, 69.36},
                                                      {2025, 69.20}}};
// Beyond the observations TT - UT is taken to grow slowly, as it has on the whole since 1900; the
// years ahead cannot be known to the second, but a few seconds do not move a printed minute.
constexpr double DeltaTGrowthPerYear = 0.3;

// Qt's time-zone code leaves the upper halves of the AVX registers in use; libnova's series,
// compiled for plain SSE, then run ten times slower (a year of sunrises took 165 ms instead of
// 16). Clearing them before each series evaluation costs nothing.
#ifdef KALENDER_CLEAR_UPPER_VECTOR_STATE
__attribute__((target("avx"))) void ZeroUpper() {
    _mm256_zeroupper();
}
void ClearUpperVectorState() {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        ZeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif

double Normalized(double degrees) {
    const double value = std::fmod(degrees, 360.0);
    return value < 0 ? value + 360.0 : value;
}

// The sun's geometric ecliptic position, J2000, as libnova gives it, precessed to the mean
// equinox of date through equatorial coordinates (libnova's ecliptic precession does not do it).
ln_lnlat_posn MeanOfDate(const ln_helio_posn& geometric, double jde) {
    ln_lnlat_posn j2000Ecliptic{geometric.L, geometric.B};
    ln_equ_posn j2000Equatorial{};
    ln_get_equ_from_ecl(&j2000Ecliptic, J2000, &j2000Equatorial);
    ln_equ_posn ofDate{};
    ln_get_equ_prec2(&j2000Equatorial, J2000, jde, &ofDate);
    ln_lnlat_posn ecliptic{};
    ln_get_ecl_from_equ(&ofDate, jde, &ecliptic);
    return ecliptic;
}

// The sun as the almanac needs it at one instant, all angles in degrees.
struct SolarState {
    double apparentLongitude = 0; // true equinox of date, with nutation and aberration
    double latitude = 0;
    double obliquity = 0;      // true obliquity of date
    double j2000Longitude = 0; // on the J2000 ecliptic, with aberration
};

SolarState ComputeSolarState(double jde) {
    ClearUpperVectorState();
    ln_helio_posn geometric{};
    ln_get_solar_geom_coords(jde, &geometric);
    const ln_lnlat_posn mean = MeanOfDate(geometric, jde);
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    const double aberration = AberrationArcSeconds / 3600.0 / geometric.R;
    return SolarState{mean.lng + nutation.longitude - aberration, mean.lat,
                      nutation.ecliptic + nutation.obliquity, geometric.L - aberration};
}

// libnova's solar series cost some 45 us a position, and a year of sunrises asks for a thousand
// positions. The sun's motion is so smooth that a cubic through positions four days apart
// reproduces them to 0.2" (the largest short term, the Moon's pull on the Earth, 6" over a month,
// included), so positions are computed at those nodes only and kept.
constexpr double NodeDays = 4.0;
constexpr std::size_t MaxKeptNodes = 4096;

std::unordered_map<std::int64_t, SolarState>& KeptNodes() {
    thread_local std::unordered_map<std::int64_t, SolarState> kept;
    return kept;
}

SolarState SolarNode(std::int64_t node) {
    std::unordered_map<std::int64_t, SolarState>& kept = KeptNodes();
    if (kept.size() > MaxKeptNodes)
        kept.clear();
    auto found = kept.find(node);
    if (found == kept.end())
        found = kept.emplace(node, ComputeSolarState(static_cast<double>(node) * NodeDays)).first;
    return found->second;
}

// An angle brought within half a turn of a reference, so that the cubic does not jump at 360.
double Near(double degrees, double reference) {
    while (degrees - reference > 180.0)
        degrees -= 360.0;
    while (degrees - reference < -180.0)
        degrees += 360.0;
    return degrees;
}

SolarState InterpolatedSolarState(double jde) {
    const auto node = static_cast<std::int64_t>(std::floor(jde / NodeDays));
    const double x = jde / NodeDays - static_cast<double>(node); // [0, 1) past node
    // Lagrange weights of the nodes at -1, 0, 1, 2.
    const std::array<double, 4> weights{-x * (x - 1) * (x - 2) / 6, (x + 1) * (x - 1) * (x - 2) / 2,
                                        -(x + 1) * x * (x - 2) / 2, (x + 1) * x * (x - 1) / 6};
    const SolarState base = SolarNode(node);
    SolarState result{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const SolarState at = SolarNode(node - 1 + i);
        result.apparentLongitude += weights[i] * Near(at.apparentLongitude, base.apparentLongitude);
        result.latitude += weights[i] * at.latitude;
        result.obliquity += weights[i] * at.obliquity;
        result.j2000Longitude += weights[i] * Near(at.j2000Longitude, base.j2000Longitude);
    }
    return result;
}

} // namespace

double JulianDay(const QDateTime& instant) {
    return UnixEpochJulianDay +
           static_cast<double>(instant.toMSecsSinceEpoch()) / MillisecondsPerDay;
}

QDateTime InstantOf(double julianDayUt) {
    const auto ms =
        static_cast<qint64>(std::llround((julianDayUt - UnixEpochJulianDay) * MillisecondsPerDay));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

double DeltaTSeconds(double julianDayUt) {
    const double year = 2000.0 + (julianDayUt - J2000) / DaysPerJulianYear;
    const DeltaTPoint& first = ObservedDeltaT.front();
    const DeltaTPoint& last = ObservedDeltaT.back();
    if (year < first.year)
        return ln_get_dynamical_time_diff(julianDayUt);
    if (year >= last.year)
        return last.seconds + DeltaTGrowthPerYear * (year - last.year);
    const auto after = std::upper_bound(ObservedDeltaT.begin(), ObservedDeltaT.end(), year,
                                        [](double y, const DeltaTPoint& p) { return y < p.year; });
    const DeltaTPoint& a = *std::prev(after);
    const DeltaTPoint& b = *after;
    return a.seconds + (b.seconds - a.seconds) * (year - a.year) / (b.year - a.year);
}

double EphemerisDay(double julianDayUt) {
    return julianDayUt + DeltaTSeconds(julianDayUt) / 86400.0;
}

double SolarApparentLongitude(double julianEphemerisDay) {
    return Normalized(InterpolatedSolarState(julianEphemerisDay).apparentLongitude);
}

Equatorial SolarApparentEquatorial(double julianEphemerisDay) {
    // Turned with the true obliquity, mean plus nutation, which libnova's own turn from ecliptic
    // to equatorial coordinates leaves out.
    const SolarState sun = InterpolatedSolarState(julianEphemerisDay);
    const double obliquity = ln_deg_to_rad(sun.obliquity);
    const double lambda = ln_deg_to_rad(sun.apparentLongitude);
    const double beta = ln_deg_to_rad(sun.latitude);
    const double ra =
        std::atan2(std::sin(lambda) * std::cos(obliquity) - std::tan(beta) * std::sin(obliquity),
                   std::cos(lambda));
    const double dec = std::asin(std::sin(beta) * std::cos(obliquity) +
                                 std::cos(beta) * std::sin(obliquity) * std::sin(lambda));
    return Equatorial{Normalized(ln_rad_to_deg(ra)), ln_rad_to_deg(dec)};
}

double LunarElongation(double julianEphemerisDay) {
    // Both longitudes on the J2000 ecliptic: precession and nutation move them alike and cancel
    // in the difference.
    ClearUpperVectorState();
    ln_lnlat_posn moon{};
    ln_get_lunar_ecl_coords(julianEphemerisDay, &moon, LunarSeriesPrecision);
    return Normalized(moon.lng - InterpolatedSolarState(julianEphemerisDay).j2000Longitude);
}

void ForgetSolarPositions() {
    KeptNodes().clear();
}

double ApparentSiderealDegrees(double julianDayUt) {
    return Normalized(ln_get_apparent_sidereal_time(julianDayUt) * 15.0);
}

} // namespace kalender::ephemeris
