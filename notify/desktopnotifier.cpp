#include "notify/desktopnotifier.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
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

QDBusMessage BusCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    message.setArguments(arguments);
    return message;
}

// A call that waits for its answer no longer than the bound.
QDBusMessage BoundedCall(const QDBusConnection& bus, const QDBusMessage& message) {
    return bus.call(message, QDBus::Block, static_cast<int>(NotificationCallTimeout.count()));
}

bool TimedOut(const QDBusMessage& reply) {
    const QDBusError::ErrorType type = QDBusError(reply).type();
    return type == QDBusError::NoReply || type == QDBusError::Timeout;
}

QString NoAnswer(const QString& who, const QString& method) {
    return QStringLiteral("%1 hat nicht binnen %2 Sekunden geantwortet (%3).")
        .arg(who)
        .arg(NotificationCallTimeout.count() / 1000)
        .arg(method);
}

const QString TheService = QStringLiteral("Der Benachrichtigungsdienst");
const QString TheBus = QStringLiteral("Der Sitzungsbus");

// Whether the bus has a notification service or can start one; false with a message in error
// when the bus itself does not answer.
bool ServiceAvailable(const QDBusConnection& bus, bool& available, QString& error) {
    const QDBusMessage owned = BoundedCall(bus, BusCall(QStringLiteral("NameHasOwner"), {Service}));
    if (TimedOut(owned)) {
        error = NoAnswer(TheBus, QStringLiteral("NameHasOwner"));
        return false;
    }
    if (owned.type() == QDBusMessage::ReplyMessage && owned.arguments().value(0).toBool()) {
        available = true;
        return true;
    }
    // A service that is only activatable starts on the first call; ask the bus for it.
    const QDBusMessage activatable =
        BoundedCall(bus, BusCall(QStringLiteral("ListActivatableNames"), {}));
    if (TimedOut(activatable)) {
        error = NoAnswer(TheBus, QStringLiteral("ListActivatableNames"));
        return false;
    }
    available = activatable.type() == QDBusMessage::ReplyMessage &&
                activatable.arguments().value(0).toStringList().contains(Service);
    return true;
}

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {}

bool DesktopNotifier::askServerReadsMarkup(bool& readsMarkup, QString& error) {
    const QDBusMessage reply = BoundedCall(bus_, Call(QStringLiteral("GetCapabilities")));
    if (TimedOut(reply)) {
        error = NoAnswer(TheService, QStringLiteral("GetCapabilities"));
        return false;
    }
    // A service that does not know the call gets the text without markup.
    readsMarkup = reply.type() == QDBusMessage::ReplyMessage &&
                  reply.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
    return true;
}

bool DesktopNotifier::send(const NotificationText& text, bool dueToday, QString& error,
                           const QString& actionLabel) {
    bool available = false;
    if (!ServiceAvailable(bus_, available, error))
        return false;
    if (!available) {
        error = QStringLiteral("Kein Benachrichtigungsdienst auf dem Sitzungsbus "
                               "(org.freedesktop.Notifications).");
        return false;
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
    // The owner is watched from before the call, so that a service that leaves once it has
    // answered is noticed even in between.
    auto* watcher =
        new QDBusServiceWatcher(Service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &DesktopNotifier::onOwnerChanged);

    bool readsMarkup = false;
    if (!askServerReadsMarkup(readsMarkup, error))
        return false;
    const QString body = NotificationBody(text, readsMarkup);
    const QVariantList arguments{
        QStringLiteral("Kalender"),
        0u,
        QStringLiteral("kalender"),
        text.summary,
        body,
        QStringList{QStringLiteral("default"), actionLabel},
        QVariantMap{
            {QStringLiteral("desktop-entry"), QStringLiteral("kalender")},
            {QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(dueToday ? 2 : 1))},
        },
        -1};
    const QDBusMessage reply = BoundedCall(bus_, Call(QStringLiteral("Notify"), arguments));
    if (TimedOut(reply)) {
        error = NoAnswer(TheService, QStringLiteral("Notify"));
        return false;
    }
    const QDBusReply<uint> answer(reply);
    if (!answer.isValid()) {
        error = QStringLiteral("Der Benachrichtigungsdienst hat die Meldung abgelehnt: ") +
                answer.error().message();
        return false;
    }
    id_ = answer.value();
    owner_ = reply.service();
    // It may have left before the watch could tell (its signal would then name no old owner
    // that we knew yet).
    const QDBusMessage owner =
        BoundedCall(bus_, BusCall(QStringLiteral("GetNameOwner"), {Service}));
    if (owner.type() != QDBusMessage::ReplyMessage ||
        owner.arguments().value(0).toString() != owner_)
        QMetaObject::invokeMethod(this, &DesktopNotifier::serviceLost, Qt::QueuedConnection);
    return true;
}

void DesktopNotifier::withdraw() {
    WithdrawNotification(bus_, id_);
}

void WithdrawNotification(const QDBusConnection& bus, uint id) {
    if (id != 0 && bus.isConnected())
        BoundedCall(bus, Call(QStringLiteral("CloseNotification"), {id}));
}

void DesktopNotifier::onOwnerChanged(const QString& /*name*/, const QString& oldOwner,
                                     const QString& newOwner) {
    // The start of an activated service names no old owner; only the leaving of ours counts.
    if (!owner_.isEmpty() && oldOwner == owner_ && newOwner != owner_)
        emit serviceLost();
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
