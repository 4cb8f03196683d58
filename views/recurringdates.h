#pragma once

#include "model/datetables.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalender {

// An appointment's or birthday's date text resolved for a year or a month: "xx" in place of the
// year means every year, "mm" (appointments) every month. The resolution is textual, as the
// reminders do it: "24.12.xx" becomes the first six characters and the year ("24.12.2027"),
// "15.mm.mm" the first three characters, the month and the year ("15.01.2027"). A text without a
// marker stays as it is.
FieldText ResolveAppointmentDateText(QStringView date, int month, int year);

// A birthday's date text for a year: the year marker is replaced, and a birthday on 29 February
// falls on 28 February in a common year. A text without a marker stays as it is.
FieldText ResolveBirthdayDateText(QStringView date, int year);

// ReadDateText of the two resolutions above, without forming the resolved text as a string:
// the reminders read many more resolutions than they keep.
QDate ReadResolvedAppointmentDate(QStringView date, int month, int year);
QDate ReadResolvedBirthdayDate(QStringView date, int year);

// Whether the text ends in the year marker "xx" or the month marker "mm", in either case. Inline:
// the reminders ask it several times for every entry.
inline bool EndsWithMarker(QStringView date, char16_t lower, char16_t upper) {
    const qsizetype size = date.size();
    return size >= 2 && (date[size - 2] == lower || date[size - 2] == upper) &&
           (date[size - 1] == lower || date[size - 1] == upper);
}
inline bool HasYearMarker(QStringView date) {
    return EndsWithMarker(date, u'x', u'X');
}
inline bool HasMonthMarker(QStringView date) {
    return EndsWithMarker(date, u'm', u'M');
}

// One day on which a table entry falls: the entry's index and the date text as resolved.
struct EntryOccurrence {
    int index = 0;
    QDate date;
    FieldText dateText; // the resolved text; its first three characters head a month-list item
};

// The appointments that fall in month m of year y, by day, then in table order: entries with a
// full date on that date only, "xx" on its day and month in year y, "mm" on its day of month m
// (none in a month without that day). Entries whose text is blank are left out.
std::vector<EntryOccurrence> AppointmentsInMonth(const AppointmentTableType& table, int month,
                                                 int year);

// The birthdays that fall in month m of year y, by day, then in table order, from the dates as
// the file gives them. Entries whose name is blank are left out.
std::vector<EntryOccurrence> BirthdaysInMonth(const BirthdayTableType& table, int month, int year);

} // namespace kalender
