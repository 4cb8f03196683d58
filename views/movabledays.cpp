#include "views/movabledays.h"

#include "files/programstate.h"
#include "files/readers.h"
#include "model/datetext.h"
#include "model/easter.h"
#include "model/numbertext.h"
#include "views/recurringdates.h"

namespace kalender {

namespace {

// The kept six characters and the year, written into `text` (room for 32); the count.
qsizetype WriteWithYear(QStringView date, QStringView yearText, QChar* text) {
    qsizetype size = 0;
    for (const QChar c : date.left(6))
        text[size++] = c;
    for (const QChar c : yearText)
        text[size++] = c;
    return size;
}

// The year text is formed once for a whole table; a date of a table needs no allocation.
bool ReplaceYearMarker(FieldText& date, QStringView yearText) {
    if (!HasYearMarker(date))
        return false;
    date = FieldText::joined({date.view().left(6), yearText});
    return true;
}

} // namespace

void ComputeEaster(int year, DateTables& tables) {
    const DayAndMonth easter = EasterDayAndMonth(year);
    tables.EasterDay = easter.day;
    tables.EasterMonth = static_cast<std::int16_t>(easter.month);
}

bool ReplaceYearMarker(QString& date, int year) {
    if (!HasYearMarker(date))
        return false;
    QChar text[32];
    date = QStringView(text, WriteWithYear(date, FourDigitYear(year), text)).toString();
    return true;
}

QDate ReadWithYearMarkerReplaced(QStringView date, int year) {
    if (!HasYearMarker(date))
        return ReadDateText(date);
    QChar text[32];
    qsizetype size = WriteWithYear(date, {}, text);
    size += WriteFourDigitYear(text + size, year);
    return ReadDateText(QStringView(text, size));
}

void ResolveSpecialDayEntries(int year, DateTables& tables) {
    ComputeEaster(year, tables);
    const QString dayText = TwoDigitText(tables.EasterDay);
    const QString monthText = TwoDigitText(tables.EasterMonth);
    const QString yearText = FourDigitYear(year);
    SpecialDayTableType& table = tables.SpecialDayTable;
    for (int i = 1; i <= table.count; ++i) {
        SpecialDayEntry& entry = table[i];
        ReplaceYearMarker(entry.Date, yearText);
        ReplaceYearMarker(entry.RemindFrom, yearText);
        if (entry.Date.view().left(2).compare(u"ot", Qt::CaseInsensitive) == 0)
            entry.Date = FieldText::joined({dayText, entry.Date.view().sliced(2)});
        if (entry.Date.view().mid(3, 2).compare(u"om", Qt::CaseInsensitive) == 0) {
            const QStringView date = entry.Date;
            entry.Date = FieldText::joined({date.left(3), monthText, date.right(5)});
        }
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
