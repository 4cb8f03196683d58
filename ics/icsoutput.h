#pragma once

#include "ics/calendarevents.h"

#include <QtGlobal>

namespace kalender {

struct ProgramState;
class StandardOutput;

// The most bytes --ics writes (1 GiB): a range of years whose output would be larger is named on
// standard error instead of filling a disk or a pipe for hours.
constexpr qint64 MostIcsBytes = qint64(1) << 30;

// --ics: the three tables of the state as read as one iCalendar object on standard output,
// each event written as it is made (memory does not grow with their number), times of day in
// the system's time zone, DTSTAMP today and now from the program's clock. The VTIMEZONE holds
// the zone's rules from the first year of the range on, or from the year of an earlier event with
// a time of day. Returns the mode's status: 0; 1 where standard output fails (named by
// `out.finish`); 2 where the output would pass MostIcsBytes (named; nothing is written when the
// texts' lengths show it beforehand, else the output stops there).
int WriteIcsOutput(const ProgramState& state, YearRange years, StandardOutput& out);

} // namespace kalender
