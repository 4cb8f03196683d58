#pragma once

#include <QDate>
#include <QString>

namespace kalender {

// German names, whatever the system's language.
QString GermanWeekdayLong(QDate date);  // "Sonntag" ... "Samstag"
QString GermanWeekdayShort(QDate date); // "So" ... "Sa"
QString GermanMonthName(int month);     // 1..12: "Januar" ... "Dezember"; empty otherwise

} // namespace kalender
