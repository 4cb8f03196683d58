#pragma once

#include "ics/calendarevents.h"
#include "ics/icalendarwriter.h"

#include <QString>

#include <QtGlobal>

namespace kalender {

struct ProgramState;

// The most bytes --ics writes (1 GiB): a range of years whose output would be larger is named
// instead of filling a disk or a pipe for hours.
constexpr qint64 MostIcsBytes = qint64(1) << 30;

enum class IcsResult {
    Written,
    Stopped,  // the sink took no more
    TooLarge, // the output would pass MostIcsBytes (see TooLargeMessage)
};

// --ics: the three tables of the state as read, as one iCalendar object handed to `sink` event
// by event as each is made (memory does not grow with their number), times of day in the
// system's time zone, DTSTAMP today and now from the program's clock. The VTIMEZONE holds the
// zone's rules from the first year of the range on, or from the year of an earlier event with a
// time of day. Where the events' texts alone show beforehand that the output would pass
// MostIcsBytes, nothing is handed on; should the written text pass it all the same, the writing
// stops there.
IcsResult WriteIcsOutput(const ProgramState& state, YearRange years, const ICalendarSink& sink);

// The German message for a range whose output would pass MostIcsBytes.
QString TooLargeMessage(YearRange years);

} // namespace kalender
