#include "astronomy/astronomy.h"
#include "astronomy/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

using namespace kalender;

namespace {

// Published instants (UTC, to the minute) of moon phases and of the beginnings of the seasons.
// Both sides are rounded to the minute, so a right result is the same minute or one off, well
// within the two minutes asked for; a lost TT - UT (69 s) shows here.
struct PublishedEvent {
    const char* name;
    AstroEventKind kind;
    QDateTime utc;
};
// Failure messages name the case.
inline void PrintTo(const PublishedEvent& c, std::ostream* out) {
    *out << c.name;
}

QDateTime Utc(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// The event of a kind computed within a day of a published instant, if there is one.
std::optional<AstroEvent> EventNear(AstroEventKind kind, const QDateTime& utc) {
    const QDate date = utc.date();
    std::optional<AstroEvent> found;
    for (const AstroEvent& event :
         AstronomicalEvents(date.addDays(-1), date.addDays(1), QTimeZone::utc()))
        if (event.kind == kind)
            found = event;
    return found;
}

class PublishedEvents : public ::testing::TestWithParam<PublishedEvent> {};

} // namespace

TEST_P(PublishedEvents, WithinTheMinute) {
    const PublishedEvent& c = GetParam();
    const std::optional<AstroEvent> found = EventNear(c.kind, c.utc);
    ASSERT_TRUE(found.has_value());
    EXPECT_LE(std::abs(found->local.secsTo(c.utc)), 60)
        << found->local.toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Instants, PublishedEvents,
    ::testing::Values(
        PublishedEvent{"equinox_march_2024", AstroEventKind::MarchEquinox, Utc(2024, 3, 20, 3, 6)},
        PublishedEvent{"solstice_june_2024", AstroEventKind::JuneSolstice,
                       Utc(2024, 6, 20, 20, 51)},
        PublishedEvent{"equinox_september_2024", AstroEventKind::SeptemberEquinox,
                       Utc(2024, 9, 22, 12, 44)},
        PublishedEvent{"solstice_december_2024", AstroEventKind::DecemberSolstice,
                       Utc(2024, 12, 21, 9, 20)},
        PublishedEvent{"equinox_march_2026", AstroEventKind::MarchEquinox,
                       Utc(2026, 3, 20, 14, 46)},
        PublishedEvent{"solstice_june_2026", AstroEventKind::JuneSolstice, Utc(2026, 6, 21, 8, 24)},
        PublishedEvent{"equinox_september_2026", AstroEventKind::SeptemberEquinox,
                       Utc(2026, 9, 23, 0, 5)},
        PublishedEvent{"solstice_december_2026", AstroEventKind::DecemberSolstice,
                       Utc(2026, 12, 21, 20, 50)},
        PublishedEvent{"last_quarter_2024_01", AstroEventKind::LastQuarter, Utc(2024, 1, 4, 3, 30)},
        PublishedEvent{"new_moon_2024_01", AstroEventKind::NewMoon, Utc(2024, 1, 11, 11, 57)},
        PublishedEvent{"first_quarter_2024_01", AstroEventKind::FirstQuarter,
                       Utc(2024, 1, 18, 3, 53)},
        PublishedEvent{"full_moon_2024_01", AstroEventKind::FullMoon, Utc(2024, 1, 25, 17, 54)},
        // Moon phases of eclipses.
        PublishedEvent{"new_moon_2024_04_eclipse", AstroEventKind::NewMoon,
                       Utc(2024, 4, 8, 18, 21)},
        PublishedEvent{"full_moon_2024_09_eclipse", AstroEventKind::FullMoon,
                       Utc(2024, 9, 18, 2, 34)},
        PublishedEvent{"new_moon_2024_10_eclipse", AstroEventKind::NewMoon,
                       Utc(2024, 10, 2, 18, 49)},
        PublishedEvent{"full_moon_2025_03_eclipse", AstroEventKind::FullMoon,
                       Utc(2025, 3, 14, 6, 55)},
        PublishedEvent{"full_moon_2025_09_eclipse", AstroEventKind::FullMoon,
                       Utc(2025, 9, 7, 18, 9)},
        PublishedEvent{"new_moon_2026_02_eclipse", AstroEventKind::NewMoon,
                       Utc(2026, 2, 17, 12, 1)},
        PublishedEvent{"full_moon_2026_03_eclipse", AstroEventKind::FullMoon,
                       Utc(2026, 3, 3, 11, 38)},
        PublishedEvent{"new_moon_2026_08_eclipse", AstroEventKind::NewMoon,
                       Utc(2026, 8, 12, 17, 37)},
        PublishedEvent{"full_moon_2026_08_eclipse", AstroEventKind::FullMoon,
                       Utc(2026, 8, 28, 4, 18)}),
    [](const auto& info) { return std::string(info.param.name); });

// The seasons at the ends and in the middle of the years served, to the printed minute (UTC).
// Unless named otherwise, the expected minute is the instant of J. Meeus, "Astronomical
// Algorithms" (2nd ed., 1998), chapter 27: formula 27.1 iterated on the apparent solar longitude
// from the complete VSOP87D series of the Earth (IAU 1980 nutation, aberration 20.4898" / R),
// taken to UT with the TT - UT of Espenak and Meeus (NASA/TP-2006-214141); worked out with the
// astronomia library 4.2.0, whose Earth series is VSOP87D in full. The seconds are given so that
// a row near the half minute is seen as such; "AE" marks the rows on whose minute Astronomy
// Engine 2.1.19 (Seasons()) agrees. The series of Astronomy Engine is shortened and lies up to
// 40 s off in these years. A precession 4" wrong, as the way through libnova's equatorial
// precession had it, puts the instants of 1800 and 2200 one or two minutes late.
struct SeasonCase {
    const char* name;
    AstroEventKind kind;
    QDateTime utc;
};
inline void PrintTo(const SeasonCase& c, std::ostream* out) {
    *out << c.name;
}

class SeasonMinutes : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(SeasonMinutes, HoldThePrintedMinute) {
    const SeasonCase& c = GetParam();
    const std::optional<AstroEvent> found = EventNear(c.kind, c.utc);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->local.toUTC(), c.utc) << found->local.toString(Qt::ISODate).toStdString();
}

constexpr auto March = AstroEventKind::MarchEquinox;
constexpr auto June = AstroEventKind::JuneSolstice;
constexpr auto September = AstroEventKind::SeptemberEquinox;
constexpr auto December = AstroEventKind::DecemberSolstice;

INSTANTIATE_TEST_SUITE_P(
    From1800To2200, SeasonMinutes,
    ::testing::Values(
        SeasonCase{"march_1800", March, Utc(1800, 3, 20, 20, 12)},        // 20:11:38
        SeasonCase{"june_1800", June, Utc(1800, 6, 21, 17, 52)},          // 17:51:39
        SeasonCase{"september_1800", September, Utc(1800, 9, 23, 7, 26)}, // 07:25:37 AE
        SeasonCase{"december_1800", December, Utc(1800, 12, 22, 0, 16)},  // 00:16:16 AE
        SeasonCase{"march_1850", March, Utc(1850, 3, 20, 23, 2)},         // 23:01:54
        SeasonCase{"june_1850", June, Utc(1850, 6, 21, 19, 59)},          // 19:58:46
        SeasonCase{"september_1850", September, Utc(1850, 9, 23, 10, 0)}, // 10:00:10 AE
        SeasonCase{"december_1850", December, Utc(1850, 12, 22, 3, 37)},  // 03:37:27 AE
        // March, June and December 2000 also as the U.S. Naval Observatory published them
        // ("Earth's Seasons", 2000: 20 March 07:35, 21 June 01:48, 21 December 13:37 UT).
        SeasonCase{"march_2000", March, Utc(2000, 3, 20, 7, 35)},          // 07:35:15 AE
        SeasonCase{"june_2000", June, Utc(2000, 6, 21, 1, 48)},            // 01:47:42 AE
        SeasonCase{"september_2000", September, Utc(2000, 9, 22, 17, 28)}, // 17:27:35 AE
        SeasonCase{"december_2000", December, Utc(2000, 12, 21, 13, 37)},  // 13:37:25
        SeasonCase{"march_2150", March, Utc(2150, 3, 20, 16, 1)},          // 16:00:40 AE
        SeasonCase{"june_2150", June, Utc(2150, 6, 21, 7, 29)},            // 07:28:38 AE
        SeasonCase{"september_2150", September, Utc(2150, 9, 23, 0, 28)},  // 00:27:53 AE
        SeasonCase{"december_2150", December, Utc(2150, 12, 21, 23, 21)},  // 23:20:37 AE
        SeasonCase{"march_2200", March, Utc(2200, 3, 20, 18, 40)},         // 18:40:11
        SeasonCase{"june_2200", June, Utc(2200, 6, 21, 9, 16)},            // 09:15:48 AE
        SeasonCase{"september_2200", September, Utc(2200, 9, 23, 2, 41)},  // 02:40:46 AE
        SeasonCase{"december_2200", December, Utc(2200, 12, 22, 2, 26)}),  // 02:26:17
    [](const auto& info) { return std::string(info.param.name); });

TEST(AstronomicalEvents, AYearOfPhasesInOrder) {
    const QList<AstroEvent> events =
        AstronomicalEvents(QDate(2026, 1, 1), QDate(2026, 12, 31), QTimeZone("Europe/Berlin"));
    QList<AstroEventKind> phases;
    QList<AstroEventKind> seasons;
    for (int i = 0; i < events.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(events[i - 1].local, events[i].local);
        }
        EXPECT_EQ(events[i].local.date().year(), 2026);
        const AstroEventKind kind = events[i].kind;
        if (kind <= AstroEventKind::LastQuarter)
            phases << kind;
        else if (kind <= AstroEventKind::DecemberSolstice)
            seasons << kind;
    }
    // A lunation is 29.5 days: 12 or 13 of each phase a year, one after the other in turn.
    EXPECT_GE(phases.size(), 48);
    EXPECT_LE(phases.size(), 52);
    for (int i = 1; i < phases.size(); ++i)
        EXPECT_EQ(static_cast<int>(phases[i]), (static_cast<int>(phases[i - 1]) + 1) % 4);
    EXPECT_EQ(seasons, (QList<AstroEventKind>{
                           AstroEventKind::MarchEquinox, AstroEventKind::JuneSolstice,
                           AstroEventKind::SeptemberEquinox, AstroEventKind::DecemberSolstice}));
}

TEST(SolarTrack, FollowsTheSeriesWithinHalfAnArcSecond) {
    // The kept positions are a month apart with the Earth's monthly swing estimated and taken
    // out; a swing put back wrongly, a node off by one or a wrong weight shows as arc seconds
    // (one arc second is 25 s in the instant of a season).
    ephemeris::ForgetSolarPositions();
    const double start = ephemeris::JulianDay(Utc(2020, 1, 1, 0, 0));
    double worst = 0;
    for (double jde = start; jde < start + 11 * 365.25; jde += 1.37) {
        double difference =
            ephemeris::SolarApparentLongitude(jde) - ephemeris::ComputedSolarApparentLongitude(jde);
        difference -= 360.0 * std::round(difference / 360.0);
        worst = std::max(worst, std::fabs(difference) * 3600.0);
    }
    EXPECT_LT(worst, 0.5);
}

TEST(AstronomicalEvents, LocalDatesDecideTheRange) {
    // The September equinox of 2026 at 00:05 UTC: 02:05 on the 23rd in Berlin, but 20:05 on the
    // 22nd in New York.
    auto equinoxOn = [](QDate date, const char* zone) -> std::optional<QTime> {
        for (const AstroEvent& event : AstronomicalEvents(date, date, QTimeZone(zone)))
            if (event.kind == AstroEventKind::SeptemberEquinox)
                return event.local.time();
        return std::nullopt;
    };
    EXPECT_FALSE(equinoxOn(QDate(2026, 9, 22), "Europe/Berlin"));
    EXPECT_EQ(equinoxOn(QDate(2026, 9, 23), "Europe/Berlin"), QTime(2, 5));
    EXPECT_EQ(equinoxOn(QDate(2026, 9, 22), "America/New_York"), QTime(20, 5));
    EXPECT_FALSE(equinoxOn(QDate(2026, 9, 23), "America/New_York"));
    // The full moon on Christmas Eve 2026, 01:28 UTC, in Berlin's winter time.
    const QList<AstroEvent> christmas =
        AstronomicalEvents(QDate(2026, 12, 24), QDate(2026, 12, 24), QTimeZone("Europe/Berlin"));
    ASSERT_EQ(christmas.size(), 1);
    EXPECT_EQ(christmas[0].kind, AstroEventKind::FullMoon);
    EXPECT_EQ(christmas[0].local.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
              QStringLiteral("24.12.2026 02:28"));
}

struct SummerTimeCase {
    const char* name;
    const char* zone;
    QDateTime begins; // local wall-clock time at which the clocks are changed
    QDateTime ends;
};
// Failure messages name the case.
inline void PrintTo(const SummerTimeCase& c, std::ostream* out) {
    *out << c.name;
}

class SummerTimeChanges : public ::testing::TestWithParam<SummerTimeCase> {};

TEST_P(SummerTimeChanges, CarryTheLocalTimeOfTheChange) {
    const SummerTimeCase& c = GetParam();
    ASSERT_TRUE(QTimeZone(c.zone).isValid()) << c.zone;
    QList<AstroEvent> changes;
    for (const AstroEvent& event :
         AstronomicalEvents(QDate(2026, 1, 1), QDate(2026, 12, 31), QTimeZone(c.zone)))
        if (event.kind == AstroEventKind::SummerTimeBegins ||
            event.kind == AstroEventKind::SummerTimeEnds)
            changes << event;
    ASSERT_EQ(changes.size(), 2);
    const AstroEvent& begins =
        changes[0].kind == AstroEventKind::SummerTimeBegins ? changes[0] : changes[1];
    const AstroEvent& ends =
        changes[0].kind == AstroEventKind::SummerTimeEnds ? changes[0] : changes[1];
    EXPECT_NE(begins.kind, ends.kind);
    EXPECT_EQ(begins.local.date(), c.begins.date());
    EXPECT_EQ(begins.local.time(), c.begins.time());
    EXPECT_EQ(ends.local.date(), c.ends.date());
    EXPECT_EQ(ends.local.time(), c.ends.time());
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SummerTimeChanges,
    ::testing::Values(
        SummerTimeCase{
            "berlin", "Europe/Berlin", {{2026, 3, 29}, {2, 0}}, {{2026, 10, 25}, {3, 0}}},
        SummerTimeCase{
            "new_york", "America/New_York", {{2026, 3, 8}, {2, 0}}, {{2026, 11, 1}, {2, 0}}},
        // Ireland's time-zone data turn it round (winter time differs from the standard one);
        // the clocks still go forward in March.
        SummerTimeCase{
            "dublin", "Europe/Dublin", {{2026, 3, 29}, {1, 0}}, {{2026, 10, 25}, {2, 0}}},
        // In the south summer time ends in April and begins in October.
        SummerTimeCase{
            "sydney", "Australia/Sydney", {{2026, 10, 4}, {2, 0}}, {{2026, 4, 5}, {3, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AstronomicalEvents, NoSummerTimeWhereThereIsNone) {
    for (const char* zone : {"Asia/Tokyo", "UTC", "Africa/Johannesburg"}) {
        const QList<AstroEvent> events =
            AstronomicalEvents(QDate(2026, 1, 1), QDate(2026, 12, 31), QTimeZone(zone));
        EXPECT_FALSE(events.isEmpty());
        for (const AstroEvent& event : events)
            EXPECT_TRUE(event.kind != AstroEventKind::SummerTimeBegins &&
                        event.kind != AstroEventKind::SummerTimeEnds)
                << zone;
    }
}

TEST(AstronomicalEvents, AMonthWithTheSpringChangeOfClocks) {
    // March 2026 in Berlin: the phases, the equinox at 15:46 and the change at 02:00 on the 29th.
    const QList<AstroEvent> events =
        AstronomicalEvents(QDate(2026, 3, 1), QDate(2026, 3, 31), QTimeZone("Europe/Berlin"));
    QStringList shown;
    for (const AstroEvent& event : events)
        shown << event.local.toString(QStringLiteral("dd. HH:mm ")) +
                     AstroEventName(event.kind,
                                    Place{QStringLiteral("Frankfurt am Main"), 50.11, 8.68});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("03. 12:38 Vollmond"),
                                  QStringLiteral("11. 10:38 Letztes Viertel"),
                                  QStringLiteral("19. 02:23 Neumond"),
                                  QStringLiteral("20. 15:46 Frühlingsanfang"),
                                  QStringLiteral("25. 20:18 Erstes Viertel"),
                                  QStringLiteral("29. 02:00 Beginn der Sommerzeit")}));
}

TEST(AstronomicalEvents, EmptyForAnEmptyRange) {
    EXPECT_TRUE(
        AstronomicalEvents(QDate(2026, 3, 2), QDate(2026, 3, 1), QTimeZone::utc()).isEmpty());
}

namespace {

const Place Frankfurt{QStringLiteral("Frankfurt am Main"), 50.11, 8.68};
const Place Sydney{QStringLiteral("Sydney"), -33.87, 151.21};
const Place Quito{QStringLiteral("Quito"), -0.0, -78.5}; // on the equator: the northern names

struct EventNameCase {
    AstroEventKind kind;
    const char* north;
    const char* south; // south of the equator the seasons are the other way round
};

} // namespace

TEST(AstroEventName, GermanNamesAsTheSeasonsBeginAtThePlace) {
    const EventNameCase cases[] = {
        {AstroEventKind::NewMoon, "Neumond", "Neumond"},
        {AstroEventKind::FirstQuarter, "Erstes Viertel", "Erstes Viertel"},
        {AstroEventKind::FullMoon, "Vollmond", "Vollmond"},
        {AstroEventKind::LastQuarter, "Letztes Viertel", "Letztes Viertel"},
        {AstroEventKind::MarchEquinox, "Frühlingsanfang", "Herbstanfang"},
        {AstroEventKind::JuneSolstice, "Sommeranfang", "Winteranfang"},
        {AstroEventKind::SeptemberEquinox, "Herbstanfang", "Frühlingsanfang"},
        {AstroEventKind::DecemberSolstice, "Winteranfang", "Sommeranfang"},
        {AstroEventKind::SummerTimeBegins, "Beginn der Sommerzeit", "Beginn der Sommerzeit"},
        {AstroEventKind::SummerTimeEnds, "Ende der Sommerzeit", "Ende der Sommerzeit"},
    };
    for (const EventNameCase& c : cases) {
        EXPECT_EQ(AstroEventName(c.kind, Frankfurt), QString::fromUtf8(c.north));
        EXPECT_EQ(AstroEventName(c.kind, Quito), QString::fromUtf8(c.north));
        EXPECT_EQ(AstroEventName(c.kind, Sydney), QString::fromUtf8(c.south));
    }
}

TEST(AstronomyYears, From1800To2200) {
    for (const auto& [year, served] :
         {std::pair{1799, false}, std::pair{1800, true}, std::pair{2026, true},
          std::pair{2200, true}, std::pair{2201, false}, std::pair{100, false},
          std::pair{9999, false}})
        EXPECT_EQ(AstronomyServesYear(year), served) << year;
    EXPECT_EQ(AstronomyYearMessage(9999),
              QStringLiteral("Astronomische Daten gibt es nur für die Jahre 1800 bis 2200, nicht "
                             "für 9999."));
    EXPECT_EQ(AstronomyYearMessage(100),
              QStringLiteral("Astronomische Daten gibt es nur für die Jahre 1800 bis 2200, nicht "
                             "für 0100."));
}

TEST(DeltaT, ObservedThenTheEspenakMeeusModel) {
    auto deltaT = [](double year) {
        return ephemeris::DeltaTSeconds(2451545.0 + (year - 2000.0) * 365.25);
    };
    // Observed values, and the model's growth ahead (about 200 s in 2099, 440 s in 2200).
    EXPECT_NEAR(deltaT(2000), 63.8, 0.5);
    EXPECT_NEAR(deltaT(2025), 69.2, 0.5);
    EXPECT_NEAR(deltaT(2099), 200.4, 1.0);
    EXPECT_NEAR(deltaT(2150), 328.5, 1.0);
    EXPECT_NEAR(deltaT(2200), 442.1, 1.0);
    EXPECT_NEAR(deltaT(1800), 13.7, 2.0);
    // No jump where one source hands over to the next: a step shows in every event of a year.
    double worst = 0;
    for (double year = 1800; year < 2200; year += 0.05)
        worst = std::max(worst, std::fabs(deltaT(year + 0.05) - deltaT(year)));
    EXPECT_LT(worst, 0.5);
}
