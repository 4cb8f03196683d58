#pragma once

#include "windows/application/singleinstance.h"
#include "windows/windowhost.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>

namespace kalender {

class BaseFileWatcher;
class DayWatch;
class CalMsgWindow;
class CalendarWindow;

// Owns the two main windows and decides, by the display mode, which of them start-up shows.
class Application : public QObject, public WindowHost {
    Q_OBJECT
public:
    explicit Application(ProgramState& state);
    ~Application() override;

    // Computes the reminders of the state as the run read it and shows the windows that
    // the display mode asks for; an override replaces the display mode of SETTING.TXT.
    void RunStartup(std::optional<std::uint8_t> displayModeOverride = std::nullopt);

    ProgramState& state() override { return state_; }
    void computeReminders(ReminderMode mode) override;
    void openReminderWindow() override;
    void openCalendarWindow() override;
    bool reminderWindowIsActive() const override;
    void endProgram() override;
    bool programIsEnding() const override { return ending_; }

    // Reads the base files again, recomputes the reminders and rebuilds the month on display,
    // keeping the selected day and the clipboard as they are.
    void ReloadBaseFiles();

    // A later start of the program asked for its windows: the open ones come to the front (the
    // Calendar window when none is open), or the reminder window opens as its command opens it.
    void ShowOnRequest(InstanceRequest request);

    // Today changed while the program runs: both windows show the new day. The tables hold
    // every year's entries, so nothing is read again.
    void TurnDay(QDate previous, QDate today);

    // Whether start-up has made every window it makes: the reminder window follows the
    // Calendar window's first paint.
    bool startupComplete() const { return startupComplete_; }

    // The watch for a new day; none before RunStartup.
    DayWatch* dayWatch() const { return dayWatch_; }

    CalMsgWindow* reminderWindow() const;
    bool ending() const { return ending_; }
    CalendarWindow* calendarWindow() const;

signals:
    // Emitted when a window ends the program, just before the event loop is left.
    void programEnding();

private:
    CalMsgWindow* ensureReminderWindow();
    static void ShowInFront(QWidget* window);
    // The reminder window of start-up: made, filled and, when `shown`, put in front once the
    // Calendar window is painted, so that the first window is on screen as early as it can be.
    void CompleteStartupAfterFirstPaint(bool shown);
    void CompleteStartup(bool shown);

    ProgramState& state_;
    BaseFileWatcher* watcher_ = nullptr;
    DayWatch* dayWatch_ = nullptr;
    QPointer<CalMsgWindow> reminder_;
    QPointer<CalendarWindow> calendar_;
    // The reminder window counts as active from the moment the Calendar hands over to it, before
    // the window system has activated it.
    bool handingOverToReminder_ = false;
    bool ending_ = false;
    bool startupComplete_ = false;
};

} // namespace kalender
