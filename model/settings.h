#pragma once

#include "model/place.h"

#include <cstdint>

namespace kalender {

enum DisplayModeValue : std::uint8_t { ShowBoth = 0, ShowMessage = 1, ShowCalendar = 2 };

struct Settings {
    std::uint8_t DisplayMode = ShowBoth;
    double RepeatYears = 0.0;
    // Line 3, "Name;Breite;Länge": the place of the astronomical data.
    Place place = DefaultPlace();
    bool placeLineUnreadable = false; // a third line that is there but cannot be read
};

} // namespace kalender
