#include "basefiles/movabledays.h"

#include "basefiles/datetext.h"
#include "basefiles/numbertext.h"
#include "basefiles/readers.h"
#include "startup/programstate.h"

namespace kalender {

namespace {

int Modulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

// The year text is formed once for a whole table.
bool ReplaceYearMarker(QString& date, const QString& yearText) {
    if (!date.endsWith(u"xx", Qt::CaseInsensitive))
        return false;
    date.truncate(6);
    date += yearText;
    return true;
}

} // namespace

void ComputeEaster(int year, DateTables& tables) {
    const int a = Modulo(year, 19);                // [0, 18]
    const int b = Modulo(year, 4);                 // [0, 3]
    const int c = Modulo(year, 7);                 // [0, 6]
    const int d = (19 * a + 24) % 30;              // [0, 29]
    const int e = (2 * b + 4 * c + 6 * d + 5) % 7; // [0, 6]
    int day = 22 + d + e;                          // [22, 57]
    int month = 3;
    if (day > 31) {
        day = d + e - 9; // [1, 26]
        month = 4;
    }
    if (month == 4 && day == 26)
        day = 19;
    if (month == 4 && day == 25 && d == 28 && e == 6 && a > 10)
        day = 18;
    tables.EasterDay = day;
    tables.EasterMonth = static_cast<std::int16_t>(month);
}

bool ReplaceYearMarker(QString& date, int year) {
    return ReplaceYearMarker(date, FourDigitYear(year));
}

void ResolveSpecialDayEntries(int year, DateTables& tables) {
    ComputeEaster(year, tables);
    const QString dayText = QString::number(tables.EasterDay).rightJustified(2, u'0');
    const QString monthText = QString::number(tables.EasterMonth).rightJustified(2, u'0');
    const QString yearText = FourDigitYear(year);
    SpecialDayTableType& table = tables.SpecialDayTable;
    for (int i = 1; i <= table.count; ++i) {
        SpecialDayEntry& entry = table[i];
        ReplaceYearMarker(entry.Date, yearText);
        ReplaceYearMarker(entry.RemindFrom, yearText);
        if (QStringView(entry.Date).left(2).compare(u"ot", Qt::CaseInsensitive) == 0)
            entry.Date.replace(0, 2, dayText);
        if (QStringView(entry.Date).mid(3, 2).compare(u"om", Qt::CaseInsensitive) == 0)
            entry.Date = entry.Date.left(3) + monthText + entry.Date.right(5);
    }
}

void ResolveSpecialDays(int year, ProgramState& state) {
    ReadSpecialDays(QStringLiteral("XTRADATE.TXT"), state);
    ResolveSpecialDayEntries(year, state.tables);
}

QDate GridEffectiveDate(const SpecialDayEntry& entry) {
    return AddDaysSupported(ReadDateText(entry.Date), LeadingInteger(entry.Offset));
}

QDate ReminderEffectiveDate(const SpecialDayEntry& entry) {
    if (!IsNumberText(entry.Offset))
        return {};
    return AddDaysSupported(ReadDateText(entry.Date), LeadingInteger(entry.Offset));
}

} // namespace kalender
