#include "ics/icsoutput.h"

#include "files/programstate.h"
#include "files/settingsfile.h"
#include "ics/icalendarwriter.h"

#include <QTimeZone>

namespace kalender {

QByteArray IcsOutput(ProgramState& state, YearRange years) {
    ReadSettings(state.files, state.settings);
    ReadBaseFileTables(state);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime stamp(state.clock.today(), state.clock.now(), zone);
    return WriteICalendar(CalendarEvents(state.tables, years), zone, stamp);
}

} // namespace kalender
