/*
 * Checks the reading of a place from a line "name;latitude;longitude" and the text shown for a
 * place. Table rows run through ParsePlace, which gives an empty optional for any line in the
 * table that breaks the format or the degree ranges. PlaceText is tested separately with places
 * built directly, so it does not depend on the parser.
 */
#include "model/place.h"

#include <gtest/gtest.h>

using namespace kalender;

struct PlaceLineCase {
    const char* name;
    const char* line;
    // When false, the three fields after it are not looked at and are filled with "" and 0.
    bool readable;
    const char* placeName;
    double latitude;
    double longitude;
};
// Failure messages name the case.
inline void PrintTo(const PlaceLineCase& c, std::ostream* out) {
    *out << c.name;
}

class ParsePlaceTest : public ::testing::TestWithParam<PlaceLineCase> {};

TEST_P(ParsePlaceTest, ReadsNameLatitudeAndLongitude) {
    const PlaceLineCase& c = GetParam();
    const std::optional<Place> place = ParsePlace(QString::fromUtf8(c.line));
    // Must be an ASSERT: if a readable line were refused, going on would dereference an empty
    // optional.
    ASSERT_EQ(place.has_value(), c.readable);
    if (!c.readable)
        return;
    EXPECT_EQ(place->name, QString::fromUtf8(c.placeName));
    EXPECT_DOUBLE_EQ(place->latitude, c.latitude);
    EXPECT_DOUBLE_EQ(place->longitude, c.longitude);
}

// Latitude may reach 90 and longitude 180 on either side, bounds included: -180 is read, 180.01 is
// refused. Each number chooses its own decimal sign, so "50,11;8.68" is fine, but one number may
// hold only one sign and needs digits after it. Exponents are refused even where the value would
// fit, as with 5.355e1. Blanks are trimmed before the name is tested, so a name of one blank
// counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParsePlaceTest,
    ::testing::Values(
        PlaceLineCase{"hamburg", "Hamburg;53.55;9.99", true, "Hamburg", 53.55, 9.99},
        PlaceLineCase{"south_and_west", "Santiago;-33.45;-70.67", true, "Santiago", -33.45, -70.67},
        PlaceLineCase{"blanks_around_fields", " Tromsø ; 69.65 ; 18.96 ", true, "Tromsø", 69.65,
                      18.96},
        PlaceLineCase{"whole_degrees_and_plus", "Nordpol;+90;0", true, "Nordpol", 90, 0},
        PlaceLineCase{"date_line", "Datumsgrenze;-18;-180", true, "Datumsgrenze", -18, -180},
        // The German decimal comma, as written in the rest of a German calendar.
        PlaceLineCase{"decimal_comma", "Hamburg;53,55;9,99", true, "Hamburg", 53.55, 9.99},
        PlaceLineCase{"comma_and_point", "Frankfurt;50,11;8.68", true, "Frankfurt", 50.11, 8.68},
        PlaceLineCase{"two_commas", "Hamburg;53,5,5;9.99", false, "", 0, 0},
        PlaceLineCase{"comma_without_decimals", "Hamburg;53,;9.99", false, "", 0, 0},
        PlaceLineCase{"group_separator", "Hamburg;53.550,0;9.99", false, "", 0, 0},
        PlaceLineCase{"latitude_too_large", "Nirgendwo;90.5;10", false, "", 0, 0},
        PlaceLineCase{"longitude_too_large", "Nirgendwo;10;180.01", false, "", 0, 0},
        PlaceLineCase{"missing_longitude", "Hamburg;53.55", false, "", 0, 0},
        PlaceLineCase{"extra_field", "Hamburg;53.55;9.99;x", false, "", 0, 0},
        PlaceLineCase{"empty_name", " ;53.55;9.99", false, "", 0, 0},
        PlaceLineCase{"letters", "Hamburg;Nord;Ost", false, "", 0, 0},
        PlaceLineCase{"exponent", "Hamburg;5.355e1;9.99", false, "", 0, 0},
        PlaceLineCase{"empty_number", "Hamburg;;9.99", false, "", 0, 0},
        PlaceLineCase{"display_mode_word", "ShowMessage", false, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The sign turns into a letter and the number is shown without it: -33.92 becomes "33.92° S". East
// is "O", for the German Ost. The first line also fixes the name and coordinates of DefaultPlace.
TEST(PlaceText, HemispheresWithTwoDecimals) {
    EXPECT_EQ(PlaceText(DefaultPlace()), QStringLiteral("Frankfurt am Main, 50.11° N, 8.68° O"));
    EXPECT_EQ(PlaceText(Place{QStringLiteral("Kapstadt"), -33.92, 18.42}),
              QStringLiteral("Kapstadt, 33.92° S, 18.42° O"));
    // Two decimals are always written, so -70.4 appears as 70.40.
    EXPECT_EQ(PlaceText(Place{QStringLiteral("Santiago"), -33.45, -70.4}),
              QStringLiteral("Santiago, 33.45° S, 70.40° W"));
    // A value that rounds to zero is shown without a southern or western sign.
    EXPECT_EQ(PlaceText(Place{QStringLiteral("Greenwich"), 51.4769, -0.001}),
              QStringLiteral("Greenwich, 51.48° N, 0.00° O"));
}
