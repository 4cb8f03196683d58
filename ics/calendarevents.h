#pragma once

#include "model/entries.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

namespace kalender {

// How an event repeats; each kind is one recurrence rule of iCalendar.
enum class EventRepeat {
    Once,
    Yearly,                  // on the day and month of the first date
    YearlyLastDayOfFebruary, // a birthday on 29 February: the 28th in common years
    Monthly, // on the day of the month of the first date; months without it are skipped
    Daily,   // every `interval` days, `count` times
    Rule,    // by the recurrence rule `rule` (a weekday form), `count` times when not 0
};

// One event of the calendar in other programs, computed from one line of a base file.
struct CalendarEvent {
    QString uid;
    QString summary;
    QString description; // empty: none
    QString category;    // empty: none
    QDate date;          // the first occurrence
    QTime time;          // invalid: the whole day
    EventRepeat repeat = EventRepeat::Once;
    int interval = 1;                   // Daily only
    int count = 0;                      // Daily and Rule only
    QString rule;                       // Rule only: the value of RRULE without COUNT
    std::optional<int> alarmDaysBefore; // the remind-from, that many days before the date
};

// The years for which days given relative to Easter are written out one by one; the first one
// is also where yearly and monthly entries begin.
struct YearRange {
    int first = 0;
    int last = 0;
};

// The events of the model, in file order: appointments, birthdays, special days. Entries that
// the month sheet never shows (an empty date, a blank text, a date that cannot be read) give no
// event. The model must keep its entries' sources (their lines and keys).
std::vector<CalendarEvent> CalendarEvents(const CalendarModel& model, YearRange years);

// Takes the events one at a time as they are made; returns false to stop the making.
using CalendarEventSink = std::function<bool(CalendarEvent&&)>;

// The events of CalendarEvents() in the same order, each handed to `sink` as soon as it is made,
// so that memory does not grow with their number. Returns false when the sink stopped it.
bool ForEachCalendarEvent(const CalendarModel& model, YearRange years,
                          const CalendarEventSink& sink);

} // namespace kalender
