#pragma once

#include "model/fieldtext.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace kalender {

inline constexpr int FirstSupportedYear = 100;
inline constexpr int LastSupportedYear = 9999;

bool IsSupportedDate(QDate date);

// Reads "d.m.yyyy" (day and month of one or two digits, "." or "/" between them, a year of four
// digits or of two: 00-29 as 2000-2029, 30-99 as 1930-1999). Anything else, a date that does not
// exist or a year outside 100..9999 gives an invalid date.
QDate ReadDateText(const QString& text);
QDate ReadDateText(QStringView text);

// "dd.mm.yyyy".
QString FormatDate(QDate date);
// The same as a field text, without an allocation.
FieldText DateField(QDate date);

// The date the given number of days later; invalid when it leaves the supported years.
QDate AddDaysSupported(QDate date, std::int64_t days);

// A day or month as a date writes it: at least two digits, a leading zero below 10.
QString TwoDigitText(int value);

// The year written with four digits, as the year markers are replaced.
QString FourDigitYear(int year);

// Writes FourDigitYear(year) at `out`, which has room for 11 characters; returns the count.
qsizetype WriteFourDigitYear(QChar* out, int year);

} // namespace kalender
