#pragma once

#include "model/settings.h"
#include "views/printdocument.h"
#include "views/printrange.h"

#include <QDate>
#include <QTime>

namespace kalender {

struct CalendarModel;
struct ReminderLists;

// The list of the base files of that kind for the range (`kind` is not Astronomy), from the
// model. The astronomical data need libnova: BuildPrintList (astronomy/printlistofkind.h) gives
// lists of every kind.
// A month sheet begins its weeks on `start`.
PrintDocument BuildBaseFileList(const CalendarModel& model, PrintListKind kind,
                                const PrintRange& range, WeekStart start = WeekStart::Sunday);

// The reminder window's three lists with their headings as shown, in the window's order:
// appointments, birthdays, special days.
PrintDocument BuildReminderPrintout(const QString& appointmentHeading,
                                    const QString& birthdayHeading,
                                    const QString& specialDayHeading, const ReminderLists& lists);

// --list --pdf: the reminders of today and now, then the three lists as a newly opened reminder
// window shows them and "&Listen drucken" prints them.
PrintDocument ReminderPrintout(const CalendarModel& model, QDate today, QTime now, bool todayOnly);

// --print without --pdf of a list of the base files: the list as text.
QString BaseFileListText(const CalendarModel& model, PrintListKind kind, const PrintRange& range,
                         WeekStart start = WeekStart::Sunday);

} // namespace kalender
