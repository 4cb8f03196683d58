#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// A notification service of the tests' own: registers org.freedesktop.Notifications on a bus,
// records the calls it gets and emits the service's signals when told to. It can be told to hang:
// to take calls and never answer them, as a service stuck in its main loop does.
class FakeNotifications : public QObject, protected QDBusContext {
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
    // Gives the service name up, as a service that ends does.
    void leaveBus();

    // Which calls get no answer.
    enum class Silence { None, Notify, Every };
    void setSilence(Silence silence) { silence_ = silence; }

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

    // True when the call now served is to get no answer.
    bool leftUnanswered(bool isNotify) const;

    QDBusConnection bus_;
    bool readsMarkup_;
    Silence silence_ = Silence::None;
    uint nextId_ = 41; // not 1, so that a client that assumes an id is caught
    std::vector<NotifyCall> notifyCalls_;
    std::vector<uint> closeCalls_;
};
