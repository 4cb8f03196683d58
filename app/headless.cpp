/*
 * Each function first fills the given state from the start-up files and then formats text from it;
 * without that reading, the reminders and the month grid would lack their data.
 */
#include "app/headless.h"

#include "files/programstate.h"
#include "views/listoutput.h"
#include "views/monthgrid.h"
#include "views/monthtext.h"
#include "views/reminders.h"

namespace kalender {

QString ListOutput(ProgramState& state, bool todayOnly) {
    ReadStartupFiles(state);
    ReminderLists lists;
    ComputeReminders(todayOnly ? TodayOnly : AllRelevant, state, lists);
    return FormatReminderListText(AppointmentHeading(state.clock.today()), lists);
}

QString MonthOutput(ProgramState& state, int month, int year) {
    ReadStartupFiles(state);
    return FormatMonthText(BuildMonthGrid(month, year, 0, state));
}

} // namespace kalender
