#include "files/programstate.h"

#include "files/readers.h"
#include "files/settingsfile.h"

namespace kalender {

void ReadBaseFiles(ProgramState& state) {
    state.tables.LoadStartIndex = 0;
    ReadAppointments(QStringLiteral("CALENDAR.TXT"), state);
    ReadBirthdays(QStringLiteral("BIRTHDAY.TXT"), state);
    ReadSpecialDays(QStringLiteral("XTRADATE.TXT"), state);
}

void ReadStartupFiles(ProgramState& state) {
    state.tables.LoadStartIndex = 0;
    ReadSettings(state.files, state.settings);
    ReadBaseFiles(state);
}

} // namespace kalender
