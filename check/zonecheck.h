#pragma once

#include "model/astronomysite.h"

#include <QString>

namespace kalender {

struct ZoneCheckResult {
    QString report; // German, one line; empty when the zone is known
    int findings = 0;
};

// Tells when the system names a time zone that the time-zone data do not hold
// (TZ=Europe/Frankfurt): the astronomical data are then given in UTC.
ZoneCheckResult CheckTimeZone(const AstronomyZone& zone);

} // namespace kalender
