/*
 * Checks how the lines of the settings file become the display mode, the repeat years and the
 * place, and how ProgramFilePath joins a directory and a file name. The first group of cases goes
 * through a file in a data directory, while the place cases hand their bytes straight to
 * ReadSettingsFromBytes. Several tests put other values into Settings beforehand, so that a field
 * the reader leaves untouched is noticed.
 */
#include "files/settingsfile.h"

#include "files/datalocation.h"
#include "support/testdata.h"

#include <gtest/gtest.h>

using namespace kalender;

struct SettingsCase {
    const char* name;
    // Bytes rather than text, so that line ends, a byte-order mark and Windows-1252 letters reach
    // the reader unchanged.
    QByteArray bytes;
    int displayMode;
    double repeatYears;
};

class ReadSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ReadSettingsTest, DisplayModeAndRepeatYears) {
    fixtures::DataDirectory dir;
    dir.writeBytes(QStringLiteral("SETTING.TXT"), GetParam().bytes);
    Settings settings;
    ReadSettings(DataLocation(dir.path()), settings);
    EXPECT_EQ(settings.DisplayMode, GetParam().displayMode);
    EXPECT_DOUBLE_EQ(settings.RepeatYears, GetParam().repeatYears);
}

// The first line must match a mode exactly, including case and blanks; a comment starting with [
// or ; gives ShowBoth, and anything else, even an empty line, gives ShowCalendar. The second line
// is read as a number up to the first character that does not fit: "1,5" gives 1, while "zwei" or
// a missing line gives 0.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettingsTest,
    ::testing::Values(
        SettingsCase{"show_both", "ShowBoth\r\n1\r\n", ShowBoth, 1},
        SettingsCase{"show_message", "ShowMessage\r\n2\r\n", ShowMessage, 2},
        SettingsCase{"show_calendar", "ShowCalendar\r\n1\r\n", ShowCalendar, 1},
        SettingsCase{"comment_first_line", "[Anzeige]\r\n3\r\n", ShowBoth, 3},
        SettingsCase{"semicolon_comment", "; x\r\n3\r\n", ShowBoth, 3},
        SettingsCase{"other_case", "showboth\r\n1\r\n", ShowCalendar, 1},
        SettingsCase{"trailing_blank", "ShowBoth \r\n1\r\n", ShowCalendar, 1},
        SettingsCase{"empty_first_line", "\r\n1\r\n", ShowCalendar, 1},
        SettingsCase{"one_line_only", "ShowMessage\r\n", ShowMessage, 0},
        SettingsCase{"empty_file", "", ShowCalendar, 0},
        SettingsCase{"decimal_point", "ShowBoth\r\n1.5\r\n", ShowBoth, 1.5},
        SettingsCase{"decimal_comma", "ShowBoth\r\n1,5\r\n", ShowBoth, 1},
        SettingsCase{"letter", "ShowBoth\r\nzwei\r\n", ShowBoth, 0},
        SettingsCase{"linux_line_ends", "ShowMessage\n2\n", ShowMessage, 2},
        SettingsCase{"byte_order_mark", "\xef\xbb\xbfShowMessage\r\n2\r\n", ShowMessage, 2},
        SettingsCase{"third_line_ignored", "ShowBoth\r\n1\r\nShowMessage\r\n", ShowBoth, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceSettingsCase {
    const char* name;
    QByteArray bytes;
    const char* placeName;
    double latitude;
    double longitude;
    // Tells a third line that cannot be used from one that is missing or empty, since all of these
    // end with the same default place.
    bool unreadable;
};
// Failure messages name the case.
inline void PrintTo(const PlaceSettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadPlaceSettingTest : public ::testing::TestWithParam<PlaceSettingsCase> {};

TEST_P(ReadPlaceSettingTest, ThirdLineOrFrankfurt) {
    const PlaceSettingsCase& c = GetParam();
    Settings settings;
    // Neither an expected place nor the default, so a reader that leaves the place alone fails in
    // every case.
    settings.place = Place{QStringLiteral("vorher"), 1, 2};
    // Starts as the opposite of the expected value, so the reader has to set the flag in both
    // directions.
    settings.placeLineUnreadable = !c.unreadable;
    ReadSettingsFromBytes(c.bytes, true, settings);
    EXPECT_EQ(settings.place.name, QString::fromUtf8(c.placeName));
    EXPECT_DOUBLE_EQ(settings.place.latitude, c.latitude);
    EXPECT_DOUBLE_EQ(settings.place.longitude, c.longitude);
    EXPECT_EQ(settings.placeLineUnreadable, c.unreadable);
    // The place never changes the first two lines.
    EXPECT_EQ(settings.DisplayMode, ShowMessage);
    EXPECT_DOUBLE_EQ(settings.RepeatYears, 2);
}

// Here a decimal comma is accepted, unlike in the repeat years: the fields are split at
// semicolons, so "53,55" can only be 53.55. A latitude of 95 is past the pole at 90 and makes the
// whole line unreadable, not just that number. The Lübeck literal is split after \xfc because the
// following "bec" are hex digits and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadPlaceSettingTest,
    ::testing::Values(
        PlaceSettingsCase{"hamburg", "ShowMessage\r\n2\r\nHamburg;53.55;9.99\r\n", "Hamburg", 53.55,
                          9.99, false},
        PlaceSettingsCase{"south_west", "ShowMessage\n2\nSantiago;-33.45;-70.67", "Santiago",
                          -33.45, -70.67, false},
        PlaceSettingsCase{"umlaut_in_ansi",
                          "ShowMessage\r\n2\r\nL\xfc"
                          "beck;53.87;10.69\r\n",
                          "Lübeck", 53.87, 10.69, false},
        PlaceSettingsCase{"two_lines", "ShowMessage\r\n2\r\n", "Frankfurt am Main", 50.11, 8.68,
                          false},
        PlaceSettingsCase{"empty_third_line", "ShowMessage\r\n2\r\n\r\n", "Frankfurt am Main",
                          50.11, 8.68, false},
        PlaceSettingsCase{"decimal_comma", "ShowMessage\r\n2\r\nHamburg;53,55;9,99\r\n", "Hamburg",
                          53.55, 9.99, false},
        PlaceSettingsCase{"compass_letters", "ShowMessage\r\n2\r\nHamburg;53.55N;9.99E\r\n",
                          "Frankfurt am Main", 50.11, 8.68, true},
        PlaceSettingsCase{"latitude_out_of_range", "ShowMessage\r\n2\r\nMond;95;10\r\n",
                          "Frankfurt am Main", 50.11, 8.68, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSettings, MissingFileKeepsFrankfurt) {
    fixtures::DataDirectory dir;
    Settings settings;
    // Shows that a missing file resets the place to the default instead of keeping what was there,
    // and does not count as an unreadable line.
    settings.place = Place{QStringLiteral("vorher"), 1, 2};
    ReadSettings(DataLocation(dir.path()), settings);
    EXPECT_EQ(settings.place.name, QStringLiteral("Frankfurt am Main"));
    EXPECT_FALSE(settings.placeLineUnreadable);
}

TEST(ReadSettings, MissingFileShowsTheCalendarAndRepeatsOneYear) {
    fixtures::DataDirectory dir;
    Settings settings;
    settings.RepeatYears = 5;
    ReadSettings(DataLocation(dir.path()), settings);
    EXPECT_EQ(settings.DisplayMode, ShowCalendar);
    // The 5 is replaced by 0, not by 1; the one year comes about later, when ReadAppointments
    // turns a zero into 1.
    EXPECT_EQ(settings.RepeatYears, 0.0);
}

// Blanks around both parts are removed, but those inside a path stay. A slash is added only if the
// directory does not already end in a slash or backslash, so "C:\" and "/" get no second one. A
// blank directory gives the bare file name; adding a slash there would point to the root
// directory.
TEST(ProgramFilePath, SeparatorRule) {
    EXPECT_EQ(ProgramFilePath(QStringLiteral(" /opt/kalender "), QStringLiteral(" INFO.TXT ")),
              QStringLiteral("/opt/kalender/INFO.TXT"));
    EXPECT_EQ(ProgramFilePath(QStringLiteral("C:\\"), QStringLiteral("INFO.TXT")),
              QStringLiteral("C:\\INFO.TXT"));
    EXPECT_EQ(ProgramFilePath(QStringLiteral("/"), QStringLiteral("INFO.TXT")),
              QStringLiteral("/INFO.TXT"));
    EXPECT_EQ(ProgramFilePath(QStringLiteral("  "), QStringLiteral("INFO.TXT")),
              QStringLiteral("INFO.TXT"));
    EXPECT_EQ(ProgramFilePath(QStringLiteral("/a b/c"), QStringLiteral("INFO.TXT")),
              QStringLiteral("/a b/c/INFO.TXT"));
}
