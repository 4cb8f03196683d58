#include "basefiles/recurringdates.h"

#include "basefiles/datetext.h"

#include <algorithm>

namespace kalender {

namespace {

bool IsBlank(const QString& text) {
    return QStringView(text).trimmed().isEmpty();
}

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// Occurrences sorted by day; a stable sort keeps the table order within a day.
template <typename Table, typename Resolve, typename Keep>
std::vector<EntryOccurrence> InMonth(const Table& table, int month, int year, Resolve resolve,
                                     Keep keep) {
    std::vector<EntryOccurrence> occurrences;
    for (int i = 1; i <= table.count; ++i) {
        if (!keep(table[i]))
            continue;
        QString text = resolve(table[i]);
        const QDate date = ReadDateText(text);
        if (date.isValid() && date.month() == month && date.year() == year)
            occurrences.push_back({i, date, std::move(text)});
    }
    std::stable_sort(
        occurrences.begin(), occurrences.end(),
        [](const EntryOccurrence& a, const EntryOccurrence& b) { return a.date < b.date; });
    return occurrences;
}

} // namespace

bool HasYearMarker(const QString& date) {
    return date.endsWith(u"xx", Qt::CaseInsensitive);
}

bool HasMonthMarker(const QString& date) {
    return date.endsWith(u"mm", Qt::CaseInsensitive);
}

QString ResolveAppointmentDateText(const QString& date, int month, int year) {
    if (HasYearMarker(date))
        return date.left(6) + FourDigitYear(year);
    if (HasMonthMarker(date))
        return date.left(3) + TwoDigits(month) + u'.' + FourDigitYear(year);
    return date;
}

QString ResolveBirthdayDateText(const QString& date, int year) {
    if (!HasYearMarker(date))
        return date;
    QString resolved = date.left(6) + FourDigitYear(year);
    if (resolved.startsWith(u"29.02.") && !QDate::isLeapYear(year))
        resolved.replace(0, 2, QStringLiteral("28"));
    return resolved;
}

std::vector<EntryOccurrence> AppointmentsInMonth(const AppointmentTableType& table, int month,
                                                 int year) {
    return InMonth(
        table, month, year,
        [&](const AppointmentEntry& e) { return ResolveAppointmentDateText(e.Date, month, year); },
        [](const AppointmentEntry& e) { return !e.Date.isEmpty() && !IsBlank(e.Text); });
}

std::vector<EntryOccurrence> BirthdaysInMonth(const BirthdayTableType& table, int month, int year) {
    return InMonth(
        table, month, year,
        [&](const BirthdayEntry& e) { return ResolveBirthdayDateText(e.FileDate, year); },
        [](const BirthdayEntry& e) { return !e.FileDate.isEmpty() && !IsBlank(e.Text); });
}

} // namespace kalender
