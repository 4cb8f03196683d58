#pragma once

#include "files/datalocation.h"
#include "model/clock.h"
#include "model/entries.h"
#include "model/settings.h"

namespace kalender {

// Which of the reminder window's lists show their whole table; they outlive the window.
struct FullListSwitches {
    bool appointments = false;
    bool birthdays = false;
    bool specialDays = false;
};

// The program's process-wide data: settings, the calendar model, where the files are and the
// clock. The program keeps one; each test builds its own.
struct ProgramState {
    Settings settings;
    CalendarModel model;
    // The entries' sources are kept only for the export to other programs.
    bool keepSources = false;
    FullListSwitches fullLists;
    DataLocation files;
    // The folder of the Länder's holiday files ("…/feiertage"): the Land that SETTING.TXT
    // names has its file there.
    QString federalHolidayDirectory;
    Clock clock;
};

// The reading steps of start-up: settings, then the three base files in their order.
void ReadStartupFiles(ProgramState& state);

// Reads the three base files again into the model, as start-up does, and the holidays of the
// Land that the settings name.
void ReadBaseFiles(ProgramState& state);

} // namespace kalender
