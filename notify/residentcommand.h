#pragma once

#include <QString>

#include <chrono>

class QDBusConnection;

namespace kalender {

struct ProgramState;

// How a resident run ended.
struct ResidentOutcome {
    int status = 0;
    QString message; // German, for standard error; empty when all went well
};

// --erinnern: stays for the session, sends the day's notification at the start and at each new
// day and an alarm before each timed appointment (see ResidentService), until SIGTERM, SIGINT or
// SIGHUP (status 128 + the signal, its notifications withdrawn) or the bus goes (status 1). One
// per data directory: a second start while one runs ends at once with status 0. A companion
// (started by the windows for themselves) sends no day notifications and ends when its standard
// input closes, that is, with the windows that started it. Runs under a core application.
ResidentOutcome RunResidentCommand(ProgramState& state, const QDBusConnection& bus, bool companion,
                                   std::chrono::milliseconds dayTimeout, const QString& program,
                                   const QStringList& programArguments);

} // namespace kalender
