#pragma once

#include "startup/commandline.h"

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

} // namespace kalender
