#include "windows/application/application.h"

#include "app/runreading.h"
#include "files/basefilewatcher.h"
#include "files/programstate.h"
#include "model/daywatch.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/reminder/reminderwindow.h"

#include <QApplication>
#include <QTimer>

namespace kalender {

Application::Application(ProgramState& state) : state_(state) {}

Application::~Application() {
    // Deleting a window runs no closing step: the program is already ending.
    delete calendar_.data();
    delete reminder_.data();
}

CalMsgWindow* Application::reminderWindow() const {
    return reminder_;
}

CalendarWindow* Application::calendarWindow() const {
    return calendar_;
}

void Application::RunStartup(std::optional<std::uint8_t> displayModeOverride) {
    if (displayModeOverride)
        state_.settings.DisplayMode = *displayModeOverride;
    watcher_ = new BaseFileWatcher(state_.files.directory(),
                                   {QStringLiteral("CALENDAR.TXT"), QStringLiteral("BIRTHDAY.TXT"),
                                    QStringLiteral("XTRADATE.TXT")},
                                   this);
    connect(watcher_, &BaseFileWatcher::changed, this, &Application::ReloadBaseFiles);
    dayWatch_ = new DayWatch(state_.clock, this);
    connect(dayWatch_, &DayWatch::dayChanged, this, &Application::TurnDay);
    switch (state_.settings.DisplayMode) {
    case ShowBoth:
        openCalendarWindow();
        CompleteStartupAfterFirstPaint(true);
        break;
    case ShowMessage:
        CompleteStartup(true);
        break;
    default:
        openCalendarWindow();
        CompleteStartupAfterFirstPaint(false);
        break;
    }
}

void Application::CompleteStartupAfterFirstPaint(bool shown) {
    // After the paint has been flushed; and at the latest after a while, should the window
    // system never show the Calendar window (started on a hidden desktop).
    constexpr int LatestMs = 1000;
    const auto complete = [this, shown] {
        if (!startupComplete_ && !ending_)
            CompleteStartup(shown);
    };
    connect(
        calendar_, &CalendarWindow::firstPainted, this,
        [this, complete] { QTimer::singleShot(0, this, complete); }, Qt::SingleShotConnection);
    QTimer::singleShot(LatestMs, this, complete);
}

void Application::CompleteStartup(bool shown) {
    startupComplete_ = true;
    computeReminders(AllRelevant);
    if (shown)
        ShowInFront(ensureReminderWindow());
}

void Application::ReloadBaseFiles() {
    RereadBaseFiles(state_);
    computeReminders(AllRelevant);
    if (calendar_)
        calendar_->RebuildKeepingSelection();
}

void Application::TurnDay(QDate previous, QDate today) {
    if (reminder_)
        reminder_->TurnDay();
    if (calendar_)
        calendar_->TurnDay(previous, today);
}

CalMsgWindow* Application::ensureReminderWindow() {
    if (!reminder_)
        reminder_ = new CalMsgWindow(*this);
    return reminder_;
}

void Application::ShowOnRequest(InstanceRequest request) {
    if (request == InstanceRequest::ShowReminderWindow) {
        openReminderWindow();
        return;
    }
    // The reminder window last, so that it stands on top as at start-up.
    const bool calendarOpen = calendar_ && calendar_->isVisible();
    const bool reminderOpen = reminder_ && reminder_->isVisible();
    if (calendarOpen || !reminderOpen)
        openCalendarWindow();
    if (reminderOpen)
        ShowInFront(reminder_);
}

void Application::ShowInFront(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void Application::computeReminders(ReminderMode mode) {
    ensureReminderWindow()->ComputeReminders(mode);
}

void Application::openReminderWindow() {
    computeReminders(AllRelevant);
    CalMsgWindow* window = ensureReminderWindow();
    window->ResetModeSwitch();
    ShowInFront(window);
    handingOverToReminder_ = true;
    QTimer::singleShot(0, this, [this] { handingOverToReminder_ = false; });
}

void Application::openCalendarWindow() {
    if (!calendar_)
        calendar_ = new CalendarWindow(*this);
    ShowInFront(calendar_);
}

bool Application::reminderWindowIsActive() const {
    return reminder_ && (handingOverToReminder_ || QApplication::activeWindow() == reminder_);
}

void Application::endProgram() {
    if (ending_) // the close-and-exit command closes the Calendar, which ends the program too
        return;
    ending_ = true;
    emit programEnding();
    // Leaving the event loop normally lets the clipboard hand its contents to the desktop's
    // clipboard manager before the process goes. quit() would first close every window, and the
    // Calendar's closing step would overwrite the clipboard; exit() leaves them as they are.
    QCoreApplication::exit(0);
}

} // namespace kalender
