#include "views/notificationtext.h"

#include "model/entries.h"

namespace kalender {

namespace {

QString EscapeMarkup(const QString& line) {
    QString escaped;
    escaped.reserve(line.size());
    for (const QChar c : line) {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

bool HasReminders(const ReminderLists& lists) {
    return !lists.appointments.isEmpty() || !lists.birthdays.isEmpty() ||
           !lists.specialDays.isEmpty();
}

NotificationText BuildNotificationText(const QString& appointmentHeading,
                                       const ReminderLists& lists, int lineLimit) {
    const QStringList all = lists.appointments + lists.birthdays + lists.specialDays;
    NotificationText text;
    text.summary = appointmentHeading;
    text.bodyLines = all.mid(0, lineLimit);
    if (all.size() > lineLimit)
        text.bodyLines << QStringLiteral("… und %1 weitere").arg(all.size() - lineLimit);
    return text;
}

QString NotificationBody(const NotificationText& text, bool serverReadsMarkup) {
    if (!serverReadsMarkup)
        return text.bodyLines.join(u'\n');
    QStringList escaped;
    for (const QString& line : text.bodyLines)
        escaped << EscapeMarkup(line);
    return escaped.join(u'\n');
}

std::optional<NotificationText> DueNotification(const CalendarModel& model, QDate today, QTime now,
                                                ReminderMode mode) {
    ReminderLists lists;
    ComputeReminders(mode, model, today, now, lists);
    if (!HasReminders(lists))
        return std::nullopt;
    return BuildNotificationText(AppointmentHeading(today), lists);
}

} // namespace kalender
