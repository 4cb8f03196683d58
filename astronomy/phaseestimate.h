#pragma once

// A cheap estimate of the moon's elongation from the sun, only to start the search for a phase
// near its instant: libnova's full lunar series, dear at a tenth of a millisecond a call, then
// decides the instant in one step instead of three or four.
namespace kalender::ephemeris {

struct ElongationEstimate {
    double degrees = 0; // not reduced to [0, 360)
    double degreesPerDay = 0;
};

// From the mean motions and the largest periodic terms of the moon's and the sun's longitudes
// (those of Meeus, Astronomical Algorithms, ch. 25 and 47): within a few hundredths of a degree,
// some minutes of time, of the full series.
ElongationEstimate EstimatedLunarElongation(double julianEphemerisDay);

// The Earth's monthly swing about the barycentre of the Earth and the Moon as it shows in the
// sun's geocentric ecliptic longitude and latitude, degrees: some 6.4" and 0.6", from the moon's
// mean elongation, anomaly and argument of latitude with their largest terms, good to about a
// tenth of an arc second. Taken out of the sun's positions before they are interpolated and put
// back after, it leaves a track smooth enough for nodes a month apart.
struct SolarSwing {
    double longitude = 0;
    double latitude = 0;
};
SolarSwing EstimatedSolarSwing(double julianEphemerisDay);

} // namespace kalender::ephemeris
