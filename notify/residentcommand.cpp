#include "notify/residentcommand.h"

#include "files/programstate.h"
#include "files/residentplaces.h"
#include "notify/desktopnotifier.h"
#include "notify/endingsignals.h"
#include "notify/residentservice.h"

#include <QEventLoop>
#include <QFile>
#include <QProcessEnvironment>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <memory>
#include <thread>

namespace kalender {

ResidentOutcome RunResidentCommand(ProgramState& state, const QDBusConnection& bus, bool companion,
                                   std::chrono::milliseconds dayTimeout, const QString& program,
                                   const QStringList& programArguments) {
    // The windows' companion says nothing where there is no bus: the windows run without it.
    if (const QString problem = SessionBusProblem(bus); !problem.isEmpty())
        return companion ? ResidentOutcome{} : ResidentOutcome{1, problem};
    ResidentPlaces places =
        ResidentPlacesFor(state.files.directory(), QProcessEnvironment::systemEnvironment());
    // Shared with the thread that may wait for it, which can outlive this function.
    const auto lock = std::make_shared<ResidentLock>(places.lock);
    // A resident process of the session takes over from the windows' companion once that ends;
    // the windows have shown the day's reminders meanwhile.
    bool takingOver = false;
    if (!lock->held()) {
        if (companion || lock->holder() != "begleiter")
            return {0, companion ? QString()
                                 : QStringLiteral("Die Erinnerung f\u00fcr dieses "
                                                  "Datenverzeichnis l\u00e4uft schon.")};
        takingOver = true;
    }

    QEventLoop loop;
    ResidentOptions options;
    options.dayNotifications = !companion;
    options.firstDayNotification = !takingOver;
    options.dayNotificationTimeout = dayTimeout;
    options.program = program;
    options.programArguments = programArguments;
    ResidentService service(state, bus, std::move(places), options);
    bool busLost = false;
    QObject::connect(&service, &ResidentService::busLost, &loop, [&] {
        busLost = true;
        loop.quit();
    });
    int endingSignal = 0;
#ifdef Q_OS_UNIX
    EndingSignals endings;
    endings.onSignal(&loop, [&](int number) {
        endingSignal = number;
        loop.quit();
    });
    // The companion's standard input is a pipe from the windows: its end is theirs.
    std::unique_ptr<QSocketNotifier> input;
    if (companion) {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, &loop, [&] {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                loop.quit();
        });
    }
#endif
#ifdef Q_OS_UNIX
    // The wait for the companion's end sleeps in the kernel, in a thread of its own that writes a
    // byte into a pipe when the lock is taken. The pipe stays open to the process's end, so that
    // a thread still waiting then never writes into a descriptor used anew.
    std::unique_ptr<QSocketNotifier> takenOver;
    if (takingOver) {
        static int handover[2] = {-1, -1};
        if (::pipe2(handover, O_CLOEXEC) != 0)
            return {1, QStringLiteral("Die Erinnerung kann nicht warten.")};
        std::thread([lock, writeEnd = handover[1]] {
            const char byte = lock->waitUntilHeld() ? 1 : 0;
            (void)!::write(writeEnd, &byte, 1);
        }).detach();
        takenOver = std::make_unique<QSocketNotifier>(handover[0], QSocketNotifier::Read);
        QObject::connect(takenOver.get(), &QSocketNotifier::activated, &loop, [&] {
            takenOver->setEnabled(false);
            char byte = 0;
            if (::read(handover[0], &byte, 1) != 1 || byte != 1) {
                loop.quit();
                return;
            }
            lock->mark("sitzung");
            service.start();
        });
    } else {
        lock->mark(companion ? "begleiter" : "sitzung");
        service.start();
    }
#else
    service.start();
#endif
    loop.exec();
    if (busLost)
        return {1, QStringLiteral("Die Verbindung zum Sitzungsbus ist abgebrochen; die "
                                  "Erinnerung endet.")};
    service.withdrawAll();
    if (endingSignal != 0)
        return {128 + endingSignal, {}};
    return {};
}

} // namespace kalender
