#pragma once

#include <QDate>

namespace kalender {

// Easter Sunday of the Gregorian calendar in the given year (Gauss's rule with the constants of
// the year's century); invalid for a year QDate cannot hold.
QDate EasterSunday(int year);

// Its day and month, for any year (March or April).
struct DayAndMonth {
    int day = 0;
    int month = 0;
};
DayAndMonth EasterDayAndMonth(int year);

} // namespace kalender
