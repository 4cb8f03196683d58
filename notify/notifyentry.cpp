#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/moduleloader.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "files/programstate.h"
#include "notify/desktopnotifier.h"
#include "notify/notifycommand.h"
#include "notify/residentcommand.h"

#include "notify/closedwindowwatch.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>
#include <utility>

using namespace kalender;

namespace {

const QString WithdrawConnection = QStringLiteral("kalender-withdraw");

// The notification that opened the windows of this process, until it is withdrawn.
uint OpenedBy = 0;

void WithdrawOpenedBy() {
    if (OpenedBy == 0)
        return;
    WithdrawNotification(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, WithdrawConnection),
        std::exchange(OpenedBy, 0u));
    QDBusConnection::disconnectFromBus(WithdrawConnection);
}

// Run by every application object made from now on: the windows' one withdraws the
// notification as soon as the reminder window it opened is closed.
void WatchTheReminderWindow() {
    auto* watch = new ClosedWindowWatch(QStringLiteral("CalMsgWindow"), &WithdrawOpenedBy,
                                        QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

void PrintMessage(const QString& message) {
    if (message.isEmpty())
        return;
    const QByteArray bytes = (QStringLiteral("kalender: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// --erinnern: a core application for the whole session. A click on one of its notifications
// starts the program anew for the window, on the same data directory.
int RunResident(int& argc, char** argv, const CommandLine& commandLine) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    ProgramState& state = RunState(commandLine);
    const bool companion = qEnvironmentVariableIsSet("KALENDER_RESIDENT_COMPANION");
    const ResidentOutcome outcome =
        RunResidentCommand(state, QDBusConnection::sessionBus(), companion,
                           NotificationWaitTimeout(), QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--data-dir"), state.files.directory()});
    PrintMessage(outcome.message);
    return outcome.status;
}

} // namespace

// --notify waits for its notification under a core application, without a display; when the
// user activates it, that application goes and the windows start as with ShowMessage.
extern "C" int kalender_notifier_main(const KalenderModuleCall* call) {
    const std::optional<CommandLine> commandLine = CommandLineOfCall(*call, "kalender_notifier");
    if (!commandLine)
        return 1;
    // Qt keeps a reference to the argument count for the application's life.
    int argc = call->argc;
    char** const argv = call->argv;
    if (commandLine->action == CommandLine::Action::Resident)
        return RunResident(argc, argv, *commandLine);
    NotifyOutcome outcome;
    {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("kalender"));
        // Freed before the windows start, which read the files again in their own copy.
        outcome = RunNotifyCommand(*MakeRunState(*commandLine),
                                   commandLine->todayOnly ? TodayOnly : AllRelevant,
                                   QDBusConnection::sessionBus(), NotificationWaitTimeout());
    }
    if (!outcome.message.isEmpty()) {
        const QByteArray bytes = (QStringLiteral("kalender: ") + outcome.message + u'\n').toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    }
    if (!outcome.openReminderWindow)
        return outcome.status;
    // The window may also be the running program's; when it closes or the program ends, the
    // notification is withdrawn.
    OpenedBy = outcome.notificationId;
    qAddPreRoutine(&WatchTheReminderWindow);
    const int status = RunModule(Module::Windows, argc, argv, ShowMessage);
    if (OpenedBy != 0) {
        QCoreApplication app(argc, argv);
        WithdrawOpenedBy();
    }
    return status;
}
