#pragma once

#include "model/astronomysite.h"
#include "views/printdocument.h"
#include "views/printrange.h"

namespace kalender {

// On paper: the header row, the day length flush right, each month of a year on a page of its
// own.
ColumnLayout AstronomyColumns();

// One row per day of the range: two-letter weekday, date, sunrise, sunset, day length, then the
// day's events in time order with their local time ("Vollmond 02:28"), joined by ", " into one
// field (left out on a day without events); the seasons as they begin at the place. The heading's
// second line names the place and the zone, a third one an unreadable place line. The range lies
// within the years the data serve (AstronomyServesYear).
PrintDocument BuildAstronomyList(const PrintRange& range, const AstronomySite& site);

} // namespace kalender
