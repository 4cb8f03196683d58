#include "calendarexport/icsoutput.h"

#include "calendarexport/icalendarwriter.h"
#include "startup/programstate.h"

#include <QTimeZone>

namespace kalender {

QByteArray IcsOutput(ProgramState& state, YearRange years) {
    ReadStartupFiles(state);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime stamp(state.clock.today(), state.clock.now(), zone);
    return WriteICalendar(CalendarEvents(state.tables, years), zone, stamp);
}

} // namespace kalender
