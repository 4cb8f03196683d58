#include "fakenotifications.h"

#include <QDBusMessage>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

QString Describe(const FakeNotifications::NotifyCall& call) {
    QStringList hints;
    // The map is sorted by key, so the hints come out in the same order each time. A byte is
    // marked as such because its D-Bus type matters: a uchar 2 reads "byte 2", an int 2 just "2".
    for (auto it = call.hints.cbegin(); it != call.hints.cend(); ++it)
        hints << it.key() + u'=' +
                     (it.value().typeId() == QMetaType::UChar
                          ? QStringLiteral("byte %1").arg(it.value().value<uchar>())
                          : it.value().toString());
    QString body = call.body;
    // Keeps the description on one line when the body has several.
    body.replace(u'\n', QStringLiteral("\\n"));
    return QStringLiteral("Notify id=%1 app_name=%2 replaces_id=%3 app_icon=%4 summary=%5 "
                          "body=%6 actions=[%7] hints={%8} expire_timeout=%9")
        .arg(call.id)
        .arg(call.appName)
        .arg(call.replacesId)
        .arg(call.appIcon, call.summary, body, call.actions.join(u','), hints.join(u','))
        .arg(call.expireTimeout);
}

} // namespace

FakeNotifications::FakeNotifications(const QDBusConnection& bus, bool readsMarkup, QObject* parent)
    : QObject(parent), bus_(bus), readsMarkup_(readsMarkup) {}

FakeNotifications::~FakeNotifications() {
    bus_.unregisterService(Service);
    bus_.unregisterObject(Path);
}

// The object comes first, so a client that sees the name appear finds something to call. If it
// cannot be registered, the name is not requested at all.
bool FakeNotifications::registerService() {
    return bus_.registerObject(Path, this, QDBusConnection::ExportAllSlots) &&
           bus_.registerService(Service);
}

void FakeNotifications::leaveBus() {
    bus_.unregisterService(Service);
}

bool FakeNotifications::leftUnanswered(bool isNotify) const {
    const bool silent = silence_ == Silence::Every || (silence_ == Silence::Notify && isNotify);
    if (silent && calledFromDBus())
        setDelayedReply(true); // and never sent
    return silent;
}

uint FakeNotifications::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                               const QString& summary, const QString& body,
                               const QStringList& actions, const QVariantMap& hints,
                               int expireTimeout) {
    const uint id = leftUnanswered(true) ? 0 : ++nextId_;
    notifyCalls_.push_back(
        {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, id});
    emit called(Describe(notifyCalls_.back()));
    return id;
}

QStringList FakeNotifications::GetCapabilities() const {
    if (leftUnanswered(false))
        return {};
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    if (readsMarkup_)
        capabilities << QStringLiteral("body-markup");
    return capabilities;
}

// Qt sends the return value as the first result and the reference parameters as the ones after it,
// which gives the four texts of the D-Bus method.
QString FakeNotifications::GetServerInformation(QString& vendor, QString& version,
                                                QString& specVersion) const {
    vendor = QStringLiteral("Kalender tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake-notifications");
}

// The id is not checked against earlier Notify calls, so the closing signal is sent for an unknown
// one too.
void FakeNotifications::CloseNotification(uint id) {
    closeCalls_.push_back(id);
    emit called(QStringLiteral("CloseNotification id=%1").arg(id));
    emitNotificationClosed(id, 3); // closed by a call
}

void FakeNotifications::emitActionInvoked(uint id, const QString& actionKey) {
    emitSignal(QStringLiteral("ActionInvoked"), {id, actionKey});
}

void FakeNotifications::emitNotificationClosed(uint id, uint reason) {
    emitSignal(QStringLiteral("NotificationClosed"), {id, reason});
}

void FakeNotifications::emitSignal(const QString& name, const QVariantList& arguments) {
    // The service name serves as the interface name as well, since both are spelled the same. The
    // ids stay uint inside the variants, so they travel as unsigned 32-bit values, as clients
    // expect.
    QDBusMessage message = QDBusMessage::createSignal(Path, Service, name);
    message.setArguments(arguments);
    bus_.send(message);
}
