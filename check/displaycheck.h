#pragma once

#include <QString>

namespace kalender {

// Whether a window could be opened at all. On X11 and Wayland systems: false when
// QT_QPA_PLATFORM chooses no platform and neither DISPLAY nor WAYLAND_DISPLAY is set, or when it
// chooses only xcb and DISPLAY is not set. Other platforms (offscreen, vnc, ...) and other
// systems count as available; a display that is named but cannot be reached is caught when the
// windows start.
bool DisplayAvailable();

// The German message for a start of the windows without a display, with its line end.
QString NoDisplayMessage();

} // namespace kalender
