#pragma once

// The one entry of the windows library: the program resolves it by name and calls it with its
// arguments, the parsed command line and a display mode override (-1: none, else 0 to 2). It
// returns the program's exit status.

namespace kalender {
struct CommandLine;
}

#if defined(_WIN32)
#define KALENDER_WINDOWS_EXPORT __declspec(dllexport)
#else
#define KALENDER_WINDOWS_EXPORT __attribute__((visibility("default")))
#endif

#define KALENDER_WINDOWS_ENTRY "kalender_run_windows"

using KalenderRunWindows = int (*)(int argc, char** argv, const kalender::CommandLine* commandLine,
                                   int displayModeOverride);

extern "C" KALENDER_WINDOWS_EXPORT int
kalender_run_windows(int argc, char** argv, const kalender::CommandLine* commandLine,
                     int displayModeOverride);
