#pragma once

#include <cstdint>

namespace kalender {

// A colour of the sheet, without a toolkit: the model's kinds and the views' looks share it.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

} // namespace kalender
