#include "ics/icsoutput.h"

#include "files/programstate.h"
#include "ics/icalendarwriter.h"

#include <QTimeZone>

namespace kalender {

QByteArray IcsOutput(const ProgramState& state, YearRange years) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime stamp(state.clock.today(), state.clock.now(), zone);
    return WriteICalendar(CalendarEvents(state.model, years), zone, stamp);
}

} // namespace kalender
