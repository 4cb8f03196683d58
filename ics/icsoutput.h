#pragma once

#include "ics/calendarevents.h"

#include <QByteArray>

namespace kalender {

struct ProgramState;

// --ics: the start-up reading, then the three tables as one iCalendar object, times of day in
// the system's time zone, DTSTAMP today and now from the program's clock.
QByteArray IcsOutput(const ProgramState& state, YearRange years);

} // namespace kalender
