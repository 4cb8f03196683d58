#pragma once

#include "model/entries.h"

#include <QDate>
#include <QStringList>

namespace kalender {

// The full contents of a table as the reminder window lists them, each entry at its occurrences
// for today (a repeat with its whole series of this year), in the lists' order. Entries whose
// text is blank, or that fall on no day (special days: whose offset is no number), are left out.
QStringList FullAppointmentList(const CalendarModel& model, QDate today);
QStringList FullBirthdayList(const CalendarModel& model, QDate today);
QStringList FullSpecialDayList(const CalendarModel& model, QDate today);

} // namespace kalender
