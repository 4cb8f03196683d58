#include "astronomy/astronomy.h"
#include "astronomy/ephemeris.h"

#include <algorithm>
#include <cmath>

namespace kalender {

namespace {

// Mean rates, for the first guess of each instant; the search then converges on the true one.
constexpr double ElongationDegreesPerDay = 360.0 / 29.530588;
constexpr double SolarDegreesPerDay = 360.0 / 365.242189;
// The search stops after a secant step shorter than this (days, about 26 s): the point reached
// is then within a hundredth of a second of the one a longer search finds.
constexpr double Convergence = 3e-4;
constexpr int MaxSteps = 20;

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
// the guess and a first step at the mean rate. The secant converges faster than linearly: once a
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

// Every instant in [startUt, endUt] where angle reaches a multiple of 90 degrees.
template <typename Angle>
void QuarterInstants(Angle angle, double rate, double startUt, double endUt,
                     const std::array<AstroEventKind, 4>& kinds,
                     QList<std::pair<double, AstroEventKind>>& out) {
    const double startJde = ephemeris::EphemerisDay(startUt);
    const double endJde = ephemeris::EphemerisDay(endUt);
    double current = angle(startJde);
    int quarter = static_cast<int>(std::floor(current / 90.0)) + 1; // the next quarter ahead
    double jde = startJde;
    for (;;) {
        const double target = 90.0 * (quarter % 4);
        const double guess = jde + (90.0 * quarter - current) / rate;
        const double found = InstantOfAngle(angle, target, guess, rate);
        if (found > endJde)
            break;
        if (found >= startJde)
            out.append({UniversalDay(found), kinds[quarter % 4]});
        jde = found;
        current = 90.0 * quarter;
        ++quarter;
    }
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
        const int daylightBefore = zone.daylightTimeOffset(before);
        const bool begins = daylightBefore == 0 && change.daylightTimeOffset != 0;
        const bool ends = daylightBefore != 0 && change.daylightTimeOffset == 0;
        if (!begins && !ends)
            continue;
        // The wall-clock time at which the clocks are changed: still the time before the change.
        const QDateTime local = change.atUtc.toOffsetFromUtc(zone.offsetFromUtc(before));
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
    QuarterInstants(ephemeris::LunarElongation, ElongationDegreesPerDay, startUt, endUt,
                    {AstroEventKind::NewMoon, AstroEventKind::FirstQuarter,
                     AstroEventKind::FullMoon, AstroEventKind::LastQuarter},
                    instants);
    QuarterInstants(ephemeris::SolarApparentLongitude, SolarDegreesPerDay, startUt, endUt,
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
