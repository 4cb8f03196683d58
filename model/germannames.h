#pragma once

#include "model/entries.h"

#include <QDate>
#include <QString>

namespace kalender {

// German names, whatever the system's language.
QString GermanWeekdayLong(QDate date);  // "Sonntag" ... "Samstag"
QString GermanWeekdayShort(QDate date); // "So" ... "Sa"
QString GermanMonthName(int month);     // 1..12: "Januar" ... "Dezember"; empty otherwise

// A special day's kind written out, the letter trimmed and compared exactly: "Feiertag" (F),
// "Gedenktag" (D), "Aktionstag" (A), "Brauchtum" (B), "Privat" (P); empty for any other.
QString SpecialDayKindName(QStringView kind);
QString SpecialDayKindName(SpecialDayKind kind);

} // namespace kalender
