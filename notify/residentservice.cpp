#include "notify/residentservice.h"

#include "files/basefilewatcher.h"
#include "files/programstate.h"
#include "model/daywatch.h"
#include "model/settings.h"
#include "views/notificationtext.h"
#include "views/reminders.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>

namespace kalender {

namespace {

// An alarm is sent while its appointment's minute has not passed: a timer that fires a little
// late, or a file read a moment after the alarm's time, still gets it out; the machine waking
// after the appointment does not.
constexpr qint64 LateSecondsAllowed = 60;
// An alarm is withdrawn this long after its appointment's time.
constexpr qint64 WithdrawAfterSeconds = 60 * 60;
// How far back the alarms are looked at again: the longest lead, the minute allowed and a margin.
constexpr qint64 LookBackSeconds = 26 * 60 * 60;

QDateTime NextMidnight(const QDateTime& now) {
    return QDateTime(now.date().addDays(1), QTime(0, 0));
}

} // namespace

ResidentService::ResidentService(ProgramState& state, const QDBusConnection& bus,
                                 ResidentPlaces places, ResidentOptions options, QObject* parent)
    : QObject(parent), state_(state), bus_(bus), places_(std::move(places)),
      options_(std::move(options)) {
    timer_.setSingleShot(true);
    // Exact: a coarse timer may be late by 5 % of its interval, minutes on a wait of hours.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ResidentService::wake);
    connect(&seenWatcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        withdrawAll();
        watchSeen();
    });
}

ResidentService::~ResidentService() = default;

QDateTime ResidentService::now() const {
    return state_.clock.running();
}

void ResidentService::report(const QString& message) const {
    const QByteArray bytes = (QStringLiteral("kalender: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

void ResidentService::start() {
    // Midnight on a timer of its own; a jump of the clock is looked for at each wake-up, never
    // in between.
    dayWatch_ = new DayWatch(state_.clock, this);
    dayWatch_->setJumpCheckInterval(std::chrono::milliseconds(0));
    connect(dayWatch_, &DayWatch::dayChanged, this, &ResidentService::wake);
    watcher_ = new BaseFileWatcher(state_.files.directory(),
                                   {QStringLiteral("CALENDAR.TXT"), QStringLiteral("BIRTHDAY.TXT"),
                                    QStringLiteral("XTRADATE.TXT"), QStringLiteral("SETTING.TXT")},
                                   this);
    // The system's notifications only: no look at the files between them.
    watcher_->setLookInterval(0);
    connect(watcher_, &BaseFileWatcher::changed, this, &ResidentService::reload);
    watchSeen();
    const QDateTime startedAt = now();
    start_ = startedAt;
    today_ = startedAt.date();
    if (options_.dayNotifications && options_.firstDayNotification)
        sendDayNotification();
    schedule(startedAt);
}

void ResidentService::watchSeen() {
    // The file must be there to be watched; the windows append to it, so the watch holds.
    if (!QFile::exists(places_.seen)) {
        QFile file(places_.seen);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!seenWatcher_.files().contains(places_.seen))
        seenWatcher_.addPath(places_.seen);
}

void ResidentService::reload() {
    ReadStartupFiles(state_);
    wake();
}

void ResidentService::wake() {
    if (dayWatch_)
        dayWatch_->checkForJump();
    const QDateTime current = now();
    if (current.date() != today_) {
        today_ = current.date();
        if (options_.dayNotifications)
            sendDayNotification();
        // Keys of days before yesterday can come no more.
        std::erase_if(sent_, [&](const auto& sent) { return sent.second < today_.addDays(-1); });
    }
    if (const std::optional<int> lead = state_.settings.alarmLeadMinutes) {
        // Never before the start: the alarms of a time the machine was off are not sent late.
        const QDateTime from = std::max(start_, current.addSecs(-LookBackSeconds));
        for (const Alarm& alarm : AlarmsBetween(state_.model, *lead, from, current))
            if (!sent_.contains(alarm.key) && current < alarm.due.addSecs(LateSecondsAllowed))
                sendAlarm(alarm, current);
    }
    for (std::size_t i = 0; i < shown_.size();) {
        if (shown_[i].withdrawAt <= current) {
            shown_[i].notifier->withdraw();
            shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    schedule(current);
}

void ResidentService::schedule(const QDateTime& current) {
    // Midnight bounds the wait: the alarms are looked for a day ahead (DayWatch wakes the
    // process then too, on its own timer).
    QDateTime next = NextMidnight(current);
    if (const std::optional<int> lead = state_.settings.alarmLeadMinutes)
        if (const std::optional<QDateTime> alarm =
                NextAlarmMoment(state_.model, *lead, current, next.addDays(1)))
            next = std::min(next, *alarm);
    for (const Shown& shown : shown_)
        next = std::min(next, shown.withdrawAt);
    timer_.start(std::chrono::milliseconds(std::max<qint64>(current.msecsTo(next), 1)));
}

void ResidentService::sendDayNotification() {
    const QDateTime current = now();
    ReminderLists lists;
    ComputeReminders(AllRelevant, state_.model, current.date(), current.time(), lists);
    // The day before's notification has had its day.
    for (std::size_t i = 0; i < shown_.size();) {
        if (!shown_[i].alarm) {
            shown_[i].notifier->withdraw();
            shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (!HasReminders(lists))
        return;
    ReminderLists today;
    ComputeReminders(TodayOnly, state_.model, current.date(), current.time(), today);
    auto notifier = std::make_unique<DesktopNotifier>(bus_);
    QString error;
    if (!notifier->send(BuildNotificationText(AppointmentHeading(current.date()), lists),
                        HasReminders(today), error)) {
        report(error);
        return;
    }
    const QDateTime withdrawAt = current.addMSecs(options_.dayNotificationTimeout.count());
    track(std::move(notifier), withdrawAt, false, ShowMessage);
}

void ResidentService::sendAlarm(const Alarm& alarm, const QDateTime& current) {
    sent_.emplace(alarm.key, alarm.due.date());
    auto notifier = std::make_unique<DesktopNotifier>(bus_);
    QString error;
    if (!notifier->send(NotificationText{alarm.summary, {alarm.body}}, true, error,
                        QStringLiteral("Zum Kalender"))) {
        report(error);
        return;
    }
    track(std::move(notifier),
          std::max(alarm.due.addSecs(WithdrawAfterSeconds), current.addSecs(1)), true,
          ShowCalendar);
}

void ResidentService::track(std::unique_ptr<DesktopNotifier> notifier, const QDateTime& withdrawAt,
                            bool alarm, int displayMode) {
    DesktopNotifier* raw = notifier.get();
    connect(raw, &DesktopNotifier::activated, this, [this, raw, displayMode] {
        openWindow(displayMode);
        forget(raw);
    });
    connect(raw, &DesktopNotifier::closed, this, [this, raw] { forget(raw); });
    connect(raw, &DesktopNotifier::busLost, this, &ResidentService::busLost);
    shown_.push_back({std::move(notifier), withdrawAt, alarm});
}

void ResidentService::forget(DesktopNotifier* notifier) {
    // Deleted later: the signal that asks for it is still being delivered by it.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].notifier.get() != notifier)
            continue;
        shown_[i].notifier.release()->deleteLater();
        shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void ResidentService::withdrawAll() {
    for (Shown& shown : shown_)
        shown.notifier->withdraw();
    shown_.clear();
}

void ResidentService::openWindow(int displayMode) {
    // A program of its own: this process loads no windows library. A running program with its
    // windows takes the request over its socket.
    QProcess process;
    process.setProgram(options_.program);
    process.setArguments(options_.programArguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALENDER_WINDOW"), displayMode == ShowMessage
                                                              ? QStringLiteral("ShowMessage")
                                                              : QStringLiteral("ShowCalendar"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        report(QStringLiteral("Das Fenster konnte nicht ge\u00f6ffnet werden: ") +
               options_.program);
}

} // namespace kalender
