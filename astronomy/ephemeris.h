#pragma once

#include <QDateTime>
#include <QTimeZone>

// The positions the almanac needs, from libnova, brought to the true equinox of date. libnova's
// solar and lunar series are referred to the ecliptic and equinox of J2000 and its time argument
// is Terrestrial Time; the rise and set times and the instants of the phases and seasons need
// apparent positions of date at a given Universal Time.
namespace kalender::ephemeris {

// Julian day (UT) of an instant, and back.
double JulianDay(const QDateTime& instant);
QDateTime InstantOf(double julianDayUt);

// TT - UT in seconds for a Julian day (UT): observed values from 1970 to 2025, the Espenak-Meeus
// polynomials before and after them (libnova's table before 1800).
double DeltaTSeconds(double julianDayUt);

// Julian ephemeris day (TT) of a Julian day (UT).
double EphemerisDay(double julianDayUt);

struct Equatorial {
    double rightAscension = 0; // degrees, true equinox of date
    double declination = 0;    // degrees
};

// The sun's apparent ecliptic longitude of date, degrees in [0, 360), at a Julian ephemeris day:
// interpolated between kept positions, within half an arc second (some ten seconds of time).
double SolarApparentLongitude(double julianEphemerisDay);

// The same from libnova's series at that very instant, at the cost of a full solar position.
double ComputedSolarApparentLongitude(double julianEphemerisDay);

// The sun's apparent right ascension and declination of date at a Julian ephemeris day.
Equatorial SolarApparentEquatorial(double julianEphemerisDay);

// The moon's ecliptic longitude minus the sun's apparent one, degrees in [0, 360): 0 at new moon,
// 90 at first quarter, 180 at full moon, 270 at last quarter.
double LunarElongation(double julianEphemerisDay);

// The solar positions are kept per thread as they are computed; this forgets them, so that a
// benchmark sees the cost of a fresh run.
void ForgetSolarPositions();

// Apparent Greenwich sidereal time in degrees at a Julian day (UT).
double ApparentSiderealDegrees(double julianDayUt);

} // namespace kalender::ephemeris
