#include "notify/desktopnotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace kalender {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage Call(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Interface, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {}

bool DesktopNotifier::serverReadsMarkup() {
    const QDBusReply<QStringList> reply = bus_.call(Call(QStringLiteral("GetCapabilities")));
    return reply.isValid() && reply.value().contains(QStringLiteral("body-markup"));
}

bool DesktopNotifier::send(const NotificationText& text, bool dueToday, QString& error) {
    const QDBusReply<bool> registered = bus_.interface()->isServiceRegistered(Service);
    if (!registered.isValid() || !registered.value()) {
        // A service that is only activatable starts on the first call; ask the bus for it.
        const QDBusReply<QStringList> activatable = bus_.interface()->activatableServiceNames();
        if (!activatable.isValid() || !activatable.value().contains(Service)) {
            error = QStringLiteral("Kein Benachrichtigungsdienst auf dem Sitzungsbus "
                                   "(org.freedesktop.Notifications).");
            return false;
        }
    }
    // Connected before the call, so that no signal about the new notification can be missed.
    bus_.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onNotificationClosed(uint, uint)));
    // The library's own signal when the connection drops; it comes from no sender on the bus.
    bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                 QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                 SLOT(onDisconnected()));

    const QString body = NotificationBody(text, serverReadsMarkup());
    const QVariantList arguments{
        QStringLiteral("Kalender"),
        0u,
        QStringLiteral("kalender"),
        text.summary,
        body,
        QStringList{QStringLiteral("default"), QStringLiteral("Anzeigen")},
        QVariantMap{
            {QStringLiteral("desktop-entry"), QStringLiteral("kalender")},
            {QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(dueToday ? 2 : 1))},
        },
        -1};
    const QDBusReply<uint> reply = bus_.call(Call(QStringLiteral("Notify"), arguments));
    if (!reply.isValid()) {
        error = QStringLiteral("Der Benachrichtigungsdienst hat die Meldung abgelehnt: ") +
                reply.error().message();
        return false;
    }
    id_ = reply.value();
    return true;
}

void DesktopNotifier::withdraw() {
    WithdrawNotification(bus_, id_);
}

void WithdrawNotification(const QDBusConnection& bus, uint id) {
    if (id != 0 && bus.isConnected())
        bus.call(Call(QStringLiteral("CloseNotification"), {id}));
}

void DesktopNotifier::onDisconnected() {
    emit busLost();
}

void DesktopNotifier::onActionInvoked(uint id, const QString& actionKey) {
    if (id_ != 0 && id == id_ && actionKey == QStringLiteral("default"))
        emit activated();
}

void DesktopNotifier::onNotificationClosed(uint id, uint /*reason*/) {
    if (id_ != 0 && id == id_)
        emit closed();
}

QString SessionBusProblem(const QDBusConnection& bus) {
    if (bus.isConnected())
        return {};
    return QStringLiteral("Keine Verbindung zum Sitzungsbus: ") + bus.lastError().message();
}

} // namespace kalender
