// The sheet's colours: every special day's number can be read on every ground it stands on, and
// two marks share a day.

#include "views/celllook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kalender;

namespace {

// Every colour the sheet can be drawn on: the window's colour for each grey and a few tinted
// desktop colours, light and dark.
std::vector<Rgb> Surfaces() {
    std::vector<Rgb> surfaces;
    for (int g = 0; g <= 255; ++g) {
        const auto v = static_cast<std::uint8_t>(g);
        surfaces.push_back(SheetSurface({v, v, v}));
    }
    for (const Rgb tinted : {Rgb{239, 240, 241}, Rgb{246, 245, 244}, Rgb{212, 208, 200},
                             Rgb{49, 54, 59}, Rgb{0, 0, 128}, Rgb{255, 255, 224}})
        surfaces.push_back(SheetSurface(tinted));
    return surfaces;
}

} // namespace

TEST(CellLookTest, ContrastFollowsTheGuidelines) {
    EXPECT_NEAR(ContrastRatio(colours::White, colours::Black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(colours::Black, colours::White), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(colours::Grey, colours::Grey), 1.0, 1e-9);
    // The designed yellow on white, nearly invisible.
    EXPECT_NEAR(ContrastRatio(colours::Yellow, colours::White), 1.07, 0.005);
    EXPECT_NEAR(ContrastRatio(colours::Grey, colours::White), 3.95, 0.005);
}

TEST(CellLookTest, EveryKindsNumberCanBeReadOnEveryGround) {
    std::vector<Rgb> grounds = Surfaces();
    grounds.push_back(colours::BirthdayFill);
    grounds.push_back(colours::AppointmentFill);
    for (const SpecialDayKindFacts& kind : SpecialDayKinds) {
        for (const Rgb ground : grounds)
            EXPECT_GE(ContrastRatio(kind.shade, ground), 3.0)
                << char(kind.letter) << " on " << int(ground.r) << "," << int(ground.g) << ","
                << int(ground.b);
    }
}

TEST(CellLookTest, AShadeKeepsItsKindsHue) {
    for (const SpecialDayKindFacts& kind : SpecialDayKinds) {
        // The same proportions of red, green and blue, darker or the same.
        const int hueTop = std::max({kind.hue.r, kind.hue.g, kind.hue.b});
        const int shownTop = std::max({kind.shade.r, kind.shade.g, kind.shade.b});
        ASSERT_GT(hueTop, 0);
        EXPECT_LE(shownTop, hueTop) << char(kind.letter);
        for (const auto& [hue, shown] :
             {std::pair{kind.hue.r, kind.shade.r}, std::pair{kind.hue.g, kind.shade.g},
              std::pair{kind.hue.b, kind.shade.b}})
            EXPECT_NEAR(double(shown), double(hue) * shownTop / hueTop, 1.0) << char(kind.letter);
        EXPECT_EQ(ShownTextColour(kind.hue), kind.shade);
    }
    // Only the kinds' colours change.
    for (const Rgb other : {colours::Grey, colours::White, colours::Black, Rgb{1, 2, 3}})
        EXPECT_EQ(ShownTextColour(other), other);
}

TEST(CellLookTest, ADarkWindowGivesWayToALightSheet) {
    EXPECT_EQ(SheetSurface({240, 240, 240}), (Rgb{240, 240, 240}));
    EXPECT_EQ(SheetSurface(colours::DarkestSurface), colours::DarkestSurface);
    EXPECT_EQ(SheetSurface({207, 207, 207}), colours::SheetGrey);
    EXPECT_EQ(SheetSurface({49, 54, 59}), colours::SheetGrey);
}

TEST(CellLookTest, TwoMarksShareADay) {
    struct Case {
        const char* name;
        std::vector<void (*)(CellLook&)> marks;
        std::optional<Rgb> background;
        std::optional<Rgb> split;
    };
    const std::vector<Case> cases{
        {"nothing", {}, std::nullopt, std::nullopt},
        {"birthday", {MarkBirthday}, colours::Yellow, std::nullopt},
        {"appointment", {MarkAppointment}, colours::White, std::nullopt},
        {"birthday, appointment", {MarkBirthday, MarkAppointment}, colours::Yellow, colours::White},
        {"appointment, birthday", {MarkAppointment, MarkBirthday}, colours::Yellow, colours::White},
        {"two birthdays", {MarkBirthday, MarkBirthday}, colours::Yellow, std::nullopt},
        {"two appointments", {MarkAppointment, MarkAppointment}, colours::White, std::nullopt},
        {"both, twice",
         {MarkBirthday, MarkAppointment, MarkBirthday, MarkAppointment},
         colours::Yellow,
         colours::White},
    };
    for (const Case& c : cases) {
        CellLook look;
        look.textColour = colours::Cyan;
        for (const auto mark : c.marks)
            mark(look);
        EXPECT_EQ(look.background, c.background) << c.name;
        EXPECT_EQ(look.splitBackground, c.split) << c.name;
        EXPECT_EQ(look.frame, !c.marks.empty()) << c.name;
        EXPECT_EQ(look.textColour, colours::Cyan) << c.name; // a mark keeps the kind's colour
    }
}
