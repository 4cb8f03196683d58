#pragma once

#include <QDate>
#include <QString>

namespace kalender {

// What can be printed: four lists and the month sheet.
enum class PrintListKind { Appointments, Birthdays, Astronomy, SpecialDays, MonthSheet };

// A whole year, or one month of it.
struct PrintRange {
    int year = 0;
    int month = 0; // 1..12; 0: the whole year

    QDate first() const { return QDate(year, month == 0 ? 1 : month, 1); }
    QDate last() const {
        return month == 0 ? QDate(year, 12, 31) : QDate(year, month, 1).addMonths(1).addDays(-1);
    }
    int firstMonth() const { return month == 0 ? 1 : month; }
    int lastMonth() const { return month == 0 ? 12 : month; }
};

// A range without a year (year 0) is the whole year of `today`.
inline PrintRange RangeOrYearOf(const PrintRange& range, QDate today) {
    return range.year == 0 ? PrintRange{today.year(), 0} : range;
}

// "Terminliste 2026", "Geburtstagsliste Dezember 2026", "Astronomische Daten März 2027",
// "Feiertagsliste 2026", "Monatsblatt Dezember 2026".
QString PrintListHeading(PrintListKind kind, const PrintRange& range);

} // namespace kalender
