#pragma once

#include "model/entries.h"
#include "views/printdocument.h"
#include "views/printrange.h"

#include <QTime>

#include <optional>

namespace kalender {

// The appointments of the range, yearly and monthly entries resolved for every month of it, by
// date, then by time of day (entries without one first), then in table order. Row: two-letter
// weekday, date, the text as the lists show it.
PrintDocument BuildAppointmentList(const CalendarModel& model, const PrintRange& range);

// The birthdays of the range, by date, then in table order. Row: two-letter weekday, date, the
// name trimmed, and "(66 Jahre)" / "(1 Jahr)" when the birth year is a whole number not after
// the year of the day.
PrintDocument BuildBirthdayList(const CalendarModel& model, const PrintRange& range);

// The special days of the range with a text, at their dates as the month sheet shows them, by
// date, then in file order. Row: two-letter weekday, date, the text trimmed, the kind written
// out ("Feiertag"; left out for an unknown kind).
PrintDocument BuildSpecialDayList(const CalendarModel& model, const PrintRange& range);

// "(66 Jahre)", "(1 Jahr)"; empty when the birth year is not a whole number or lies after
// `year`.
QString AgeInBrackets(const Birthday& entry, int year);

} // namespace kalender
