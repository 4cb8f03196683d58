#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/moduleloader.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "files/programstate.h"
#include "notify/desktopnotifier.h"
#include "notify/notifycommand.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

using namespace kalender;

// --notify waits for its notification under a core application, without a display; when the
// user activates it, that application goes and the windows start as with ShowMessage.
extern "C" int kalender_notifier_main(const KalenderModuleCall* call) {
    const std::optional<CommandLine> commandLine = CommandLineOfCall(*call, "kalender_notifier");
    if (!commandLine)
        return 1;
    // Qt keeps a reference to the argument count for the application's life.
    int argc = call->argc;
    char** const argv = call->argv;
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
    // The window may also be the running program's; once it is gone, so is the notification.
    const int status = RunModule(Module::Windows, argc, argv, ShowMessage);
    {
        QCoreApplication app(argc, argv);
        WithdrawNotification(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                           QStringLiteral("kalender-withdraw")),
                             outcome.notificationId);
        QDBusConnection::disconnectFromBus(QStringLiteral("kalender-withdraw"));
    }
    return status;
}
