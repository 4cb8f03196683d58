#pragma once

#include "app/commandline.h"

#include <cstdint>
#include <optional>

namespace kalender {

// Opens the windows: loads the library that holds them (kalender_windows, beside the program or
// in <libdir>/kalender of an installation) and runs them until the program ends; returns the
// exit status. The library creates its own QApplication, so no application object may be alive
// when this is called. Without a display, or when the library cannot be loaded, prints a German
// message and returns 1 before anything of the windows is loaded. A display mode override
// replaces the one of SETTING.TXT for this run.
int RunWindows(int argc, char** argv, const CommandLine& commandLine,
               std::optional<std::uint8_t> displayModeOverride = std::nullopt);

// --notify: loads the library that speaks to the desktop's notification service over D-Bus
// (kalender_notifier, beside the windows library), so that no other mode loads Qt D-Bus, and
// runs it; returns the exit status. The same rules as for RunWindows.
int RunNotify(int argc, char** argv, const CommandLine& commandLine);

// --pdf: loads the same library and has it write the printed pages of --print or --list to the
// file; needs no display. Returns the exit status (2 for a file that cannot be written, 1 when
// the library cannot be loaded).
int RunPdfOutput(int argc, char** argv, const CommandLine& commandLine);

// --ics: loads the library that writes iCalendar with libical (kalender_ics, beside the windows
// library), so that no other mode maps libical, and has it write the calendar to the standard
// output under the application object that exists. Returns the exit status (1 when the library
// cannot be loaded).
int RunIcsOutput(char** argv, const CommandLine& commandLine);

// `--print astro` without --pdf: loads the library that computes the sun and the moon with
// libnova (kalender_astronomy), so that no other mode maps libnova, and has it print the list.
// The same rules as for RunIcsOutput.
int RunAstronomyText(char** argv, const CommandLine& commandLine);

} // namespace kalender
