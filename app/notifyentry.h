#pragma once

// The one entry of the notification library (kalender_notifier): the program resolves it by
// name and calls it with its arguments and the parsed command line; it returns the exit status.

#include "app/windowsentry.h" // KALENDER_WINDOWS_EXPORT

#define KALENDER_NOTIFY_ENTRY "kalender_run_notify"

using KalenderRunNotify = int (*)(int argc, char** argv, const kalender::CommandLine* commandLine);

extern "C" KALENDER_WINDOWS_EXPORT int
kalender_run_notify(int argc, char** argv, const kalender::CommandLine* commandLine);
