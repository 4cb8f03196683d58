#pragma once

#include "model/astronomysite.h"

#include <QByteArray>
#include <QTimeZone>

namespace kalender {

// The zone the astronomical data are given in, from the zone Qt made of the system's setting and
// the id it was made of (QTimeZone::systemTimeZone() and systemTimeZoneId()):
// - a zone of the time-zone data ("Europe/Berlin", "CET") or a POSIX rule with its offset
//   ("CET-1CEST,M3.5.0,M10.5.0/3") is taken as it is;
// - a path into the zone data ("/usr/share/zoneinfo/Europe/Berlin", as TZ=:/usr/share/... gives
//   it) names the zone after "zoneinfo/";
// - anything else is unknown and gives UTC with the id kept: a name the data do not hold
//   ("Europe/Frankfurt"), and a bare word ("MEZ", "Berlin"), which Qt, like the C library, would
//   take silently for UTC under that name.
AstronomyZone ChooseAstronomyZone(const QTimeZone& system, const QByteArray& systemId);

// The same for the process's own zone (TZ, else the system's setting).
AstronomyZone SystemAstronomyZone();

} // namespace kalender
