#include "files/programstate.h"

#include "files/entryreader.h"
#include "files/settingsfile.h"

namespace kalender {

void ReadBaseFiles(ProgramState& state) {
    if (state.settings.RepeatYears == 0.0)
        state.settings.RepeatYears = 1.0; // the horizon of one year when the file names none
    ReadCalendarModel(
        state.files,
        ReadingContext{state.clock.today().year(), state.settings.RepeatYears, state.keepSources},
        state.model);
}

void ReadStartupFiles(ProgramState& state) {
    ReadSettings(state.files, state.settings);
    ReadBaseFiles(state);
}

} // namespace kalender
