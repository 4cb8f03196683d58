#pragma once

#include <cstdint>
#include <optional>

namespace kalender {

// The modules the program loads at run time (app/modules.h), each beside the program or in
// <libdir>/kalender of an installation. A module stays loaded until the process ends. When it
// cannot be loaded, a German message is printed and the status is 1.
enum class Module : std::uint8_t {
    // The windows, run until the program ends. The library creates its own QApplication, so no
    // application object may be alive when it is called.
    Windows,
    // --pdf: the same library paints the pages into the file; needs no display.
    Pdf,
    // --notify: speaks to the desktop's notification service over D-Bus, so that no other mode
    // loads Qt D-Bus.
    Notifier,
    // --ics: writes iCalendar with libical to the standard output under the application object
    // that exists, so that no other mode maps libical.
    Ics,
    // `--print astro` without --pdf: the sun and the moon from libnova, the same way.
    Astronomy,
};

// Loads the module and calls its entry with the program's arguments; returns the exit status.
// The windows need a display: without one a German message is
// printed and 1 returned before anything of the windows is loaded. A display mode override
// replaces the one of SETTING.TXT for this run of the windows.
int RunModule(Module module, int argc, char** argv,
              std::optional<std::uint8_t> displayModeOverride = std::nullopt);

} // namespace kalender
