#pragma once

#include <cstdint>
#include <optional>

namespace kalender {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colours {
inline constexpr Rgb Grey{128, 128, 128};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb DarkRed{192, 0, 0};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb Orange{255, 128, 0};
inline constexpr Rgb Cyan{0, 255, 255};
} // namespace colours

// The look of a day cell. A text colour of std::nullopt is the system's button-text colour; a
// background of std::nullopt is transparent.
struct CellLook {
    std::optional<Rgb> textColour = colours::Grey;
    std::optional<Rgb> background;
    bool frame = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;

    static CellLook Selected() { return {colours::White, colours::DarkRed, true}; }
    bool isSelected() const { return textColour == colours::White; }
};

} // namespace kalender
