#include "astronomy/ephemeris.h"
#include "astronomy/phaseestimate.h"

#include <libnova/dynamical_time.h>
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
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

// libnova sums the lunar series down to terms of this size: within 1.7" of the full series (some
// three seconds in the time of a phase) at a twentieth of its cost, 80 us. Below that the cost
// hardly falls (60 us at any precision: the main series is always summed in full) while the
// error grows (4" at 1e-6).
constexpr double LunarSeriesPrecision = 3e-7;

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
// Outside the observations: the polynomials of F. Espenak and J. Meeus ("Five Millennium Canon of
// Solar Eclipses: -1999 to +3000", NASA/TP-2006-214141, 2006). Before 1970 they follow the
// historical record (libnova's coarser table is off by up to two seconds there); after the
// observations they follow the long-term growth of TT - UT from the tidal slowing of the Earth
// (some 200 s by 2100). Their 2005-2050 piece runs five seconds above the observations of the
// 2020s; the difference at the last observation is taken off and fades out towards 2050, so that
// TT - UT runs on without a jump.
constexpr double EspenakMeeusFirstYear = 1800;
constexpr double EspenakMeeusJoinYear = 2050;

double EspenakMeeusDeltaT(double year) {
    if (year < 1860) {
        const double t = year - 1800.0;
        return 13.72 +
               t * (-0.332447 +
                    t * (0.0068612 +
                         t * (0.0041116 +
                              t * (-0.00037436 + t * (0.0000121272 +
                                                      t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (year < 1900) {
        const double t = year - 1860.0;
        return 7.62 + t * (0.5737 +
                           t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
    }
    if (year < 1920) {
        const double t = year - 1900.0;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (year < 1941) {
        const double t = year - 1920.0;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (year < 1961) {
        const double t = year - 1950.0;
        return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
    }
    if (year < 1986) {
        const double t = year - 1975.0;
        return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
    }
    if (year < 2005) {
        const double t = year - 2000.0;
        return 63.86 + t * (0.3345 + t * (-0.060374 +
                                          t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (year < EspenakMeeusJoinYear) {
        const double t = year - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (year - 1820.0) / 100.0;
    if (year < 2150.0)
        return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - year);
    return -20.0 + 32.0 * u * u;
}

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

// The sun's geometric ecliptic position, J2000, as libnova gives it, precessed to the ecliptic
// and mean equinox of date by the rigorous ecliptic precession of the IAU 1976 constants (Lieske
// 1977, as in J. Meeus, "Astronomical Algorithms", 2nd ed., formulae 21.5 to 21.7, from J2000).
// The way through libnova's equatorial precession (ln_get_equ_prec2) lost
// some 4" (a season's instant 100 s late) 200 years from J2000; this keeps to 0.01" over
// 1800-2200.
ln_lnlat_posn MeanOfDate(const ln_helio_posn& geometric, double jde) {
    constexpr double ArcSecond = 1.0 / 3600.0; // degrees
    const double t = (jde - J2000) / 36525.0;  // Julian centuries from J2000, [-2, 2] in use
    // The angle between the ecliptics, the longitude of its axis on the J2000 ecliptic, and the
    // general precession in longitude.
    const double eta = ln_deg_to_rad((47.0029 + (-0.03302 + 0.000060 * t) * t) * t * ArcSecond);
    const double axis = ln_deg_to_rad(174.876384 + (-869.8089 + 0.03536 * t) * t * ArcSecond);
    const double precession = (5029.0966 + (1.11113 - 0.000006 * t) * t) * t * ArcSecond;
    const double lambda0 = ln_deg_to_rad(geometric.L);
    const double beta0 = ln_deg_to_rad(geometric.B);
    const double a = std::cos(eta) * std::cos(beta0) * std::sin(axis - lambda0) -
                     std::sin(eta) * std::sin(beta0);
    const double b = std::cos(beta0) * std::cos(axis - lambda0);
    const double c = std::cos(eta) * std::sin(beta0) +
                     std::sin(eta) * std::cos(beta0) * std::sin(axis - lambda0);
    return ln_lnlat_posn{
        Normalized(precession + ln_rad_to_deg(axis) - ln_rad_to_deg(std::atan2(a, b))),
        ln_rad_to_deg(std::asin(c))};
}

// The sun's position from libnova's series, without nutation, all angles in degrees.
struct SolarGeometry {
    double meanLongitude = 0; // mean equinox of date, with aberration
    double latitude = 0;
    double j2000Longitude = 0; // on the J2000 ecliptic, with aberration
};

SolarGeometry ComputeSolarGeometry(double jde) {
    ClearUpperVectorState();
    ln_helio_posn geometric{};
    ln_get_solar_geom_coords(jde, &geometric);
    const ln_lnlat_posn mean = MeanOfDate(geometric, jde);
    const double aberration = AberrationArcSeconds / 3600.0 / geometric.R;
    return SolarGeometry{mean.lng - aberration, mean.lat, geometric.L - aberration};
}

// The position less the estimated swing, the smooth part that is kept and interpolated.
SolarGeometry SmoothSolarGeometry(double jde) {
    SolarGeometry sun = ComputeSolarGeometry(jde);
    const SolarSwing swing = EstimatedSolarSwing(jde);
    sun.meanLongitude -= swing.longitude;
    sun.j2000Longitude -= swing.longitude;
    sun.latitude -= swing.latitude;
    return sun;
}

struct Nutation {
    double longitude = 0; // degrees
    double trueObliquity = 0;
};

Nutation ComputeNutation(double jde) {
    ClearUpperVectorState();
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    return Nutation{nutation.longitude, nutation.ecliptic + nutation.obliquity};
}

// An angle brought within half a turn of a reference, so that the interpolation does not jump
// at 360.
double Near(double degrees, double reference) {
    while (degrees - reference > 180.0)
        degrees -= 360.0;
    while (degrees - reference < -180.0)
        degrees += 360.0;
    return degrees;
}

// Values of a smooth function kept at nodes a fixed number of days apart and interpolated in
// between with the Lagrange polynomial through the `Points` nearest nodes. The nodes are kept per
// thread for the life of the process, so that each is computed once.
template <typename Value, std::size_t Points> class NodeTrack {
public:
    using Compute = Value (*)(double jde);
    using Combine = void (*)(Value& sum, double weight, const Value& at, const Value& base);

    NodeTrack(double spacingDays, Compute compute, Combine combine)
        : spacing_(spacingDays), compute_(compute), combine_(combine) {}

    Value at(double jde) {
        const auto node = static_cast<std::int64_t>(std::floor(jde / spacing_));
        const double x = jde / spacing_ - static_cast<double>(node); // [0, 1) past node
        constexpr auto First = -static_cast<std::int64_t>(Points / 2 - 1);
        if (!windowValid_ || windowNode_ != node) {
            for (std::size_t i = 0; i < Points; ++i)
                window_[i] = nodeValue(node + First + static_cast<std::int64_t>(i));
            windowNode_ = node;
            windowValid_ = true;
        }
        // The weight of node i: the product of (x - j) over the other nodes j, over its
        // denominator, from the products of the factors before and after i.
        std::array<double, Points> before{};
        std::array<double, Points> after{};
        before[0] = 1.0;
        after[Points - 1] = 1.0;
        for (std::size_t i = 1; i < Points; ++i)
            before[i] = before[i - 1] * (x - Offset(i - 1));
        for (std::size_t i = Points - 1; i > 0; --i)
            after[i - 1] = after[i] * (x - Offset(i));
        static const std::array<double, Points> denominators = Denominators();
        Value result{};
        for (std::size_t i = 0; i < Points; ++i)
            combine_(result, before[i] * after[i] / denominators[i], window_[i],
                     window_[Points / 2 - 1]);
        return result;
    }

    void forget() {
        kept_.clear();
        windowValid_ = false;
    }

private:
    static constexpr std::size_t MaxKeptNodes = 4096;

    // The position of the i-th node of the window, in spacings from the node before jde.
    static double Offset(std::size_t i) {
        return static_cast<double>(static_cast<std::int64_t>(i) -
                                   static_cast<std::int64_t>(Points / 2 - 1));
    }

    static std::array<double, Points> Denominators() {
        std::array<double, Points> denominators{};
        for (std::size_t i = 0; i < Points; ++i) {
            denominators[i] = 1.0;
            for (std::size_t j = 0; j < Points; ++j)
                if (j != i)
                    denominators[i] *= Offset(i) - Offset(j);
        }
        return denominators;
    }

    Value nodeValue(std::int64_t node) {
        if (kept_.size() > MaxKeptNodes)
            kept_.clear();
        auto found = kept_.find(node);
        if (found == kept_.end())
            found = kept_.emplace(node, compute_(static_cast<double>(node) * spacing_)).first;
        return found->second;
    }

    double spacing_;
    Compute compute_;
    Combine combine_;
    std::unordered_map<std::int64_t, Value> kept_;
    std::array<Value, Points> window_{};
    std::int64_t windowNode_ = 0;
    bool windowValid_ = false;
};

// libnova's solar series cost some 45 us a position and a year asks for a thousand. The sun's
// track is smooth apart from the Earth's monthly swing about the Earth-Moon barycentre (6" in
// longitude). With the estimated swing taken out, the polynomial through ten positions thirty
// days apart follows the series to 0.3" in longitude (2020-2030; nodes four days apart were
// needed without it), so they are evaluated some twenty times a year.
constexpr double SolarNodeDays = 30.0;
constexpr std::size_t SolarPoints = 10;
// Nutation has a 0.2" term of a fortnight's period, too quick for that grid; it is cheap (2 us)
// and kept on a grid of its own, where a cubic follows it to a few hundredths of a second of arc.
constexpr double NutationNodeDays = 4.0;
constexpr std::size_t NutationPoints = 4;

NodeTrack<SolarGeometry, SolarPoints>& SolarTrack() {
    thread_local NodeTrack<SolarGeometry, SolarPoints> track(
        SolarNodeDays, SmoothSolarGeometry,
        [](SolarGeometry& sum, double weight, const SolarGeometry& at, const SolarGeometry& base) {
            sum.meanLongitude += weight * Near(at.meanLongitude, base.meanLongitude);
            sum.latitude += weight * at.latitude;
            sum.j2000Longitude += weight * Near(at.j2000Longitude, base.j2000Longitude);
        });
    return track;
}

NodeTrack<Nutation, NutationPoints>& NutationTrack() {
    thread_local NodeTrack<Nutation, NutationPoints> track(
        NutationNodeDays, ComputeNutation,
        [](Nutation& sum, double weight, const Nutation& at, const Nutation&) {
            sum.longitude += weight * at.longitude;
            sum.trueObliquity += weight * at.trueObliquity;
        });
    return track;
}

// The sun as the almanac needs it at one instant, all angles in degrees.
struct SolarState {
    double apparentLongitude = 0; // true equinox of date, with nutation and aberration
    double latitude = 0;
    double obliquity = 0;      // true obliquity of date
    double j2000Longitude = 0; // on the J2000 ecliptic, with aberration
};

// The kept smooth part with the estimated swing put back.
SolarGeometry InterpolatedSolarGeometry(double jde) {
    SolarGeometry sun = SolarTrack().at(jde);
    const SolarSwing swing = EstimatedSolarSwing(jde);
    sun.meanLongitude += swing.longitude;
    sun.j2000Longitude += swing.longitude;
    sun.latitude += swing.latitude;
    return sun;
}

SolarState InterpolatedSolarState(double jde) {
    const SolarGeometry sun = InterpolatedSolarGeometry(jde);
    const Nutation nutation = NutationTrack().at(jde);
    return SolarState{sun.meanLongitude + nutation.longitude, sun.latitude, nutation.trueObliquity,
                      sun.j2000Longitude};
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
    if (year < EspenakMeeusFirstYear)
        return ln_get_dynamical_time_diff(julianDayUt);
    if (year < first.year)
        return EspenakMeeusDeltaT(year);
    if (year >= last.year) {
        const double model = EspenakMeeusDeltaT(year);
        if (year >= EspenakMeeusJoinYear)
            return model;
        const double offset = last.seconds - EspenakMeeusDeltaT(last.year);
        return model + offset * (EspenakMeeusJoinYear - year) / (EspenakMeeusJoinYear - last.year);
    }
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

double ComputedSolarApparentLongitude(double julianEphemerisDay) {
    const SolarGeometry sun = ComputeSolarGeometry(julianEphemerisDay);
    return Normalized(sun.meanLongitude + ComputeNutation(julianEphemerisDay).longitude);
}

namespace {

Equatorial ComputeSolarApparentEquatorial(double julianEphemerisDay) {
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

// The last position asked for: each day of sunrises starts where the one before it ended.
struct LastEquatorial {
    bool valid = false;
    double julianEphemerisDay = 0;
    Equatorial position;
};

LastEquatorial& LastSolarEquatorial() {
    thread_local LastEquatorial last;
    return last;
}

} // namespace

Equatorial SolarApparentEquatorial(double julianEphemerisDay) {
    LastEquatorial& last = LastSolarEquatorial();
    if (!last.valid || last.julianEphemerisDay != julianEphemerisDay)
        last = LastEquatorial{true, julianEphemerisDay,
                              ComputeSolarApparentEquatorial(julianEphemerisDay)};
    return last.position;
}

double LunarElongation(double julianEphemerisDay) {
    // Both longitudes on the J2000 ecliptic: precession and nutation move them alike and cancel
    // in the difference.
    ClearUpperVectorState();
    ln_lnlat_posn moon{};
    ln_get_lunar_ecl_coords(julianEphemerisDay, &moon, LunarSeriesPrecision);
    return Normalized(moon.lng - InterpolatedSolarGeometry(julianEphemerisDay).j2000Longitude);
}

void ForgetSolarPositions() {
    SolarTrack().forget();
    NutationTrack().forget();
    LastSolarEquatorial() = LastEquatorial{};
}

double ApparentSiderealDegrees(double julianDayUt) {
    // The mean sidereal time and the equation of the equinoxes, from the kept nutation: libnova's
    // apparent sidereal time would compute the nutation afresh for every day (and turns it with
    // the nutation in obliquity where the obliquity belongs, 1.5" at most).
    const Nutation nutation = NutationTrack().at(EphemerisDay(julianDayUt));
    return Normalized(ln_get_mean_sidereal_time(julianDayUt) * 15.0 +
                      nutation.longitude * std::cos(ln_deg_to_rad(nutation.trueObliquity)));
}

} // namespace kalender::ephemeris
