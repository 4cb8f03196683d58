#include "astronomy/astronomy.h"
#include "astronomy/ephemeris.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace kalender {

namespace {

using ephemeris::Equatorial;

// The sun's centre 50' below the horizon: 34' of refraction and 16' of semidiameter.
constexpr double RiseSetAltitude = -50.0 / 60.0;
// How far the Earth turns against the stars in a solar day, degrees.
constexpr double SiderealDegreesPerDay = 360.98564736629;
constexpr int MinutesPerDay = 1440;
constexpr double UnixEpochJulianDay = 2440587.5;
// The crossing is searched until it is bracketed within a hundredth of a second (in days).
constexpr double CrossingTolerance = 1e-7;
constexpr int MaxCrossingSteps = 60;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The sun over one local day: its position at the start, middle and end, interpolated in between
// (the sun moves a degree a day, smoothly, so three points give it to a fraction of an arc second).
class SunOverDay {
public:
    SunOverDay(double startUt, double endUt, const Place& place)
        : start_(startUt), length_(endUt - startUt), place_(place),
          sinLatitude_(std::sin(Radians(place.latitude))),
          cosLatitude_(std::cos(Radians(place.latitude))) {
        // The end exactly as the next day's start, whose position is then taken over.
        const std::array<double, 3> instants{startUt, (startUt + endUt) / 2.0, endUt};
        for (int i = 0; i < 3; ++i)
            positions_[i] =
                ephemeris::SolarApparentEquatorial(ephemeris::EphemerisDay(instants[i]));
        // Unwrapped right ascension, so that the interpolation does not jump at 0h.
        for (int i = 1; i < 3; ++i)
            if (positions_[i].rightAscension < positions_[i - 1].rightAscension - 180.0)
                positions_[i].rightAscension += 360.0;
        sidereal_ = ephemeris::ApparentSiderealDegrees(startUt);
    }

    // How far the sun's upper limb stands above the horizon at a Julian day (UT) within the day,
    // as the sine of the centre's altitude less that of its altitude at rise and set: it rises
    // and falls with the altitude, and is zero when the upper limb is on the horizon.
    double height(double ut) const {
        static const double horizonSine = std::sin(Radians(RiseSetAltitude));
        const Equatorial at = interpolated(ut);
        const double hourAngle = Radians(hourAngleDegrees(ut, at));
        const double declination = Radians(at.declination);
        return sinLatitude_ * std::sin(declination) +
               cosLatitude_ * std::cos(declination) * std::cos(hourAngle) - horizonSine;
    }

    // Whether the sun's upper limb stands on or above the horizon.
    bool up(double ut) const { return height(ut) >= 0; }

    // The instants of upper and lower culmination within the day, in order: between two of them
    // the altitude only rises or only falls, so each piece holds at most one rise or set.
    std::vector<double> culminations() const {
        const double rate = SiderealDegreesPerDay -
                            (positions_[2].rightAscension - positions_[0].rightAscension) / length_;
        const double startAngle = hourAngleDegrees(start_, interpolated(start_));
        std::vector<double> instants;
        // The hour angle still to go until it next reaches a multiple of 180 degrees.
        double toGo = 180.0 - std::fmod(startAngle, 180.0);
        for (; toGo / rate < length_; toGo += 180.0)
            instants.push_back(start_ + toGo / rate);
        return instants;
    }

private:
    Equatorial interpolated(double ut) const {
        const double x = 2.0 * (ut - start_) / length_ - 1.0; // -1 at the start .. 1 at the end
        auto quadratic = [x](double a, double b, double c) {
            return b + x * (c - a) / 2.0 + x * x * (a + c - 2.0 * b) / 2.0;
        };
        return Equatorial{quadratic(positions_[0].rightAscension, positions_[1].rightAscension,
                                    positions_[2].rightAscension),
                          quadratic(positions_[0].declination, positions_[1].declination,
                                    positions_[2].declination)};
    }

    double hourAngleDegrees(double ut, const Equatorial& at) const {
        const double angle = sidereal_ + SiderealDegreesPerDay * (ut - start_) + place_.longitude -
                             at.rightAscension;
        const double normalized = std::fmod(angle, 360.0);
        return normalized < 0 ? normalized + 360.0 : normalized;
    }

    double start_;
    double length_;
    Place place_;
    double sinLatitude_;
    double cosLatitude_;
    std::array<Equatorial, 3> positions_;
    double sidereal_ = 0;
};

// The instant within [a, b] where the sun's upper limb crosses the horizon, the sun being up at
// one end and not at the other, with the altitude rising or falling throughout. By regula falsi
// with the Illinois step, which keeps the crossing bracketed and closes in on it as fast as the
// secant method: some six evaluations where halving took twenty-two.
double Crossing(const SunOverDay& sun, double a, double b) {
    double heightA = sun.height(a);
    double heightB = sun.height(b);
    int keptSide = 0; // which end stayed the last time: -1 a, 1 b
    double crossing = a;
    for (int i = 0; i < MaxCrossingSteps; ++i) {
        crossing = (a * heightB - b * heightA) / (heightB - heightA);
        if (b - a < CrossingTolerance)
            break;
        const double height = sun.height(crossing);
        if ((height >= 0) == (heightB >= 0)) {
            b = crossing;
            heightB = height;
            if (keptSide == -1)
                heightA /= 2.0;
            keptSide = -1;
        } else {
            a = crossing;
            heightA = height;
            if (keptSide == 1)
                heightB /= 2.0;
            keptSide = 1;
        }
    }
    return crossing;
}

// A local clock time rounded to the minute, as almanacs give it; never past 23:59.
QTime RoundedLocalTime(double ut, const QTimeZone& zone) {
    const QDateTime local = ephemeris::InstantOf(ut).toTimeZone(zone);
    const QTime time = local.time();
    const int minutes = (time.msecsSinceStartOfDay() + 30000) / 60000;
    return QTime(0, 0).addSecs(std::min(minutes, MinutesPerDay - 1) * 60);
}

// The minute since the epoch nearest to an instant.
qint64 RoundedMinute(double ut) {
    return static_cast<qint64>(std::floor((ut - UnixEpochJulianDay) * MinutesPerDay + 0.5));
}

} // namespace

SunDay ComputeSunDay(QDate date, const Place& place, const QTimeZone& zone) {
    const QDateTime start = date.startOfDay(zone);
    QDateTime end = date.addDays(1).startOfDay(zone);
    if (!end.isValid()) // the next day is left out: this one lasts until the day after it
        end = date.addDays(2).startOfDay(zone);
    if (!start.isValid() || !end.isValid() || end <= start)
        return SunDay{}; // a day the zone leaves out has no sun
    const double startUt = ephemeris::JulianDay(start);
    const double endUt = ephemeris::JulianDay(end);
    const SunOverDay sun(startUt, endUt, place);

    std::vector<double> bounds{startUt};
    for (double instant : sun.culminations())
        bounds.push_back(instant);
    bounds.push_back(endUt);

    SunDay day;
    // The minutes the sun is up within the local day, counted between the rounded minutes of its
    // rises and sets (and the day's ends), so that an ordinary day's length agrees with its two
    // times as printed and counts the real minutes on a day when the clocks change; a day of the
    // far north may hold two sets (just after midnight and late in the evening) around one rise.
    qint64 upMinutes = 0;
    std::optional<double> upSince;
    if (sun.up(startUt))
        upSince = startUt;
    std::optional<double> firstRise;
    std::optional<double> lastSet;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const double a = bounds[i];
        const double b = bounds[i + 1];
        const bool aboveAtA = sun.up(a);
        const bool aboveAtB = sun.up(b);
        if (aboveAtA == aboveAtB)
            continue;
        const double crossing = Crossing(sun, a, b);
        if (aboveAtB) {
            if (!firstRise)
                firstRise = crossing;
            upSince = crossing;
        } else {
            lastSet = crossing;
            if (upSince)
                upMinutes += RoundedMinute(crossing) - RoundedMinute(*upSince);
            upSince.reset();
        }
    }
    if (upSince)
        upMinutes += RoundedMinute(endUt) - RoundedMinute(*upSince);

    if (firstRise)
        day.sunrise = RoundedLocalTime(*firstRise, zone);
    if (lastSet)
        day.sunset = RoundedLocalTime(*lastSet, zone);
    if (!firstRise && !lastSet) {
        // Up or down all day: the sun's altitude at noon tells which (the middle of the day:
        // without a crossing any moment of the day gives the same answer).
        const double noonUt = (startUt + endUt) / 2.0;
        day.dayLengthMinutes = sun.up(noonUt) ? MinutesPerDay : 0;
    } else {
        day.dayLengthMinutes = std::clamp(static_cast<int>(upMinutes), 0, MinutesPerDay);
    }
    return day;
}

} // namespace kalender
