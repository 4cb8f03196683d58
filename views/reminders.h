#pragma once

#include <QDate>
#include <QStringList>

#include <cstdint>

namespace kalender {

struct ProgramState;

enum ReminderMode : std::int16_t { AllRelevant = 0, TodayOnly = -1 };

// The three line lists that the reminder window shows.
struct ReminderLists {
    QStringList appointments;
    QStringList birthdays;
    QStringList specialDays;
};

// Each procedure resolves the markers of its table for today, empties its list and appends one
// line per due entry, in table order.
void ComputeDueAppointments(ReminderMode mode, ProgramState& state, ReminderLists& lists);
void ComputeDueBirthdays(ReminderMode mode, ProgramState& state, ReminderLists& lists);
void ComputeDueSpecialDays(ReminderMode mode, ProgramState& state, ReminderLists& lists);

// Appointments, then birthdays, then special days, with the same mode.
void ComputeReminders(ReminderMode mode, ProgramState& state, ReminderLists& lists);

// "Gemeldete Termine für Montag, den 09.08.1999".
// The headings of the due birthday and special-day lists: "Geburtstage",
// "Feiertage, besondere Tage".
QString DueBirthdayHeading();
QString DueSpecialDayHeading();

QString AppointmentHeading(QDate today);

// The age as list lines write it: " 50" for 0 or more, "-3" below.
QString AgeText(std::int64_t age);

} // namespace kalender
