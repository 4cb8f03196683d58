#include "files/programstate.h"

#include "files/entryreader.h"
#include "files/federalholidays.h"
#include "files/settingsfile.h"

namespace kalender {

void ReadBaseFiles(ProgramState& state) {
    if (state.settings.RepeatYears == 0.0)
        state.settings.RepeatYears = 1.0; // the horizon of one year when the file names none
    ReadingContext context{state.clock.today().year(), state.settings.RepeatYears,
                           state.keepSources};
    if (state.settings.federalState)
        context.federalHolidayFile =
            FederalHolidayFile(state.federalHolidayDirectory, *state.settings.federalState);
    ReadCalendarModel(state.files, context, state.model);
}

void ReadStartupFiles(ProgramState& state) {
    ReadSettings(state.files, state.settings);
    ReadBaseFiles(state);
}

} // namespace kalender
