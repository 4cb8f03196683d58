#include "views/printoutput.h"

#include "model/entries.h"
#include "views/monthsheet.h"
#include "views/printlists.h"
#include "views/reminders.h"

namespace kalender {

namespace {

PrintSection LinesSection(const QString& heading, const QStringList& lines) {
    PrintSection section{heading, {}};
    for (const QString& line : lines)
        section.rows.append(QStringList{line});
    return section;
}

} // namespace

PrintDocument BuildBaseFileList(const CalendarModel& model, PrintListKind kind,
                                const PrintRange& range, WeekStart start) {
    switch (kind) {
    case PrintListKind::Birthdays:
        return BuildBirthdayList(model, range);
    case PrintListKind::SpecialDays:
        return BuildSpecialDayList(model, range);
    case PrintListKind::MonthSheet:
        return BuildMonthSheet(model, range, start);
    case PrintListKind::Appointments:
    case PrintListKind::Astronomy: // not of the base files; see BuildPrintList
        break;
    }
    Q_ASSERT(kind != PrintListKind::Astronomy);
    return BuildAppointmentList(model, range);
}

PrintDocument BuildReminderPrintout(const QString& appointmentHeading,
                                    const QString& birthdayHeading,
                                    const QString& specialDayHeading, const ReminderLists& lists) {
    return {{QStringLiteral("Termineinträge")},
            {LinesSection(appointmentHeading, lists.appointments),
             LinesSection(birthdayHeading, lists.birthdays),
             LinesSection(specialDayHeading, lists.specialDays)}};
}

PrintDocument ReminderPrintout(const CalendarModel& model, QDate today, QTime now, bool todayOnly) {
    ReminderLists lists;
    ComputeReminders(todayOnly ? TodayOnly : AllRelevant, model, today, now, lists);
    return BuildReminderPrintout(AppointmentHeading(today), DueBirthdayHeading(),
                                 DueSpecialDayHeading(), lists);
}

QString BaseFileListText(const CalendarModel& model, PrintListKind kind, const PrintRange& range,
                         WeekStart start) {
    return FormatPrintText(BuildBaseFileList(model, kind, range, start));
}

} // namespace kalender
