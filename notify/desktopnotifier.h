#pragma once

#include "views/notificationtext.h"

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

    // Sends the notification, urgent (2 instead of 1) when something is due today; it names the
    // program's desktop entry. False, with a German message in error, when the bus has no
    // notification service or the service refuses the call.
    bool send(const NotificationText& text, bool dueToday, QString& error);

    // Asks the service to close the notification.
    void withdraw();

    // The id the service gave the notification; 0 before send.
    uint id() const { return id_; }

signals:
    // The user activated the notification (its "default" action).
    void activated();
    // The notification was closed: expired, dismissed or closed by a call.
    void closed();
    // The connection to the bus dropped (the bus ended): nothing more can arrive.
    void busLost();

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);
    void onDisconnected();

private:
    bool serverReadsMarkup();

    QDBusConnection bus_;
    uint id_ = 0;
};

// Asks the service on the bus to close the notification of that id (0: none).
void WithdrawNotification(const QDBusConnection& bus, uint id);

// A German message when there is no session bus to talk to; empty when it is connected.
QString SessionBusProblem(const QDBusConnection& bus);

} // namespace kalender
