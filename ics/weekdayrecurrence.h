#pragma once

#include "model/entries.h"

#include <QString>

namespace kalender {

// The iCalendar recurrence rule (the value of RRULE, without COUNT) of a weekday form of every
// year or of one year: "FREQ=YEARLY;BYMONTH=5;BYDAY=2SU" for "2So.05.xx",
// "FREQ=MONTHLY;BYDAY=-1FR" for "LFr.mm.xx", "FREQ=WEEKLY;BYDAY=WE" for "Mi.mm.xx",
// "FREQ=YEARLY;BYMONTH=11;BYMONTHDAY=16,17,18,19,20,21,22;BYDAY=WE" for "Mi>16.11.xx",
// "FREQ=MONTHLY;BYMONTHDAY=-1" for "L.mm.xx"; a fifth weekday by the days it can fall on,
// "FREQ=MONTHLY;BYMONTHDAY=29,30,31;BYDAY=FR" for "5Fr.mm.xx". A ">" or "<" form of one month whose
// seven days cross the month's end is written by the days of the year, counted from the year's
// start for January and February and from its end for the other months, so that a leap day moves
// nothing: "FREQ=YEARLY;BYYEARDAY=-35,-34,-33,-32,-31,-30,-29;BYDAY=SU" for "So>27.11.xx". Empty
// where no rule holds every month alike (a ">" or "<" form of every month across the months' ends,
// or one of 29 February): such a form is written day by day.
QString WeekdayRecurrence(const DateRule& rule);

} // namespace kalender
