/*
 * Expands each table of the model into dated lines for today. The three public functions hand one
 * shared template what differs between the entry types: how dates are read, how a line is written
 * and which minute counts. InListOrder then arranges the collected items.
 */
#include "views/fulllists.h"

#include "rules/calendarrules.h"
#include "views/reminders.h"

namespace kalender {

namespace {

template <typename Entry, typename Dates, typename Line, typename Minute>
QStringList FullList(const std::vector<Entry>& entries, QDate today, Dates dates, Line line,
                     Minute minute) {
    std::vector<ListItem> items;
    std::vector<Occurrence> occurrences;
    int order = 0;
    for (const Entry& entry : entries) {
        // Counted before the blank test, so a skipped entry still uses up its position in the
        // table.
        ++order;
        if (HasBlankText(entry))
            continue;
        occurrences.clear();
        CurrentOccurrences(dates(entry), today, occurrences);
        for (const Occurrence& o : occurrences)
            items.push_back({o.date, minute(entry), order, line(entry, o.date)});
    }
    return InListOrder(items);
}

int NoTime(const auto&) {
    return -1;
}

} // namespace

QStringList FullAppointmentList(const CalendarModel& model, QDate today) {
    return FullList(
        model.appointments, today, [](const Appointment& e) { return DatesOf(e); }, AppointmentLine,
        MinuteOfDay);
}

QStringList FullBirthdayList(const CalendarModel& model, QDate today) {
    return FullList(
        model.birthdays, today, [](const Birthday& e) { return DatesOf(e); }, BirthdayLine,
        NoTime<Birthday>);
}

// Offsets are read with OffsetReading::Reminders here, while the month grid reads the same entries
// with OffsetReading::Sheet.
QStringList FullSpecialDayList(const CalendarModel& model, QDate today) {
    return FullList(
        model.specialDays, today,
        [](const SpecialDay& e) { return DatesOf(e, OffsetReading::Reminders); }, SpecialDayLine,
        NoTime<SpecialDay>);
}

} // namespace kalender
