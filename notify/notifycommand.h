#pragma once

#include "views/reminders.h"

#include <QString>

#include <chrono>

class QDBusConnection;

namespace kalender {

struct ProgramState;

// How a --notify run ended.
struct NotifyOutcome {
    bool openReminderWindow = false; // the user activated the notification
    int status = 0;
    QString message;         // German, for standard error; empty when all went well
    uint notificationId = 0; // to withdraw once the window it opened is gone
};

// How long the program waits for the user to activate or close its notification: 15 minutes,
// or KALENDER_NOTIFY_TIMEOUT_MS milliseconds when that is set (for tests).
std::chrono::milliseconds NotificationWaitTimeout();

// --notify: computes the reminders in the given mode and, when something is due, sends one
// notification over the bus and waits until it is activated, closed, or the timeout passes. A
// timed-out notification is withdrawn, and so is one whose program is ended by SIGTERM, SIGINT
// or SIGHUP (status 128 + the signal). When the bus connection drops or the service that took
// the notification leaves the bus, the wait ends with status 1 and a message; so does a call that
// is not answered within NotificationCallTimeout. Runs under a core application; needs no display.
NotifyOutcome RunNotifyCommand(ProgramState& state, ReminderMode mode, const QDBusConnection& bus,
                               std::chrono::milliseconds timeout);

} // namespace kalender
