// The zone the astronomical data are given in, from the process's TZ as Qt reads it.

#include "files/systemzone.h"
#include "support/timezone.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kalender;

namespace {

struct ZoneCase {
    const char* name;
    // The text put into TZ for the length of one case.
    const char* tz;
    const char* unknownId; // empty: known
    int januaryOffset;     // seconds east of UTC on 1 January 2026, noon UTC
};
// Failure messages name the case.
inline void PrintTo(const ZoneCase& c, std::ostream* out) {
    *out << c.name;
}

class SystemZoneTest : public ::testing::TestWithParam<ZoneCase> {};

} // namespace

TEST_P(SystemZoneTest, KnownZonesAsTheyAreUnknownOnesAsUtc) {
    const ZoneCase& c = GetParam();
    // Has to stand before the call below, which reads TZ, and stay in scope while the offset is
    // checked.
    const kalender::testing::ScopedTimeZone pinned(c.tz);
    const AstronomyZone zone = SystemAstronomyZone();
    // Holds for unknown names too: the caller gets a usable zone, and the offset below needs one.
    ASSERT_TRUE(zone.zone.isValid());
    EXPECT_EQ(zone.unknownId, QByteArray(c.unknownId));
    // A fixed moment keeps daylight saving time from changing the results: in January Berlin is at
    // one hour, while Sydney has summer time and is at eleven.
    const QDateTime noon(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(zone.zone.offsetFromUtc(noon), c.januaryOffset);
}

// POSIX rules count hours west of UTC, so "<+03>-3" lies three hours east. Names that cannot be
// resolved come back unchanged in unknownId.
INSTANTIATE_TEST_SUITE_P(
    Zones, SystemZoneTest,
    ::testing::Values(
        ZoneCase{"area_and_city", "Europe/Berlin", "", 3600},
        ZoneCase{"colon_first", ":Australia/Sydney", "", 11 * 3600},
        ZoneCase{"file_without_area", "CET", "", 3600}, ZoneCase{"utc", "UTC", "", 0},
        ZoneCase{"posix_rule", "CET-1CEST,M3.5.0,M10.5.0/3", "", 3600},
        ZoneCase{"posix_rule_in_brackets", "<+03>-3", "", 3 * 3600},
        ZoneCase{"path_into_the_zone_data", ":/usr/share/zoneinfo/America/New_York", "", -5 * 3600},
        ZoneCase{"city_the_data_do_not_hold", "Europe/Frankfurt", "Europe/Frankfurt", 0},
        ZoneCase{"wrong_letter_case", "Europe/berlin", "Europe/berlin", 0},
        ZoneCase{"german_abbreviation", "MEZ", "MEZ", 0},
        ZoneCase{"bare_city", "Berlin", "Berlin", 0},
        ZoneCase{"path_to_nothing", "/usr/share/zoneinfo/Nowhere/Town",
                 "/usr/share/zoneinfo/Nowhere/Town", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty unknownId means that the zone is known, so a missing name needs some text in its place
// to be told apart.
TEST(ChooseAstronomyZone, AZoneWithoutANameIsStillNamed) {
    const AstronomyZone zone = ChooseAstronomyZone(QTimeZone(), QByteArray());
    EXPECT_EQ(zone.zone, QTimeZone::utc());
    EXPECT_FALSE(zone.unknownId.isEmpty());
}
