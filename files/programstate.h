#pragma once

#include "files/datalocation.h"
#include "model/clock.h"
#include "model/datetables.h"
#include "model/settings.h"

namespace kalender {

// The program's process-wide data: settings, date tables, where the files are and the clock.
// The program keeps one; each test builds its own.
struct ProgramState {
    Settings settings;
    DateTables tables;
    DataLocation files;
    Clock clock;
};

// The reading steps of start-up: settings, then the three base files in their order.
void ReadStartupFiles(ProgramState& state);

// Reads the three base files again, as start-up does.
void ReadBaseFiles(ProgramState& state);

} // namespace kalender
