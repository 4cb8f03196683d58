#pragma once

#include "views/printdocument.h"
#include "views/printrange.h"

namespace kalender {

struct ProgramState;
struct ReminderLists;

// The list of the base files of that kind for the range (`kind` is not Astronomy), from the
// tables as read. The astronomical data need libnova: BuildPrintList (astronomy/printlistofkind.h)
// gives lists of every kind.
PrintDocument BuildBaseFileList(const ProgramState& state, PrintListKind kind,
                                const PrintRange& range);

// The reminder window's three lists with their headings as shown, in the window's order:
// appointments, birthdays, special days.
PrintDocument BuildReminderPrintout(const QString& appointmentHeading,
                                    const QString& birthdayHeading,
                                    const QString& specialDayHeading, const ReminderLists& lists);

// --list --pdf: the start-up reading and the reminder computation, then the three lists as a
// newly opened reminder window shows them and "&Listen drucken" prints them.
PrintDocument ReminderPrintoutAtStart(ProgramState& state, bool todayOnly);

// What a list needs of the files: the settings, and the base files unless it is the
// astronomical data.
void ReadFilesForPrintList(ProgramState& state, PrintListKind kind);

// --print without --pdf of a list of the base files: the start-up reading, then the list as text.
QString BaseFileListText(ProgramState& state, PrintListKind kind, const PrintRange& range);

} // namespace kalender
