#pragma once

#include "views/notificationtext.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <chrono>

namespace kalender {

// Client of the desktop's notification service (org.freedesktop.Notifications): sends one
// notification with a "default" action and reports what becomes of it. Signals about other
// notifications are ignored. Each call to the service or the bus waits at most
// NotificationCallTimeout for its answer.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    // Sends the notification, urgent (2 instead of 1) when something is due today; it names the
    // program's desktop entry, and its "default" action carries `actionLabel`. False, with a
    // German message in error, when the bus has no notification service, the service refuses
    // the call or does not answer in time.
    bool send(const NotificationText& text, bool dueToday, QString& error,
              const QString& actionLabel = QStringLiteral("Anzeigen"));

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
    // The service that took the notification left the bus (ended or replaced): nobody is left
    // to report a click or the closing.
    void serviceLost();

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);
    void onDisconnected();
    void onOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    // Whether the service reads markup; false with a message in error when it does not answer.
    bool askServerReadsMarkup(bool& readsMarkup, QString& error);

    QDBusConnection bus_;
    uint id_ = 0;
    QString owner_; // the unique bus name of the service that answered Notify
};

// How long one call to the notification service or the bus may take: a few seconds, so that a
// service that hangs is named instead of waited for (Qt's own default is 25 seconds a call).
inline constexpr std::chrono::milliseconds NotificationCallTimeout{5000};

// Asks the service on the bus to close the notification of that id (0: none).
void WithdrawNotification(const QDBusConnection& bus, uint id);

// A German message when there is no session bus to talk to; empty when it is connected.
QString SessionBusProblem(const QDBusConnection& bus);

} // namespace kalender
