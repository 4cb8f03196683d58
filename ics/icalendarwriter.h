#pragma once

#include "ics/calendarevents.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <vector>

namespace kalender {

// "-//Kalender//Kalender 4.00//DE".
QByteArray ProductId();

// Takes the written text piece by piece; returns false when it can take no more.
using ICalendarSink = std::function<bool(QByteArrayView)>;

// Writes one iCalendar object (UTF-8, CRLF line ends, folded at 75 octets), by libical, to a
// sink as its events come: begin() the head, add() each event at once, end() the end, so that
// memory does not grow with the number of events. Times of day are local times of `zone`: a zone
// without offset gives UTC times, a zone that libical knows by its IANA name a VTIMEZONE of that
// name with the rules in force from 1 January of `firstYear` on, any other floating times.
// `stamp` is the DTSTAMP of every event. Each step returns false where the sink took no more.
class ICalendarWriter {
public:
    ICalendarWriter(const QTimeZone& zone, const QDateTime& stamp, int firstYear,
                    ICalendarSink sink);
    ~ICalendarWriter();
    ICalendarWriter(const ICalendarWriter&) = delete;
    ICalendarWriter& operator=(const ICalendarWriter&) = delete;

    bool begin();
    bool add(const CalendarEvent& event);
    bool end();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    ICalendarSink sink_;
};

// The whole object of the events in memory, its VTIMEZONE from the year of the earliest event
// with a time of day (or of the stamp) on.
QByteArray WriteICalendar(const std::vector<CalendarEvent>& events, const QTimeZone& zone,
                          const QDateTime& stamp);

} // namespace kalender
