// A notification service for trying --notify by hand on a private session bus:
//
//   dbus-run-session -- bash -c 'fake_notifications & sleep 0.5; kalender --notify'
//
// It logs every call on standard output and reads commands from standard input:
//   action ID [KEY]      emits ActionInvoked (KEY "default" when left out)
//   close ID [REASON]    emits NotificationClosed (REASON 2, dismissed, when left out)
//   quit
// Option --markup: GetCapabilities names "body-markup". Option --silent: no call is answered.

#include "fakenotifications.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool markup = app.arguments().contains(QStringLiteral("--markup"));
    FakeNotifications service(QDBusConnection::sessionBus(), markup);
    if (app.arguments().contains(QStringLiteral("--silent")))
        service.setSilence(FakeNotifications::Silence::Every);
    QTextStream out(stdout);
    if (!service.registerService()) {
        QTextStream(stderr) << "fake_notifications: cannot take org.freedesktop.Notifications\n";
        return 1;
    }
    QObject::connect(&service, &FakeNotifications::called,
                     [&](const QString& description) { out << description << Qt::endl; });
    out << "ready" << Qt::endl;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (size <= 0) {
            input.setEnabled(false); // standard input closed: keep serving until killed
            return;
        }
        for (const QString& line : QString::fromUtf8(buffer, size).split(u'\n')) {
            const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            const uint id = words.value(1).toUInt();
            if (words[0] == QStringLiteral("action"))
                service.emitActionInvoked(id, words.value(2, QStringLiteral("default")));
            else if (words[0] == QStringLiteral("close"))
                service.emitNotificationClosed(id, words.value(2, QStringLiteral("2")).toUInt());
            else if (words[0] == QStringLiteral("quit"))
                app.quit();
            out << "sent " << line.simplified() << Qt::endl;
        }
    });
    return QCoreApplication::exec();
}
