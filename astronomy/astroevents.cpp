#include "astronomy/astronomy.h"
#include "astronomy/ephemeris.h"
#include "astronomy/phaseestimate.h"

#include <algorithm>
#include <cmath>

namespace kalender {

namespace {

// The sun's mean rate, degrees a day.
constexpr double SolarDegreesPerDay = 360.0 / 365.242189;
// The search stops after a secant step shorter than this (days, about 26 s): the point reached
// is then within a hundredth of a second of the one a longer search finds.
constexpr double Convergence = 3e-4;
constexpr int MaxSteps = 20;
// One step from the estimate is kept when it is shorter than this (days, about 7 minutes): the
// estimated rate is good to a few tenths of a percent, so the instant is then right to a second.
constexpr double OneStepLimit = 5e-3;
// The estimates are within some minutes of the exact instants; one further off than this (days)
// from the range cannot fall into it.
constexpr double OutsideMargin = 0.05;
// A quarter's instant from the present rate alone is within some three days of the estimate (the
// sun's rate varies by 3 % over a quarter of a year, the moon's by a fifth over a week): one put
// further than this (days) past the range is not looked for.
constexpr double RoughMargin = 5.0;

// The signed difference a - b folded into (-180, 180].
double AngleDifference(double a, double b) {
    double difference = std::fmod(a - b, 360.0);
    if (difference <= -180.0)
        difference += 360.0;
    else if (difference > 180.0)
        difference -= 360.0;
    return difference;
}

// The ephemeris day near `guess` where angle(jde) reaches `target`, by the secant method from
// the guess and a first step at the given rate. The secant converges faster than linearly: once a
// step is shorter than `Convergence`, the point it reaches is off by far less than a second.
template <typename Angle>
double InstantOfAngle(Angle angle, double target, double guess, double rate) {
    double a = guess;
    double offA = AngleDifference(angle(a), target);
    double b = a - offA / rate;
    for (int i = 0; i < MaxSteps; ++i) {
        const double offB = AngleDifference(angle(b), target);
        if (offB == offA)
            break;
        const double next = b - offB * (b - a) / (offB - offA);
        a = b;
        offA = offB;
        b = next;
        if (std::fabs(b - a) < Convergence)
            break;
    }
    return b;
}

// The Julian day (UT) of an ephemeris day.
double UniversalDay(double jde) {
    // TT - UT changes by well under a second a year: one correction is exact enough.
    return jde - ephemeris::DeltaTSeconds(jde) / 86400.0;
}

// Where the search starts: an angle that is cheap to compute and close to the exact one, and its
// rate in degrees a day.
struct Estimate {
    double degrees;
    double degreesPerDay;
};

// The ephemeris day near `guess` where the estimated angle reaches `target`, by Newton's method:
// the estimate is cheap, so it is followed until it no longer moves.
template <typename Estimator>
double EstimatedInstant(Estimator estimator, double target, double guess) {
    double jde = guess;
    for (int i = 0; i < MaxSteps; ++i) {
        const Estimate at = estimator(jde);
        const double step = AngleDifference(target, at.degrees) / at.degreesPerDay;
        jde += step;
        if (std::fabs(step) < 1e-7)
            break;
    }
    return jde;
}

// Every instant in [startUt, endUt] where the exact angle reaches a multiple of 90 degrees. Each
// is found where the estimate puts it and set right with one evaluation of the exact angle and the
// estimated rate; only an estimate further off than OneStepLimit takes the secant search.
template <typename Exact, typename Estimator>
void QuarterInstants(Exact exact, Estimator estimator, double startUt, double endUt,
                     const std::array<AstroEventKind, 4>& kinds,
                     QList<std::pair<double, AstroEventKind>>& out) {
    const double startJde = ephemeris::EphemerisDay(startUt);
    const double endJde = ephemeris::EphemerisDay(endUt);
    // A day early, so that an estimate a little off at the start loses no instant.
    double jde = startJde - 1.0;
    const Estimate first = estimator(jde);
    double reached = first.degrees - 360.0 * std::floor(first.degrees / 360.0); // [0, 360)
    int quarter = static_cast<int>(std::floor(reached / 90.0)) + 1; // the next quarter ahead
    for (;;) {
        const double target = 90.0 * (quarter % 4);
        const double roughGuess = jde + (90.0 * quarter - reached) / estimator(jde).degreesPerDay;
        if (roughGuess > endJde + RoughMargin)
            break;
        const double guess = EstimatedInstant(estimator, target, roughGuess);
        if (guess > endJde + OutsideMargin)
            break;
        double found = guess;
        // An instant that the estimate alone puts well outside the range costs no exact angle.
        if (guess >= startJde - OutsideMargin) {
            const double step =
                AngleDifference(target, exact(guess)) / estimator(guess).degreesPerDay;
            found = guess + step;
            if (std::fabs(step) >= OneStepLimit)
                found = InstantOfAngle(exact, target, found, estimator(found).degreesPerDay);
            if (found > endJde)
                break;
            if (found >= startJde)
                out.append({UniversalDay(found), kinds[quarter % 4]});
        }
        jde = found;
        reached = 90.0 * quarter;
        ++quarter;
    }
}

Estimate EstimatedElongation(double jde) {
    const ephemeris::ElongationEstimate estimate = ephemeris::EstimatedLunarElongation(jde);
    return Estimate{estimate.degrees, estimate.degreesPerDay};
}

// The sun's interpolated longitude is cheap (its positions are kept) and within ten seconds of
// time of the series; its rate varies by 3 %.
Estimate SolarLongitude(double jde) {
    return Estimate{ephemeris::SolarApparentLongitude(jde), SolarDegreesPerDay};
}

qint64 FloorDivide(qint64 a, qint64 b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// Almanacs give the instants to the nearest minute.
QDateTime RoundedToMinute(const QDateTime& instant) {
    constexpr qint64 Minute = 60000;
    const qint64 minutes = FloorDivide(instant.toMSecsSinceEpoch() + Minute / 2, Minute);
    return QDateTime::fromMSecsSinceEpoch(minutes * Minute, Qt::UTC);
}

void SummerTimeChanges(const QDateTime& start, const QDateTime& end, const QTimeZone& zone,
                       QList<AstroEvent>& out) {
    if (!zone.hasTransitions())
        return;
    for (const QTimeZone::OffsetData& change : zone.transitions(start, end)) {
        const QDateTime before = change.atUtc.addMSecs(-1);
        // Only a change into or out of summer time; a zone that moves its standard time (or
        // jumps the date line) changes no summer time.
        if ((zone.daylightTimeOffset(before) != 0) == (change.daylightTimeOffset != 0))
            continue;
        // Which way the clocks go tells the beginning from the end: Ireland's data, for one,
        // count its winter time as the one that differs from its standard time.
        const int offsetBefore = zone.offsetFromUtc(before);
        const bool begins = change.offsetFromUtc > offsetBefore;
        // The wall-clock time at which the clocks are changed: still the time before the change.
        const QDateTime local = change.atUtc.toOffsetFromUtc(offsetBefore);
        out.append(
            {begins ? AstroEventKind::SummerTimeBegins : AstroEventKind::SummerTimeEnds, local});
    }
}

} // namespace

QList<AstroEvent> AstronomicalEvents(QDate from, QDate to, const QTimeZone& zone) {
    QList<AstroEvent> events;
    if (!from.isValid() || !to.isValid() || to < from)
        return events;
    // A day the zone leaves out is looked past.
    QDateTime start = from.startOfDay(zone);
    if (!start.isValid())
        start = from.addDays(1).startOfDay(zone);
    QDateTime end = to.addDays(1).startOfDay(zone);
    if (!end.isValid())
        end = to.addDays(2).startOfDay(zone);
    if (!start.isValid() || !end.isValid() || end <= start)
        return events;
    // Up to the last millisecond of the last day.
    const double startUt = ephemeris::JulianDay(start);
    const double endUt = ephemeris::JulianDay(end.addMSecs(-1));

    QList<std::pair<double, AstroEventKind>> instants;
    QuarterInstants(ephemeris::LunarElongation, EstimatedElongation, startUt, endUt,
                    {AstroEventKind::NewMoon, AstroEventKind::FirstQuarter,
                     AstroEventKind::FullMoon, AstroEventKind::LastQuarter},
                    instants);
    QuarterInstants(ephemeris::ComputedSolarApparentLongitude, SolarLongitude, startUt, endUt,
                    {AstroEventKind::MarchEquinox, AstroEventKind::JuneSolstice,
                     AstroEventKind::SeptemberEquinox, AstroEventKind::DecemberSolstice},
                    instants);
    for (const auto& [ut, kind] : instants) {
        const QDateTime local = RoundedToMinute(ephemeris::InstantOf(ut)).toTimeZone(zone);
        if (local.date() >= from && local.date() <= to)
            events.append({kind, local});
    }
    SummerTimeChanges(start, end, zone, events);
    std::stable_sort(events.begin(), events.end(), [](const AstroEvent& a, const AstroEvent& b) {
        return a.local.toMSecsSinceEpoch() < b.local.toMSecsSinceEpoch();
    });
    return events;
}

} // namespace kalender
