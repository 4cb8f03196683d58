#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// A notification service of the tests' own: registers org.freedesktop.Notifications on a bus,
// records the calls it gets and emits the service's signals when told to.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct NotifyCall {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint id = 0; // what the call returned
    };

    // readsMarkup: whether GetCapabilities names "body-markup".
    FakeNotifications(const QDBusConnection& bus, bool readsMarkup, QObject* parent = nullptr);
    ~FakeNotifications() override;

    // Takes the service name and exports this object; false when the bus refused.
    bool registerService();

    const std::vector<NotifyCall>& notifyCalls() const { return notifyCalls_; }
    const std::vector<uint>& closeCalls() const { return closeCalls_; }

    void emitActionInvoked(uint id, const QString& actionKey);
    void emitNotificationClosed(uint id, uint reason);

signals:
    // Each Notify and CloseNotification call, described in one line.
    void called(const QString& description);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities() const;
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) const;
    void CloseNotification(uint id);

private:
    void emitSignal(const QString& name, const QVariantList& arguments);

    QDBusConnection bus_;
    bool readsMarkup_;
    uint nextId_ = 41; // not 1, so that a client that assumes an id is caught
    std::vector<NotifyCall> notifyCalls_;
    std::vector<uint> closeCalls_;
};
