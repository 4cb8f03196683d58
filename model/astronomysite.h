#pragma once

#include "model/place.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace kalender {

// The clock the astronomical data are given by: the system's time zone, or UTC where the system
// names a zone that the time-zone data do not hold (TZ=Europe/Frankfurt), which would give no
// times at all. The system's zone is taken by SystemAstronomyZone (files/systemzone.h).
struct AstronomyZone {
    // A zone the data hold; converts, so that a known zone can be given where one is asked for.
    AstronomyZone(QTimeZone known = QTimeZone::utc()) : zone(std::move(known)) {}

    QTimeZone zone;
    QByteArray unknownId; // the unknown zone the system names; empty when `zone` is the system's
};

// Where and by which clock the astronomical data are computed.
struct AstronomySite {
    Place place = DefaultPlace();
    AstronomyZone zone;
    bool placeLineUnreadable = false; // the place is the default one, for a line that is no place
};

// The heading lines under the list's name: the place and the zone ("Frankfurt am Main, 50.11° N,
// 8.68° O, Zeitzone Europe/Berlin"; an unknown zone: "…, Zeitzone UTC (Europe/Frankfurt
// unbekannt)"), then, for an unreadable place line, that Frankfurt am Main was taken.
QStringList AstronomySiteHeading(const AstronomySite& site);

// What the user should hear of on standard error: an unknown zone, an unreadable place line. One
// German sentence each, without the program's name.
QStringList AstronomySiteWarnings(const AstronomySite& site);

// The finding for --check when the zone is unknown; empty when it is known.
QString UnknownZoneProblem(const AstronomyZone& zone);

} // namespace kalender
