#pragma once

#include <QObject>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <iterator>
#include <memory>

namespace kalender {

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

} // namespace kalender
