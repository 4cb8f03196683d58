/*
 * Applies the command line to the program state: the chosen data directory first, then the clock's
 * date and time where they are valid. An application object must exist by then, because
 * applicationDirPath() depends on it.
 */
#include "startup/runconfiguration.h"

#include "startup/programstate.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace kalender {

DataDirectoryChoice ChooseDirectory(const CommandLine& commandLine) {
    return ChooseDataDirectory(commandLine.dataDirectory, QCoreApplication::applicationDirPath(),
                               QProcessEnvironment::systemEnvironment());
}

void Configure(ProgramState& state, const CommandLine& commandLine) {
    state.files = DataLocation(ChooseDirectory(commandLine).path);
    if (commandLine.date.isValid())
        state.clock.fixDate(commandLine.date);
    if (commandLine.time.isValid())
        state.clock.fixTime(commandLine.time);
}

} // namespace kalender
