#pragma once

// The one entry of the astronomy library (kalender_astronomy): writes the astronomical data of
// `--print astro` as text to the standard output under the program's application object and
// returns the exit status: 0, or 2 for a year the data do not serve (a message on standard
// error). An unknown time zone and an unreadable place are told on standard error.

#include "app/windowsentry.h" // KALENDER_WINDOWS_EXPORT

#define KALENDER_ASTRONOMY_ENTRY "kalender_print_astronomy"

using KalenderPrintAstronomy = int (*)(const kalender::CommandLine* commandLine);

extern "C" KALENDER_WINDOWS_EXPORT int
kalender_print_astronomy(const kalender::CommandLine* commandLine);
