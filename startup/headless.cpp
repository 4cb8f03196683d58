/*
 * Builds the text for runs without a window: each function reads the startup files into the state,
 * computes the reminders from it and returns the formatted result as a string, leaving the
 * printing to the caller.
 */
#include "startup/headless.h"

#include "monthview/monthgrid.h"
#include "monthview/monthtext.h"
#include "reminders/listoutput.h"
#include "reminders/reminders.h"
#include "startup/programstate.h"

namespace kalender {

QString ListOutput(ProgramState& state, bool todayOnly) {
    ReadStartupFiles(state);
    ReminderLists lists;
    ComputeReminders(todayOnly ? TodayOnly : AllRelevant, state, lists);
    return FormatReminderListText(AppointmentHeading(state.clock.today()), lists);
}

QString MonthOutput(ProgramState& state, int month, int year) {
    ReadStartupFiles(state);
    ReminderLists lists;
    ComputeReminders(AllRelevant, state, lists);
    return FormatMonthText(BuildMonthGrid(month, year, 0, state));
}

} // namespace kalender
