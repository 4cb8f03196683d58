#pragma once

#include "app/commandline.h"
#include "files/datadirectory.h"

#include <QProcessEnvironment>

namespace kalender {

struct ProgramState;

// The process's environment, taken once at the first call: start-up asks it in several places.
const QProcessEnvironment& SystemEnvironment();

// The data directory for this run, by the rules of ChooseDataDirectory, from the program's
// directory and environment. Needs the application object.
DataDirectoryChoice ChooseDirectory(const CommandLine& commandLine);

// Points the state at the chosen data directory and fixes the clock by --date and --time.
void Configure(ProgramState& state, const CommandLine& commandLine);

} // namespace kalender
