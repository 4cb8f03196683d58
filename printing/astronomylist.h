#pragma once

#include "astronomy/place.h"
#include "printing/printdocument.h"
#include "printing/printrange.h"

#include <QTimeZone>

namespace kalender {

// One row per day of the range: two-letter weekday, date, sunrise, sunset, day length, then the
// day's events in time order with their local time ("Vollmond 02:28"), joined by ", " into one
// field (left out on a day without events). The heading's second line names the place.
PrintDocument BuildAstronomyList(const PrintRange& range, const Place& place,
                                 const QTimeZone& zone);

} // namespace kalender
