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
#include <unistd.h>
#endif

namespace kalender {

ResidentOutcome RunResidentCommand(ProgramState& state, const QDBusConnection& bus, bool companion,
                                   std::chrono::milliseconds dayTimeout, const QString& program,
                                   const QStringList& programArguments) {
    // The windows' companion says nothing where there is no bus: the windows run without it.
    if (const QString problem = SessionBusProblem(bus); !problem.isEmpty())
        return companion ? ResidentOutcome{} : ResidentOutcome{1, problem};
    ResidentPlaces places =
        ResidentPlacesFor(state.files.directory(), QProcessEnvironment::systemEnvironment());
    const ResidentLock lock(places.lock);
    if (!lock.held())
        return {0, companion ? QString()
                             : QStringLiteral("Die Erinnerung f\u00fcr dieses Datenverzeichnis "
                                              "l\u00e4uft schon.")};

    QEventLoop loop;
    ResidentOptions options;
    options.dayNotifications = !companion;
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
    service.start();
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
