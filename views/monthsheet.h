#pragma once

#include "model/entries.h"
#include "model/settings.h"
#include "views/printdocument.h"
#include "views/printrange.h"

namespace kalender {

// The month sheet on paper: for each month of the range a page with the month's grid as the
// Calendar window shows it (week numbers, the marks without a selection), then the month's
// special days, birthdays and appointments as the print lists give them, each under its
// heading.
PrintDocument BuildMonthSheet(const CalendarModel& model, const PrintRange& range,
                              WeekStart start = WeekStart::Sunday);

} // namespace kalender
