#include "views/reminders.h"

#include "model/datetext.h"
#include "model/entries.h"
#include "model/germannames.h"

#include <algorithm>

namespace kalender {

QString AppointmentHeading(QDate today) {
    return QStringLiteral("Gemeldete Termine für ") + GermanWeekdayLong(today) +
           QStringLiteral(", den ") + FormatDate(today);
}

QString DueBirthdayHeading() {
    return QStringLiteral("Geburtstage");
}

QString DueSpecialDayHeading() {
    return QStringLiteral("Feiertage, besondere Tage");
}

QString AgeText(std::int64_t age) {
    return age >= 0 ? u' ' + QString::number(age) : QString::number(age);
}

QString AppointmentLine(const Appointment& entry, QDate date) {
    return GermanWeekdayShort(date) + u',' + FormatDate(date) + u',' + entry.text;
}

QString TodayAppointmentLine(const Appointment& entry) {
    // A blank stands between the word and a text without a time, as it would after a time.
    return (entry.timeFieldEmpty ? QStringLiteral("Heute: Termin, ")
                                 : QStringLiteral("Heute: Termin,")) +
           entry.text;
}

QString BirthdayLine(const Birthday& entry, QDate date) {
    return GermanWeekdayShort(date) + u',' + FormatDate(date) + u',' + entry.text +
           AgeText(AgeOn(entry, date)) + QStringLiteral("ter");
}

QString SpecialDayLine(const SpecialDay& entry, QDate date) {
    return FormatDate(date) + u' ' + entry.text;
}

int MinuteOfDay(const Appointment& entry) {
    return entry.time.isValid() ? entry.time.hour() * 60 + entry.time.minute() : -1;
}

QStringList InListOrder(std::vector<ListItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const ListItem& a, const ListItem& b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.minuteOfDay != b.minuteOfDay)
            return a.minuteOfDay < b.minuteOfDay;
        return a.fileOrder < b.fileOrder;
    });
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(items.size()));
    for (ListItem& item : items)
        lines.append(std::move(item.line));
    return lines;
}

void ComputeDueAppointments(ReminderMode mode, const CalendarModel& model, QDate today, QTime now,
                            ReminderLists& lists) {
    std::vector<ListItem> items;
    int order = 0;
    for (const Appointment& entry : model.appointments) {
        ++order;
        const Due due = AppointmentDue(entry, today, now, mode);
        // Lines are formed only for due entries: most entries of a full table are not.
        if (due.kind == DueKind::Today)
            items.push_back(
                {due.occurrence.date, MinuteOfDay(entry), order, TodayAppointmentLine(entry)});
        else if (due.kind == DueKind::Upcoming)
            items.push_back({due.occurrence.date, MinuteOfDay(entry), order,
                             AppointmentLine(entry, due.occurrence.date)});
    }
    lists.appointments = InListOrder(items);
}

void ComputeDueBirthdays(ReminderMode mode, const CalendarModel& model, QDate today,
                         ReminderLists& lists) {
    std::vector<ListItem> items;
    int order = 0;
    for (const Birthday& entry : model.birthdays) {
        ++order;
        const Due due = BirthdayDue(entry, today, mode);
        const QDate date = due.occurrence.date;
        switch (due.kind) {
        case DueKind::None:
            break;
        case DueKind::SaturdayLookBack:
            items.push_back(
                {date, -1, order, QStringLiteral("Vorgestern ") + BirthdayLine(entry, date)});
            break;
        case DueKind::SundayLookBack:
            items.push_back(
                {date, -1, order, QStringLiteral("Gestern ") + BirthdayLine(entry, date)});
            break;
        case DueKind::Today:
            items.push_back({date, -1, order,
                             QStringLiteral("Heute: ") + entry.text + AgeText(AgeOn(entry, date)) +
                                 QStringLiteral("ter")});
            break;
        case DueKind::Upcoming:
            items.push_back({date, -1, order, BirthdayLine(entry, date)});
            break;
        }
    }
    lists.birthdays = InListOrder(items);
}

void ComputeDueSpecialDays(ReminderMode mode, const CalendarModel& model, QDate today,
                           ReminderLists& lists) {
    std::vector<ListItem> items;
    int order = 0;
    for (const SpecialDay& entry : model.specialDays) {
        ++order;
        const Due due = SpecialDayDue(entry, today, mode);
        if (due.kind == DueKind::Today)
            items.push_back({due.occurrence.date, -1, order, entry.text});
        else if (due.kind == DueKind::Upcoming)
            items.push_back(
                {due.occurrence.date, -1, order, SpecialDayLine(entry, due.occurrence.date)});
    }
    lists.specialDays = InListOrder(items);
}

void ComputeReminders(ReminderMode mode, const CalendarModel& model, QDate today, QTime now,
                      ReminderLists& lists) {
    ComputeDueAppointments(mode, model, today, now, lists);
    ComputeDueBirthdays(mode, model, today, lists);
    ComputeDueSpecialDays(mode, model, today, lists);
}

} // namespace kalender
