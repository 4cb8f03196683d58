#include "notify/notifycommand.h"

#include "files/programstate.h"
#include "notify/desktopnotifier.h"
#include "notify/endingsignals.h"
#include "views/notificationtext.h"

#include <QEventLoop>
#include <QTimer>

namespace kalender {

namespace {

// Something is due today: the notification is then urgent. A today-only run holds nothing else.
bool SomethingDueToday(const ProgramState& state, ReminderMode mode) {
    if (mode == TodayOnly)
        return true;
    ReminderLists today;
    ComputeReminders(TodayOnly, state.model, state.clock.today(), state.clock.now(), today);
    return HasReminders(today);
}

} // namespace

std::chrono::milliseconds NotificationWaitTimeout() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("KALENDER_NOTIFY_TIMEOUT_MS", &ok);
    if (ok && fromEnvironment > 0)
        return std::chrono::milliseconds(fromEnvironment);
    return std::chrono::minutes(15);
}

NotifyOutcome RunNotifyCommand(ProgramState& state, ReminderMode mode, const QDBusConnection& bus,
                               std::chrono::milliseconds timeout) {
    const std::optional<NotificationText> text =
        DueNotification(state.model, state.clock.today(), state.clock.now(), mode);
    if (!text)
        return {}; // nothing due: nothing to send, the bus is not needed
    if (const QString problem = SessionBusProblem(bus); !problem.isEmpty())
        return {false, 1, problem};

    DesktopNotifier notifier(bus);
    QString error;
    if (!notifier.send(*text, SomethingDueToday(state, mode), error))
        return {false, 1, error};

    QEventLoop loop;
    bool activated = false;
    bool closed = false;
    bool busLost = false;
    bool serviceLost = false;
    int endingSignal = 0;
    QObject::connect(&notifier, &DesktopNotifier::activated, &loop, [&] {
        activated = true;
        loop.quit();
    });
    QObject::connect(&notifier, &DesktopNotifier::closed, &loop, [&] {
        closed = true;
        loop.quit();
    });
    QObject::connect(&notifier, &DesktopNotifier::busLost, &loop, [&] {
        busLost = true;
        loop.quit();
    });
    QObject::connect(&notifier, &DesktopNotifier::serviceLost, &loop, [&] {
        serviceLost = true;
        loop.quit();
    });
#ifdef Q_OS_UNIX
    EndingSignals endings;
    endings.onSignal(&loop, [&](int number) {
        endingSignal = number;
        loop.quit();
    });
#endif
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    if (busLost)
        return {false, 1,
                QStringLiteral("Die Verbindung zum Sitzungsbus ist abgebrochen; die "
                               "Benachrichtigung wird nicht mehr beantwortet."),
                0};
    if (serviceLost)
        return {false, 1,
                QStringLiteral("Der Benachrichtigungsdienst hat den Sitzungsbus verlassen; die "
                               "Benachrichtigung wird nicht mehr beantwortet."),
                0};
    if (!activated && !closed)
        notifier.withdraw(); // nobody is left to answer its action
    if (endingSignal != 0)
        return {false, 128 + endingSignal, {}, 0};
    return {activated, 0, {}, activated ? notifier.id() : 0};
}

} // namespace kalender
