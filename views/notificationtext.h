#pragma once

#include "views/reminders.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalender {

// What the desktop notification of the due reminders says.
struct NotificationText {
    QString summary;
    QStringList bodyLines;
};

// At most this many reminder lines go into the body; the rest are counted in one more line.
inline constexpr int NotificationLineLimit = 12;

// True when at least one of the three lists has a line.
bool HasReminders(const ReminderLists& lists);

// The summary is the appointment heading; the body holds the lines of the appointments, the
// birthdays and the special days, in this order, up to the limit, then "… und N weitere".
NotificationText BuildNotificationText(const QString& appointmentHeading,
                                       const ReminderLists& lists,
                                       int lineLimit = NotificationLineLimit);

// The body lines joined by line feeds. A server that reads its bodies as markup gets "&", "<"
// and ">" as entities, so that a line such as "Tom & Jerry <live>" shows as written.
QString NotificationBody(const NotificationText& text, bool serverReadsMarkup);

// The reminders of the model at today and now in the given mode, as their notification; none
// when no list has a line.
std::optional<NotificationText> DueNotification(const CalendarModel& model, QDate today, QTime now,
                                                ReminderMode mode);

} // namespace kalender
