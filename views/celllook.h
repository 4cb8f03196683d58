#pragma once

// The look of the month sheet, shared by the Calendar window and the printed month: the colours
// of the marks, the shades the special days' numbers are drawn in, and how two marks share a day.

#include "model/rgb.h"
#include "model/daykinds.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kalender {

namespace colours {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Grey{128, 128, 128};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb DarkRed{192, 0, 0};
inline constexpr Rgb Green{0, 128, 0};
inline constexpr Rgb Orange{255, 128, 0};
inline constexpr Rgb Cyan{0, 255, 255};

// The marks' backgrounds and the frame around them.
inline constexpr Rgb BirthdayFill = Yellow;
inline constexpr Rgb AppointmentFill = White;
inline constexpr Rgb Frame = Black;

// The sheet is drawn on the window's colour when it is at least as light as this grey, and on
// SheetGrey otherwise (a dark desktop theme would put the dark day numbers on a dark ground).
inline constexpr Rgb DarkestSurface{208, 208, 208};
inline constexpr Rgb SheetGrey{240, 240, 240};
} // namespace colours

// The shade a text colour is drawn in: a kind's hue becomes its shown shade, any other colour
// stays as it is.
constexpr Rgb ShownTextColour(Rgb colour) {
    for (const SpecialDayKindFacts& kind : SpecialDayKinds)
        if (kind.hue == colour)
            return kind.shade;
    return colour;
}

// The text colour of a special day's kind; std::nullopt leaves the colour unchanged.
inline std::optional<Rgb> KindColour(SpecialDayKind kind) {
    const SpecialDayKindFacts* facts = FactsOf(kind);
    return facts ? std::optional<Rgb>(facts->hue) : std::nullopt;
}

// The relative luminance of a colour, as the Web Content Accessibility Guidelines define it.
inline double RelativeLuminance(Rgb colour) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The contrast ratio of two colours, 1 to 21; three is the least for numbers that must be read.
inline double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour the sheet is drawn on for a window of this colour.
inline Rgb SheetSurface(Rgb window) {
    return RelativeLuminance(window) >= RelativeLuminance(colours::DarkestSurface)
               ? window
               : colours::SheetGrey;
}

// The look of a day cell. A text colour of std::nullopt is the system's button-text colour; a
// background of std::nullopt is transparent. A day with a birthday and an appointment is split
// diagonally: the birthday's colour above the diagonal from the lower left to the upper right
// corner, the appointment's below it (splitBackground).
struct CellLook {
    std::optional<Rgb> textColour = colours::Grey;
    std::optional<Rgb> background;
    bool frame = false;
    std::optional<Rgb> splitBackground = std::nullopt;
    friend bool operator==(const CellLook&, const CellLook&) = default;

    static CellLook Selected() { return {colours::White, colours::DarkRed, true}; }
    bool isSelected() const { return textColour == colours::White; }
};

// The marks of a birthday and of an appointment; a day with both shows both.
inline void MarkBirthday(CellLook& look) {
    if (look.background == colours::AppointmentFill)
        look.splitBackground = colours::AppointmentFill;
    look.background = colours::BirthdayFill;
    look.frame = true;
}

inline void MarkAppointment(CellLook& look) {
    if (look.background == colours::BirthdayFill)
        look.splitBackground = colours::AppointmentFill;
    else
        look.background = colours::AppointmentFill;
    look.frame = true;
}

} // namespace kalender
