#include "app/runreading.h"

#include "files/programstate.h"
#include "files/settingsfile.h"

namespace kalender {

RunReading ReadingOfRun(const CommandLine& commandLine) {
    switch (commandLine.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
    case CommandLine::Action::Where:
    case CommandLine::Action::Error:
    case CommandLine::Action::Check:
        return RunReading::Nothing;
    case CommandLine::Action::Print:
        // The astronomical data need the place of the settings and none of the base files.
        if (commandLine.printKind == PrintListKind::Astronomy)
            return RunReading::Settings;
        return RunReading::SettingsAndBaseFiles;
    case CommandLine::Action::Windows:
    case CommandLine::Action::List:
    case CommandLine::Action::Month:
    case CommandLine::Action::Notify:
    case CommandLine::Action::Resident:
    case CommandLine::Action::Ics:
        break;
    }
    return RunReading::SettingsAndBaseFiles;
}

void ReadForRun(ProgramState& state, RunReading reading) {
    switch (reading) {
    case RunReading::Nothing:
        break;
    case RunReading::Settings:
        ReadSettings(state.files, state.settings);
        break;
    case RunReading::SettingsAndBaseFiles:
        ReadStartupFiles(state);
        break;
    }
}

void RereadBaseFiles(ProgramState& state) {
    ReadBaseFiles(state); // starts again at the first table entry
}

} // namespace kalender
