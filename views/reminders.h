#pragma once

#include "rules/calendarrules.h"

#include <QDate>
#include <QStringList>

#include <cstdint>

namespace kalender {

struct CalendarModel;

// The three line lists that the reminder window shows.
struct ReminderLists {
    QStringList appointments;
    QStringList birthdays;
    QStringList specialDays;
};

// Each procedure empties its list and writes one line per due entry, in date order, then by
// time of day (an appointment without one first), then in file order; a Monday's look-back
// lines come before today's. They read the model only.
void ComputeDueAppointments(ReminderMode mode, const CalendarModel& model, QDate today, QTime now,
                            ReminderLists& lists);
void ComputeDueBirthdays(ReminderMode mode, const CalendarModel& model, QDate today,
                         ReminderLists& lists);
void ComputeDueSpecialDays(ReminderMode mode, const CalendarModel& model, QDate today,
                           ReminderLists& lists);

// Appointments, then birthdays, then special days, with the same mode.
void ComputeReminders(ReminderMode mode, const CalendarModel& model, QDate today, QTime now,
                      ReminderLists& lists);

// "Gemeldete Termine für Montag, den 09.08.1999".
// The headings of the due birthday and special-day lists: "Geburtstage",
// "Feiertage, besondere Tage".
QString DueBirthdayHeading();
QString DueSpecialDayHeading();

QString AppointmentHeading(QDate today);

// The age as list lines write it: " 50" for 0 or more, "-3" below.
QString AgeText(std::int64_t age);

// List lines as the reminders write them, for the due and the full lists alike.
QString AppointmentLine(const Appointment& entry, QDate date);
// "Heute: Termin,18:00. Bescherung"; without a time "Heute: Termin, Papiermüll".
QString TodayAppointmentLine(const Appointment& entry);
QString BirthdayLine(const Birthday& entry, QDate date);
QString SpecialDayLine(const SpecialDay& entry, QDate date);

// The order of the lists: by date, then time of day (none first), then file order.
struct ListItem {
    QDate date;
    int minuteOfDay = -1; // -1: no time of day
    int fileOrder = 0;
    QString line;
};
QStringList InListOrder(std::vector<ListItem>& items);
int MinuteOfDay(const Appointment& entry);

} // namespace kalender
