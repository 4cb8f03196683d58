#include "views/printoutput.h"

#include "files/programstate.h"
#include "files/settingsfile.h"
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

PrintDocument BuildBaseFileList(const ProgramState& state, PrintListKind kind,
                                const PrintRange& range) {
    switch (kind) {
    case PrintListKind::Birthdays:
        return BuildBirthdayList(state.model, range);
    case PrintListKind::SpecialDays:
        return BuildSpecialDayList(state.model, range);
    case PrintListKind::MonthSheet:
        return BuildMonthSheet(state.model, range);
    case PrintListKind::Appointments:
    case PrintListKind::Astronomy: // not of the base files; see BuildPrintList
        break;
    }
    Q_ASSERT(kind != PrintListKind::Astronomy);
    return BuildAppointmentList(state.model, range);
}

PrintDocument BuildReminderPrintout(const QString& appointmentHeading,
                                    const QString& birthdayHeading,
                                    const QString& specialDayHeading, const ReminderLists& lists) {
    return {{QStringLiteral("Termineinträge")},
            {LinesSection(appointmentHeading, lists.appointments),
             LinesSection(birthdayHeading, lists.birthdays),
             LinesSection(specialDayHeading, lists.specialDays)}};
}

PrintDocument ReminderPrintoutAtStart(ProgramState& state, bool todayOnly) {
    ReadStartupFiles(state);
    ReminderLists lists;
    ComputeReminders(todayOnly ? TodayOnly : AllRelevant, state, lists);
    return BuildReminderPrintout(AppointmentHeading(state.clock.today()), DueBirthdayHeading(),
                                 DueSpecialDayHeading(), lists);
}

void ReadFilesForPrintList(ProgramState& state, PrintListKind kind) {
    // The astronomical data need the place of the settings and none of the base files.
    if (kind == PrintListKind::Astronomy)
        ReadSettings(state.files, state.settings);
    else
        ReadStartupFiles(state);
}

QString BaseFileListText(ProgramState& state, PrintListKind kind, const PrintRange& range) {
    ReadFilesForPrintList(state, kind);
    return FormatPrintText(BuildBaseFileList(state, kind, range));
}

} // namespace kalender
