#pragma once

#include "notify/notificationtext.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace kalender {

// Client of the desktop's notification service (org.freedesktop.Notifications): sends one
// notification with a "default" action and reports what becomes of it. Signals about other
// notifications are ignored.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    // Sends the notification. False, with a German message in error, when the bus has no
    // notification service or the service refuses the call.
    bool send(const NotificationText& text, QString& error);

    // Asks the service to close the notification.
    void withdraw();

    // The id the service gave the notification; 0 before send.
    uint id() const { return id_; }

signals:
    // The user activated the notification (its "default" action).
    void activated();
    // The notification was closed: expired, dismissed or closed by a call.
    void closed();

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    bool serverReadsMarkup();

    QDBusConnection bus_;
    uint id_ = 0;
};

// A German message when there is no session bus to talk to; empty when it is connected.
QString SessionBusProblem(const QDBusConnection& bus);

} // namespace kalender
