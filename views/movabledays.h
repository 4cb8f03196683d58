#pragma once

#include "model/datetables.h"

#include <QDate>

namespace kalender {

struct ProgramState;

// Easter Sunday of the Gregorian calendar (EasterDayAndMonth); sets EasterDay and EasterMonth.
void ComputeEaster(int year, DateTables& tables);

// Rewrites the "xx", "ot" and "om" markers of the special days in place for the year.
void ResolveSpecialDayEntries(int year, DateTables& tables);

// Reads XTRADATE.TXT afresh, then resolves it for the year.
void ResolveSpecialDays(int year, ProgramState& state);

// The effective date (Date plus Offset days) as the month grid reads it: an Offset that does not
// begin with a number counts as 0. Invalid when Date cannot be read or the sum leaves the
// supported years.
QDate GridEffectiveDate(const SpecialDayEntry& entry);

// The same as the reminder lists read it: Offset must be a number, otherwise there is no date.
QDate ReminderEffectiveDate(const SpecialDayEntry& entry);

// Replaces a trailing year marker "xx" (either case) by the year in four digits.
bool ReplaceYearMarker(QString& date, int year);

// ReadDateText of the text with its year marker replaced, without forming that text as a string.
QDate ReadWithYearMarkerReplaced(QStringView date, int year);

} // namespace kalender
