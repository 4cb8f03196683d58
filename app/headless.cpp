#include "app/headless.h"

#include "files/programstate.h"
#include "views/listoutput.h"
#include "views/monthgrid.h"
#include "views/monthtext.h"
#include "views/reminders.h"

namespace kalender {

QString ListOutput(const ProgramState& state, bool todayOnly) {
    ReminderLists lists;
    ComputeReminders(todayOnly ? TodayOnly : AllRelevant, state.model, state.clock.today(),
                     state.clock.now(), lists);
    return FormatReminderListText(AppointmentHeading(state.clock.today()), lists);
}

QString MonthOutput(const ProgramState& state, int month, int year) {
    return FormatMonthText(LayOutMonthGrid(month, year, 0, state.model, state.settings.weekStart));
}

} // namespace kalender
