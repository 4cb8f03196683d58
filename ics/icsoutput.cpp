#include "ics/icsoutput.h"

#include "files/programstate.h"
#include "ics/icalendarwriter.h"

#include <QTimeZone>

namespace kalender {

QByteArray IcsOutput(ProgramState& state, YearRange years) {
    state.keepSources = true; // the events' summaries and identities come from the lines
    ReadStartupFiles(state);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime stamp(state.clock.today(), state.clock.now(), zone);
    return WriteICalendar(CalendarEvents(state.model, years), zone, stamp);
}

} // namespace kalender
