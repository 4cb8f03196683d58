#pragma once

#include "model/datetables.h"
#include "views/printdocument.h"
#include "views/printrange.h"

#include <QTime>

#include <memory>
#include <optional>

namespace kalender {

// The time of day that an appointment's `Time` field gives when it reads as HH:MM ("09:30");
// anything else ("", "9.30", "25:99") is no time of day.
std::optional<QTime> AppointmentTimeOfDay(QStringView time);

// The appointments of the range, yearly and monthly entries resolved for every month of it, by
// date, then by time of day (entries without one first), then in table order. Row: two-letter
// weekday, date, the text as the lists show it.
PrintDocument BuildAppointmentList(const AppointmentTableType& table, const PrintRange& range);

// The birthdays of the range, by date, then in table order. Row: two-letter weekday, date, the
// name trimmed, and "(66 Jahre)" / "(1 Jahr)" when the birth year is a whole number not after
// the year of the day.
PrintDocument BuildBirthdayList(const BirthdayTableType& table, const PrintRange& range);

// The special days of the range with a text, their effective dates resolved for the range's
// year as the month sheet resolves them, by date, then in table order. Row: two-letter weekday,
// date, the text trimmed, the kind written out ("Feiertag"; left out for an unknown kind).
PrintDocument BuildSpecialDayList(const DateTables& tables, const PrintRange& range);
// The same on a special-day table already resolved for the range's year.
PrintDocument BuildSpecialDayList(const SpecialDayTableType& table, const PrintRange& range);

// A copy of the tables with the special days resolved for the year, from their dates as the
// file gives them; the tables themselves keep the year they were resolved for.
std::unique_ptr<DateTables> TablesResolvedFor(const DateTables& tables, int year);

// "(66 Jahre)", "(1 Jahr)"; empty when the birth year does not read as a whole number or lies
// after `year`.
QString AgeInBrackets(QStringView birthYear, int year);

} // namespace kalender
