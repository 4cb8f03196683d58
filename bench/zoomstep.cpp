// The zoom step as a user feels it: from the Ctrl+Plus or Ctrl+Minus key in the Calendar window
// to the last repaint of both windows, on the data directory given (full tables from
// "kalender_bench --write-tables"), at every factor from 100 % to 300 % and back. Prints the
// median and the slowest of the runs per step, in milliseconds.
//
//   kalender_zoomstep DATA_DIR [RUNS [calendar|reminder]]
//
// Needs a screen on which 300 % fits (scripts/zoom_step.sh gives it one).

#include "files/programstate.h"
#include "model/zoomlevel.h"
#include "windows/application/application.h"
#include "windows/application/zoomstart.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"
#include "windows/reminder/reminderwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

using namespace kalender;

namespace {

// Counts the paint events the windows get.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint || event->type() == QEvent::LayoutRequest ||
            event->type() == QEvent::UpdateRequest)
            ++paints;
        return false;
    }
};

// Runs the event loop until three rounds in a row see no paint, layout or update; returns the
// milliseconds from `timer`'s start to the end of the last round that saw one.
double UntilQuiet(PaintCounter& counter, const QElapsedTimer& timer) {
    double last = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    for (int quiet = 0; quiet < 3;) {
        const int before = counter.paints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counter.paints != before) {
            last = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return last;
}

// The processor time of this process, in milliseconds: less at the mercy of other processes on
// a busy machine than the wall-clock time.
double ProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct StepTime {
    double wallMs;
    double processorMs;
};

StepTime Step(QWidget* window, Qt::Key key, PaintCounter& counter) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    const double processor = ProcessorMs();
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(window, &press);
    QApplication::sendEvent(window, &release);
    const double wall = UntilQuiet(counter, timer);
    return {wall, ProcessorMs() - processor};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kalender_zoomstep DATA_DIR [RUNS]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    ProgramState state;
    state.files = DataLocation(QString::fromLocal8Bit(argv[1]));
    state.clock.fixDate(QDate(2026, 12, 20));
    state.clock.fixTime(QTime(10, 0));
    StartZoom(DefaultZoomPercent, QString()); // the keys, nothing kept
    if (ZoomCeiling() < HighestZoomPercent) {
        std::fprintf(stderr, "kalender_zoomstep: 300 %% does not fit this screen\n");
        return 1;
    }
    ReadStartupFiles(state); // as the run's state is read
    Application windows(state);
    // A third argument shows one window alone: "calendar" or "reminder".
    const QString alone = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    windows.RunStartup(alone == u"calendar"   ? ShowCalendar
                       : alone == u"reminder" ? ShowMessage
                                              : ShowBoth);
    while (!windows.startupComplete()) // the reminder window follows the Calendar's first paint
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PaintCounter counter;
    app.installEventFilter(&counter);
    QWidget* calendar = alone == u"reminder" ? static_cast<QWidget*>(windows.reminderWindow())
                                             : windows.calendarWindow();
    UntilQuiet(counter, QElapsedTimer());

    // Per step "from -> to": the times of every run.
    std::map<std::pair<int, int>, std::vector<double>> times, processorTimes;
    for (int run = 0; run < runs; ++run) {
        for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus}) {
            for (int i = 0; i < 8; ++i) {
                const int from = ZoomPercent();
                const StepTime time = Step(calendar, key, counter);
                times[{from, ZoomPercent()}].push_back(time.wallMs);
                processorTimes[{from, ZoomPercent()}].push_back(time.processorMs);
            }
        }
    }
    // The part inside SetZoomPercent alone (fonts, geometry, the windows' outer sizes), without
    // the paints that follow.
    std::map<int, std::vector<double>> synchronous;
    for (int run = 0; run < runs; ++run)
        for (int percent = LowestZoomPercent; percent <= HighestZoomPercent;
             percent += ZoomStepPercent) {
            QElapsedTimer timer;
            timer.start();
            SetZoomPercent(percent);
            synchronous[percent].push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            UntilQuiet(counter, timer);
        }
    std::printf("step            wall: median  slowest   processor: median\n");
    for (const auto& [step, values] : times)
        std::printf("%3d %% -> %3d %%  %12.1f  %7.1f   %17.1f\n", step.first, step.second,
                    Median(values), *std::max_element(values.begin(), values.end()),
                    Median(processorTimes[step]));
    std::printf("\nSetZoomPercent alone, to\n");
    for (const auto& [percent, values] : synchronous)
        std::printf("%3d %%          %8.1f   %8.1f\n", percent, Median(values),
                    *std::max_element(values.begin(), values.end()));
    return 0;
}
