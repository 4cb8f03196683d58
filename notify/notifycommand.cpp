#include "notify/notifycommand.h"

#include "notify/desktopnotifier.h"
#include "notify/notificationtext.h"
#include "startup/programstate.h"

#include <QEventLoop>
#include <QTimer>

namespace kalender {

std::chrono::milliseconds NotificationWaitTimeout() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("KALENDER_NOTIFY_TIMEOUT_MS", &ok);
    if (ok && fromEnvironment > 0)
        return std::chrono::milliseconds(fromEnvironment);
    return std::chrono::minutes(15);
}

NotifyOutcome RunNotifyCommand(ProgramState& state, ReminderMode mode, const QDBusConnection& bus,
                               std::chrono::milliseconds timeout) {
    const std::optional<NotificationText> text = DueNotification(state, mode);
    if (!text)
        return {}; // nothing due: nothing to send, the bus is not needed
    if (const QString problem = SessionBusProblem(bus); !problem.isEmpty())
        return {false, 1, problem};

    DesktopNotifier notifier(bus);
    QString error;
    if (!notifier.send(*text, error))
        return {false, 1, error};

    QEventLoop loop;
    bool activated = false;
    bool closed = false;
    QObject::connect(&notifier, &DesktopNotifier::activated, &loop, [&] {
        activated = true;
        loop.quit();
    });
    QObject::connect(&notifier, &DesktopNotifier::closed, &loop, [&] {
        closed = true;
        loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    if (!activated && !closed)
        notifier.withdraw(); // nobody is left to answer its action
    return {activated, 0, {}};
}

} // namespace kalender
