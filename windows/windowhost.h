#pragma once

#include "views/reminders.h"

namespace kalender {

struct ProgramState;

// What the windows need of the program that owns them: the shared state, the reminder window
// that may not exist yet, the other window, and the end of the program.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual ProgramState& state() = 0;

    // Runs ComputeReminders into the reminder window's lists, creating that window hidden (its
    // load step runs) when it does not exist.
    virtual void computeReminders(ReminderMode mode) = 0;

    // The Calendar window's reminder command: computes with AllRelevant, resets the mode
    // switch's caption, creates the reminder window if needed and shows it in front.
    virtual void openReminderWindow() = 0;

    // The reminder window's "&Zum Kalender": opens the Calendar window if it is not open, and
    // shows it.
    virtual void openCalendarWindow() = 0;

    // Whether the reminder window is the active window (or is just being made so by
    // openReminderWindow, before the window system has activated it).
    virtual bool reminderWindowIsActive() const = 0;

    // Ends the program at once: no window's closing step runs.
    virtual void endProgram() = 0;

    // Whether endProgram has run: a window closed on the way out skips its closing step.
    virtual bool programIsEnding() const { return false; }
};

} // namespace kalender
