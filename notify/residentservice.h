#pragma once

#include "files/residentplaces.h"
#include "notify/desktopnotifier.h"
#include "views/alarms.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace kalender {

class BaseFileWatcher;
class DayWatch;
struct ProgramState;

// What a resident process does besides its alarms.
struct ResidentOptions {
    // The reminders of the day at the start and at each new day; the companion the windows start
    // for themselves leaves them to the windows.
    bool dayNotifications = true;
    // The day's notification at the start too; not for a process that takes over from the
    // companion while the windows have shown the day.
    bool firstDayNotification = true;
    // How long a day's notification stays unless the user acts on it.
    std::chrono::milliseconds dayNotificationTimeout{std::chrono::minutes(15)};
    // The program and its first arguments, started detached to open a window on a click:
    // KALENDER_WINDOW tells it which.
    QString program;
    QStringList programArguments;
};

// The resident reminder process's work, from login to logout: the day's notification at the
// start and at each new day, an alarm a lead time before each timed appointment, each withdrawn
// an hour after its appointment or when the reminder window is shown; base files that change are
// read again. Between these moments it sleeps on one single-shot timer set to the next of them
// (the next alarm, midnight, the next withdrawal); changed files and the shown reminder window
// wake it through the system's file notifications, never by looking.
class ResidentService : public QObject {
    Q_OBJECT
public:
    ResidentService(ProgramState& state, const QDBusConnection& bus, ResidentPlaces places,
                    ResidentOptions options, QObject* parent = nullptr);
    ~ResidentService() override;

    // Sends the day's notification (the state is read already); alarms whose moment lies before now
    // are never sent.
    void start();
    // Withdraws every notification still shown.
    void withdrawAll();

signals:
    // The bus is gone: nothing can be sent any more.
    void busLost();

private:
    struct Shown {
        std::unique_ptr<DesktopNotifier> notifier;
        QDateTime withdrawAt;
        bool alarm = false;
    };

    QDateTime now() const;
    void wake();
    void sendDayNotification();
    void sendAlarm(const Alarm& alarm, const QDateTime& now);
    void track(std::unique_ptr<DesktopNotifier> notifier, const QDateTime& withdrawAt, bool alarm,
               int displayMode);
    void forget(DesktopNotifier* notifier);
    void reload();
    void schedule(const QDateTime& now);
    void openWindow(int displayMode);
    void watchSeen();
    void report(const QString& message) const;

    ProgramState& state_;
    QDBusConnection bus_;
    ResidentPlaces places_;
    ResidentOptions options_;
    QDateTime start_;
    QDate today_;
    QTimer timer_;
    BaseFileWatcher* watcher_ = nullptr;
    DayWatch* dayWatch_ = nullptr;
    QFileSystemWatcher seenWatcher_;
    std::vector<Shown> shown_;
    std::map<QString, QDate> sent_; // the keys of the alarms sent, with their appointment's day
};

} // namespace kalender
