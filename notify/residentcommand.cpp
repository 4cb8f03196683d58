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
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalender {

namespace {

// Held for the whole run by the one resident process of a data directory; the kernel lets go of
// it when the process ends, however it ends.
class ResidentLock {
public:
    explicit ResidentLock(const QString& path) {
#ifdef Q_OS_UNIX
        fd_ = ::open(QFile::encodeName(path).constData(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat status {};
        if (fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode))
            held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#else
        Q_UNUSED(path);
        held_ = true;
#endif
    }
    ~ResidentLock() {
#ifdef Q_OS_UNIX
        if (fd_ >= 0)
            ::close(fd_);
#endif
    }
    ResidentLock(const ResidentLock&) = delete;
    ResidentLock& operator=(const ResidentLock&) = delete;

    bool held() const {
        return held_;
    }

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace

ResidentOutcome RunResidentCommand(ProgramState& state, const QDBusConnection& bus, bool companion,
                                   std::chrono::milliseconds dayTimeout, const QString& program,
                                   const QStringList& programArguments) {
    // The windows' companion says nothing where there is no bus: the windows run without it.
    if (const QString problem = SessionBusProblem(bus); !problem.isEmpty())
        return companion ? ResidentOutcome{} : ResidentOutcome{1, problem};
    ResidentPlaces places = ResidentPlacesFor(state.files.directory(), QProcessEnvironment::systemEnvironment());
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
