#pragma once

// The one entry of the iCalendar library (kalender_ics): writes the --ics output to the standard
// output under the program's application object and returns the exit status.

#include "app/windowsentry.h" // KALENDER_WINDOWS_EXPORT

#define KALENDER_ICS_ENTRY "kalender_write_ics"

using KalenderWriteIcs = int (*)(const kalender::CommandLine* commandLine);

extern "C" KALENDER_WINDOWS_EXPORT int kalender_write_ics(const kalender::CommandLine* commandLine);
