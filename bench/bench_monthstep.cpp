// A month step of the Calendar window as a user feels it, beside the grid build it rests on.
// Run on the full tables of "kalender_bench --write-tables DIR" by scripts/measure_monthstep.sh:
//   kalender_bench_window --data DIR [benchmark options]
//
// MonthStep: a Page Down or Page Up key event sent to the window, then every event that it
// posted (the repaints included) processed: from the key to the last repaint. The steps go back
// and forth between June and July 2024, as one month is turned over and back.
// Steps follow each other at once, as with a held key.
// MonthStepAlone: one step after the keys rested, with what the window does once they stop (its
// timers that fell due meanwhile), the rest itself not timed.
// GridBuild: LayOutMonthGrid of the same months, as the window's step runs it.

#include "files/programstate.h"
#include "views/monthgrid.h"
#include "views/reminders.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/windowhost.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QTime>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace kalender;

namespace {

const QDate Today(2024, 6, 14);

QString DataDirectory;
constexpr unsigned long RestMs = 250; // longer than any of the window's waits for a burst

class BenchHost : public WindowHost {
public:
    ProgramState& state() override { return state_; }
    void computeReminders(ReminderMode mode) override {
        ComputeReminders(mode, state_.model, state_.clock.today(), state_.clock.now(), lists_);
    }
    void openReminderWindow() override {}
    void openCalendarWindow() override {}
    bool reminderWindowIsActive() const override { return false; }
    void endProgram() override {}

    ProgramState state_;
    ReminderLists lists_;
};

BenchHost& Host() {
    static BenchHost* host = [] {
        auto* h = new BenchHost;
        h->state_.files = DataLocation(DataDirectory);
        h->state_.clock.fixDate(Today);
        h->state_.clock.fixTime(QTime(10, 30));
        ReadStartupFiles(h->state_);
        h->computeReminders(AllRelevant);
        return h;
    }();
    return *host;
}

CalendarWindow& Window() {
    static CalendarWindow* window = [] {
        auto* w = new CalendarWindow(Host());
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

void Press(QWidget& window, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
}

// Every posted event, the repaints among them; timers that are due run too.
void Settle() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void BM_MonthStep(benchmark::State& bench) {
    CalendarWindow& window = Window();
    bool forward = true;
    for (auto _ : bench) {
        Press(window, forward ? Qt::Key_PageDown : Qt::Key_PageUp);
        Settle();
        forward = !forward;
    }
}

// A single step after the keys have rested: the step, and what the window does once the keys
// stop (a claim of the clipboard), timed without the rest between them.
void BM_MonthStepAlone(benchmark::State& bench) {
    CalendarWindow& window = Window();
    bool forward = true;
    QElapsedTimer timer;
    for (auto _ : bench) {
        timer.start();
        Press(window, forward ? Qt::Key_PageDown : Qt::Key_PageUp);
        Settle();
        qint64 spent = timer.nsecsElapsed();
        QThread::msleep(RestMs); // the keys rest; the window's timers fall due
        timer.start();
        Settle();
        spent += timer.nsecsElapsed();
        bench.SetIterationTime(static_cast<double>(spent) * 1e-9);
        forward = !forward;
    }
}

void BM_GridBuild(benchmark::State& bench) {
    ProgramState& state = Host().state_;
    bool forward = true;
    for (auto _ : bench) {
        MonthGrid grid = LayOutMonthGrid(forward ? 7 : 6, 2024, 14, state.model);
        benchmark::DoNotOptimize(grid);
        forward = !forward;
    }
}

BENCHMARK(BM_GridBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthStepAlone)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--data") == 0) {
            DataDirectory = QString::fromLocal8Bit(argv[i + 1]);
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    if (DataDirectory.isEmpty()) {
        std::fprintf(stderr, "usage: kalender_bench_window --data DIR [benchmark options]\n");
        return 2;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
