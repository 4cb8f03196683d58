#include "model/easter.h"

namespace kalender {

namespace {

int Modulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

int FloorDivide(int value, int divisor) {
    return (value - Modulo(value, divisor)) / divisor;
}

} // namespace

DayAndMonth EasterDayAndMonth(int year) {
    // The century's corrections: the lunar one (p) and the leap days the Gregorian calendar
    // leaves out (q); from 1900 to 2099 they give M = 24 and N = 5.
    const int k = FloorDivide(year, 100);
    const int p = FloorDivide(13 + 8 * k, 25);
    const int q = FloorDivide(k, 4);
    const int m = Modulo(15 - p + k - q, 30);
    const int n = Modulo(4 + k - q, 7);

    const int a = Modulo(year, 19);
    const int b = Modulo(year, 4);
    const int c = Modulo(year, 7);
    const int d = (19 * a + m) % 30;
    const int e = (2 * b + 4 * c + 6 * d + n) % 7;
    int day = 22 + d + e;
    int month = 3;
    if (day > 31) {
        day = d + e - 9;
        month = 4;
    }
    // The two exceptions keep Easter on or before 25 April.
    if (month == 4 && day == 26)
        day = 19;
    if (month == 4 && day == 25 && d == 28 && e == 6 && a > 10)
        day = 18;
    return {day, month};
}

QDate EasterSunday(int year) {
    const DayAndMonth easter = EasterDayAndMonth(year);
    return QDate(year, easter.month, easter.day);
}

} // namespace kalender
