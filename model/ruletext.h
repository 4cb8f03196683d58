#pragma once

#include "model/entries.h"

#include <QString>
#include <QStringView>

namespace kalender {

// The markers a date field may carry, by file and field.
enum class RuleField {
    AppointmentDate,       // "xx", "mm", a trailing "d" (a repeat)
    AppointmentRemindFrom, // "xx", "mm"
    RepeatRemindFrom,      // a repeat's remind-from: only its day and month count
    BirthdayDate,          // "xx"
    SpecialDayDate,        // "xx", "ot.om.xx"
    SpecialDayRemindFrom,  // "xx"; Easter markers stay unresolved and name no day
};

// Reads a date field as written in the file. In CALENDAR.TXT and XTRADATE.TXT (dates and
// remind-froms, not a repeat's) a field may also be a weekday form "TAG.MONAT.JAHR": TAG is "L"
// (the last day), a weekday "Mo".."So" (any case; every such weekday), a count 1-5 or "L" before
// it ("2So", "LSo"), or a weekday with ">" or "<" and a day 1-31 ("Mi>16": the first Wednesday
// on or after the 16th; "So<24": the last Sunday on or before the 24th); MONAT is "01"-"12" or
// "mm"; JAHR "xx", a four-digit year or, in XTRADATE.TXT's date field, the years from one to
// another ("1995-2200"), and ".xx" may be left out. A field whose day part has
// that shape but whose numbers, month or year name nothing is unreadable with the marker
// Weekday.
//
// XTRADATE.TXT's date field may also name a day and month in the years from one to another,
// both included: "08.03.2019-2200" (a yearly rule bounded to them).
//
// Any other field is read by its markers (trimmed, field 1 with "/" as "."). Markers are
// compared without regard to case: "xx" or "mm" as the last two characters, a trailing "d",
// "ot" as the first two or "om" as the fourth and fifth. A yearly or monthly date keeps its first
// six or three characters, which must read as day and month; a repeat's interval is its ninth
// character.
DateRule ReadDateRule(QStringView text, RuleField field);

// The date field as it reads for a year (and month), for a report that quotes it: its marker
// replaced as the reading recognised it ("xx" and a repeat's start by the year after the first six
// characters, "mm" by the month and year after the first three, an Easter field's "xx" by the
// year); a field without a marker as written.
QString DateTextOfYear(QStringView text, const DateRule& rule, int year, int month);

// Whether a field is meant as a weekday form (readable or not): its day part has the shape.
bool IsWeekdayForm(QStringView text);

// Whether a field has the shape of a day and month of some years, "TT.MM.JJJJ-JJJJ" (readable or
// not).
bool IsDateOfYears(QStringView text);

// The interval of a repeat from the ninth character of its date: "0"-"9" and "a"-"z" (a base-36
// digit in lower case); any other character gives 365.
int RepeatInterval(QChar ninthCharacter);

} // namespace kalender
