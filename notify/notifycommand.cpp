#include "notify/notifycommand.h"

#include "files/programstate.h"
#include "notify/desktopnotifier.h"
#include "views/notificationtext.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <memory>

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

#ifdef Q_OS_UNIX
// SIGTERM, SIGINT and SIGHUP while the notification waits: the handler only writes the signal's
// number into a pipe, which the event loop reads.
class EndingSignals {
public:
    EndingSignals() {
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        writeEnd_ = pipe_[1];
        struct sigaction action {};
        action.sa_handler = &EndingSignals::Handle;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(Signals); ++i)
            ::sigaction(Signals[i], &action, &previous_[i]);
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    }
    ~EndingSignals() {
        if (!notifier_)
            return;
        for (std::size_t i = 0; i < std::size(Signals); ++i)
            ::sigaction(Signals[i], &previous_[i], nullptr);
        notifier_.reset();
        writeEnd_ = -1;
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // Calls `ended` with the signal's number when one arrives.
    template <typename Function> void onSignal(QObject* context, Function ended) {
        if (!notifier_)
            return;
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, context, [this, ended] {
            unsigned char number = 0;
            if (::read(pipe_[0], &number, 1) == 1)
                ended(static_cast<int>(number));
        });
    }

private:
    static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
    static void Handle(int number) {
        const unsigned char byte = static_cast<unsigned char>(number);
        if (writeEnd_ >= 0)
            (void)!::write(writeEnd_, &byte, 1);
    }
    static inline volatile int writeEnd_ = -1;
    int pipe_[2] = {-1, -1};
    struct sigaction previous_[std::size(Signals)]{};
    std::unique_ptr<QSocketNotifier> notifier_;
};
#endif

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
