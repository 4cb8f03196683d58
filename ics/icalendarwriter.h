#pragma once

#include "ics/calendarevents.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <vector>

namespace kalender {

// "-//Kalender//Kalender 4.00//DE".
QByteArray ProductId();

// One iCalendar object (UTF-8, CRLF line ends, folded at 75 octets) of the events, written by
// libical. Times of day are local times of `zone`: a zone without offset gives UTC times, a
// zone that libical knows by its IANA name a VTIMEZONE of that name, any other floating times.
// `stamp` is the DTSTAMP of every event.
QByteArray WriteICalendar(const std::vector<CalendarEvent>& events, const QTimeZone& zone,
                          const QDateTime& stamp);

} // namespace kalender
