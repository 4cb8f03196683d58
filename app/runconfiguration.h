#pragma once

#include "app/commandline.h"
#include "files/datadirectory.h"

#include <QProcessEnvironment>

#include <memory>

namespace kalender {

struct ProgramState;

// The process's environment, taken once at the first call: start-up asks it in several places.
const QProcessEnvironment& SystemEnvironment();

// The data directory for this run, by the rules of ChooseDataDirectory, from the program's
// directory and environment. Needs the application object.
DataDirectoryChoice ChooseDirectory(const CommandLine& commandLine);

// A program state for the run, made the one way for every mode and module: pointed at the data
// directory and the clock of the command line, then read as ReadingOfRun says; only --ics, the
// one reader of the appointments' file lines, keeps them. Needs the application object.
std::unique_ptr<ProgramState> MakeRunState(const CommandLine& commandLine);

// The run's program state for the rest of the process, made by MakeRunState at the first call (a
// module holds a copy of its own of the static libraries, so a state of its own). Never
// destroyed (still reachable, for the leak checker): freeing full tables one string at a time
// would cost as much as a fifth of their reading.
ProgramState& RunState(const CommandLine& commandLine);

} // namespace kalender
