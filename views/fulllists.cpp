#include "views/fulllists.h"

#include "model/datetext.h"
#include "model/germannames.h"
#include "model/numbertext.h"
#include "views/movabledays.h"
#include "views/reminders.h"

namespace kalender {

namespace {

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

QStringList FullAppointmentList(const DateTables& tables) {
    QStringList lines;
    const AppointmentTableType& table = tables.AppointmentTable;
    for (int i = 1; i <= table.count; ++i) {
        const AppointmentEntry& entry = table[i];
        if (IsBlank(entry.ResolvedText))
            continue;
        const QDate date = ReadDateText(entry.ResolvedDate);
        if (!date.isValid())
            continue;
        lines.append(GermanWeekdayShort(date) + u',' + entry.ResolvedDate + u',' +
                     entry.ResolvedText);
    }
    return lines;
}

QStringList FullBirthdayList(const DateTables& tables, int currentYear) {
    QStringList lines;
    const BirthdayTableType& table = tables.BirthdayTable;
    for (int i = 1; i <= table.count; ++i) {
        const BirthdayEntry& entry = table[i];
        if (IsBlank(entry.Text))
            continue;
        const QDate date = ReadDateText(entry.Date);
        if (!date.isValid())
            continue;
        lines.append(GermanWeekdayShort(date) + u',' + entry.Date + u',' + entry.Text +
                     AgeText(currentYear - LeadingInteger(entry.BirthYear)) +
                     QStringLiteral("ter"));
    }
    return lines;
}

QStringList FullSpecialDayList(const DateTables& tables) {
    QStringList lines;
    const SpecialDayTableType& table = tables.SpecialDayTable;
    for (int i = 1; i <= table.count; ++i) {
        const SpecialDayEntry& entry = table[i];
        if (IsBlank(entry.Text))
            continue;
        const QDate date = ReminderEffectiveDate(entry);
        if (!date.isValid())
            continue;
        lines.append(FormatDate(date) + u' ' + entry.Text);
    }
    return lines;
}

} // namespace kalender
