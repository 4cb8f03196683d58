#pragma once

#include "app/commandline.h"

namespace kalender {

struct ProgramState;

// What a run reads of its data directory before it computes anything. Decided here alone: the
// views compute from the model, today and now, and never read.
enum class RunReading {
    Nothing,              // --help, --version, --where, a bad option; --check reads as it checks
    Settings,             // --print astro: the place, none of the base files
    SettingsAndBaseFiles, // every other mode, the windows included
};

// The reading of the run the command line asks for.
RunReading ReadingOfRun(const CommandLine& commandLine);

// Reads what the run needs into the state, once, when the run's state is made.
void ReadForRun(ProgramState& state, RunReading reading);

// Reads the three base files again as the start did: after a base file changed on the disk, and
// when the Calendar window goes back to today.
void RereadBaseFiles(ProgramState& state);

} // namespace kalender
