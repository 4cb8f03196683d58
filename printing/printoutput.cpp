/*
 * Builds the printouts as documents and renders a chosen list as text. PrintTextOutput fills the
 * shared ProgramState from the files, lets BuildPrintList pick the builder for the kind, and hands
 * the document to FormatPrintText. The reminder printout takes a separate route: it reads the
 * files, computes the due entries and sets them as three sections under one title.
 */
#include "printing/printoutput.h"

#include "printing/astronomylist.h"
#include "printing/printlists.h"
#include "reminders/reminders.h"
#include "startup/programstate.h"

#include <QTimeZone>

namespace kalender {

namespace {

// Each line becomes a row with a single cell. An empty list still gives a section, with its
// heading and no rows.
PrintSection LinesSection(const QString& heading, const QStringList& lines) {
    PrintSection section{heading, {}};
    for (const QString& line : lines)
        section.rows.append(QStringList{line});
    return section;
}

} // namespace

PrintDocument BuildPrintList(const ProgramState& state, PrintListKind kind,
                             const PrintRange& range) {
    switch (kind) {
    case PrintListKind::Appointments:
        return BuildAppointmentList(state.tables.AppointmentTable, range);
    case PrintListKind::Birthdays:
        return BuildBirthdayList(state.tables.BirthdayTable, range);
    case PrintListKind::Astronomy:
        break;
    }
    // Astronomy leaves the switch to end up here, so every path returns a document.
    return BuildAstronomyList(range, state.settings.place, QTimeZone::systemTimeZone());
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
    // The reading has to come first, because ComputeReminders works on the tables held in the
    // state.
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

QString PrintTextOutput(ProgramState& state, PrintListKind kind, const PrintRange& range) {
    ReadFilesForPrintList(state, kind);
    return FormatPrintText(BuildPrintList(state, kind, range));
}

} // namespace kalender
