#include "app/runconfiguration.h"

#include "app/runreading.h"
#include "files/federalholidays.h"
#include "files/programstate.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace kalender {

const QProcessEnvironment& SystemEnvironment() {
    static const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}

DataDirectoryChoice ChooseDirectory(const CommandLine& commandLine) {
    // A directory named on the command line comes first: neither the program's directory nor
    // the environment is asked, and working them out would cost a terminal run a tenth of a
    // millisecond.
    if (commandLine.dataDirectory)
        return ChooseDataDirectory(commandLine.dataDirectory, QString(), QProcessEnvironment());
    return ChooseDataDirectory(std::nullopt, QCoreApplication::applicationDirPath(),
                               SystemEnvironment());
}

namespace {

// Points the state at the chosen data directory and fixes the clock by --date and --time.
void Configure(ProgramState& state, const CommandLine& commandLine) {
    state.files = DataLocation(ChooseDirectory(commandLine).path);
    state.federalHolidayDirectory = FederalHolidayDirectory(QCoreApplication::applicationDirPath());
    if (commandLine.date.isValid())
        state.clock.fixDate(commandLine.date);
    if (commandLine.time.isValid())
        state.clock.fixTime(commandLine.time);
}

} // namespace

std::unique_ptr<ProgramState> MakeRunState(const CommandLine& commandLine) {
    auto state = std::make_unique<ProgramState>();
    state->keepSources = commandLine.action == CommandLine::Action::Ics;
    Configure(*state, commandLine);
    ReadForRun(*state, ReadingOfRun(commandLine));
    return state;
}

ProgramState& RunState(const CommandLine& commandLine) {
    static ProgramState* const state = MakeRunState(commandLine).release();
    return *state;
}

} // namespace kalender
