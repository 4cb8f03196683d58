#include "astronomy/astronomy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

using namespace kalender;

namespace {

const Place Frankfurt{QStringLiteral("Frankfurt am Main"), 50.11, 8.68};
const Place London{QStringLiteral("London"), 51.5074, -0.1278};
const Place NewYork{QStringLiteral("New York"), 40.7128, -74.0060};
const Place CapeTown{QStringLiteral("Kapstadt"), -33.92, 18.42};
const Place Tromso{QStringLiteral("Tromsø"), 69.65, 18.96};

int MinutesOfDay(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

// Published almanac times (local clock, rounded to the minute) for the two solstices.
struct PublishedCase {
    const char* name;
    const Place* place;
    const char* zone;
    QDate date;
    QTime sunrise;
    QTime sunset;
};
// Failure messages name the case.
inline void PrintTo(const PublishedCase& c, std::ostream* out) {
    *out << c.name;
}

class PublishedSunTimes : public ::testing::TestWithParam<PublishedCase> {};

} // namespace

TEST_P(PublishedSunTimes, WithinOneMinute) {
    const PublishedCase& c = GetParam();
    ASSERT_TRUE(QTimeZone(c.zone).isValid()) << c.zone;
    const SunDay day = ComputeSunDay(c.date, *c.place, QTimeZone(c.zone));
    ASSERT_TRUE(day.sunrise && day.sunset);
    EXPECT_LE(std::abs(MinutesOfDay(*day.sunrise) - MinutesOfDay(c.sunrise)), 1)
        << day.sunrise->toString().toStdString();
    EXPECT_LE(std::abs(MinutesOfDay(*day.sunset) - MinutesOfDay(c.sunset)), 1)
        << day.sunset->toString().toStdString();
    EXPECT_EQ(day.dayLengthMinutes, day.sunrise->secsTo(*day.sunset) / 60);
}

INSTANTIATE_TEST_SUITE_P(
    Solstices, PublishedSunTimes,
    ::testing::Values(
        PublishedCase{"london_june", &London, "Europe/London", {2024, 6, 20}, {4, 43}, {21, 21}},
        PublishedCase{
            "london_december", &London, "Europe/London", {2024, 12, 21}, {8, 4}, {15, 53}},
        PublishedCase{
            "frankfurt_june", &Frankfurt, "Europe/Berlin", {2026, 6, 21}, {5, 15}, {21, 39}},
        PublishedCase{
            "frankfurt_december", &Frankfurt, "Europe/Berlin", {2026, 12, 21}, {8, 22}, {16, 25}},
        PublishedCase{
            "new_york_june", &NewYork, "America/New_York", {2026, 6, 21}, {5, 25}, {20, 31}},
        PublishedCase{
            "new_york_december", &NewYork, "America/New_York", {2026, 12, 21}, {7, 17}, {16, 32}},
        PublishedCase{"cape_town_december",
                      &CapeTown,
                      "Africa/Johannesburg",
                      {2026, 12, 21},
                      {5, 32},
                      {19, 57}},
        PublishedCase{
            "cape_town_june", &CapeTown, "Africa/Johannesburg", {2026, 6, 21}, {7, 51}, {17, 44}}),
    [](const auto& info) { return std::string(info.param.name); });

// Times of an independent ephemeris (PyEphem 4.1, the sun's geocentric centre 50' below the
// horizon), to the second, on days where a fault of half a minute would hide behind the published
// rounding: the March equinox north and south, the days after the changes of clocks, and the
// grazing days at the edge of the polar night, where the sun rises only briefly.
struct ReferenceCase {
    const char* name;
    const Place* place;
    const char* zone;
    QDate date;
    QTime sunrise; // exact
    QTime sunset;
};
// Failure messages name the case.
inline void PrintTo(const ReferenceCase& c, std::ostream* out) {
    *out << c.name;
}

class ReferenceSunTimes : public ::testing::TestWithParam<ReferenceCase> {};

// How far the shown minute lies from the exact time, in seconds: at most 30 when rounded right.
int SecondsOff(const QTime& shown, const QTime& exact) {
    return std::abs(shown.msecsSinceStartOfDay() - exact.msecsSinceStartOfDay()) / 1000;
}

TEST_P(ReferenceSunTimes, RoundedToTheNearestMinute) {
    const ReferenceCase& c = GetParam();
    ASSERT_TRUE(QTimeZone(c.zone).isValid()) << c.zone;
    const SunDay day = ComputeSunDay(c.date, *c.place, QTimeZone(c.zone));
    ASSERT_TRUE(day.sunrise && day.sunset);
    // 30 s of rounding and a few seconds between the two ephemerides.
    EXPECT_LE(SecondsOff(*day.sunrise, c.sunrise), 35) << day.sunrise->toString().toStdString();
    EXPECT_LE(SecondsOff(*day.sunset, c.sunset), 35) << day.sunset->toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Days, ReferenceSunTimes,
                         ::testing::Values(ReferenceCase{"frankfurt_equinox",
                                                         &Frankfurt,
                                                         "Europe/Berlin",
                                                         {2026, 3, 20},
                                                         {6, 28, 19},
                                                         {18, 38, 4}},
                                           ReferenceCase{"cape_town_equinox",
                                                         &CapeTown,
                                                         "Africa/Johannesburg",
                                                         {2026, 3, 20},
                                                         {6, 49, 23},
                                                         {18, 57, 36}},
                                           ReferenceCase{"frankfurt_summer_time_begins",
                                                         &Frankfurt,
                                                         "Europe/Berlin",
                                                         {2026, 3, 29},
                                                         {7, 8, 40},
                                                         {19, 52, 22}},
                                           ReferenceCase{"frankfurt_before_summer_time_ends",
                                                         &Frankfurt,
                                                         "Europe/Berlin",
                                                         {2026, 10, 24},
                                                         {8, 1, 46},
                                                         {18, 16, 26}},
                                           ReferenceCase{"tromso_last_sunrise",
                                                         &Tromso,
                                                         "Europe/Oslo",
                                                         {2026, 11, 27},
                                                         {11, 20, 44},
                                                         {11, 42, 1}},
                                           ReferenceCase{"tromso_first_sunrise",
                                                         &Tromso,
                                                         "Europe/Oslo",
                                                         {2027, 1, 15},
                                                         {11, 34, 55},
                                                         {12, 12, 44}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeSunDay, PolarNightAndMidnightSun) {
    const QTimeZone oslo("Europe/Oslo");
    const SunDay winter = ComputeSunDay(QDate(2026, 12, 21), Tromso, oslo);
    EXPECT_FALSE(winter.sunrise);
    EXPECT_FALSE(winter.sunset);
    EXPECT_EQ(winter.dayLengthMinutes, 0);
    EXPECT_EQ(DayLengthText(winter.dayLengthMinutes), QStringLiteral("0:00"));
    const SunDay summer = ComputeSunDay(QDate(2026, 6, 21), Tromso, oslo);
    EXPECT_FALSE(summer.sunrise);
    EXPECT_FALSE(summer.sunset);
    EXPECT_EQ(summer.dayLengthMinutes, 1440);
    EXPECT_EQ(DayLengthText(summer.dayLengthMinutes), QStringLiteral("24:00"));
    // In the south the seasons are the other way round.
    const Place southPole{QStringLiteral("Südpol"), -90, 0};
    EXPECT_EQ(ComputeSunDay(QDate(2026, 6, 21), southPole, QTimeZone::utc()).dayLengthMinutes, 0);
    EXPECT_EQ(ComputeSunDay(QDate(2026, 12, 21), southPole, QTimeZone::utc()).dayLengthMinutes,
              1440);
}

TEST(ComputeSunDay, EveryDayOfAYearInFrankfurt) {
    const QTimeZone berlin("Europe/Berlin");
    int shortest = 1440;
    int longest = 0;
    QDate shortestDay;
    QDate longestDay;
    for (QDate date(2026, 1, 1); date.year() == 2026; date = date.addDays(1)) {
        const SunDay day = ComputeSunDay(date, Frankfurt, berlin);
        ASSERT_TRUE(day.sunrise && day.sunset) << date.toString().toStdString();
        // Sunrise between 05:00 and 08:30, sunset between 16:00 and 21:45 in Frankfurt.
        EXPECT_GE(*day.sunrise, QTime(5, 0));
        EXPECT_LE(*day.sunrise, QTime(8, 30));
        EXPECT_GE(*day.sunset, QTime(16, 0));
        EXPECT_LE(*day.sunset, QTime(21, 45));
        EXPECT_EQ(day.dayLengthMinutes, day.sunrise->secsTo(*day.sunset) / 60);
        if (day.dayLengthMinutes < shortest) {
            shortest = day.dayLengthMinutes;
            shortestDay = date;
        }
        if (day.dayLengthMinutes > longest) {
            longest = day.dayLengthMinutes;
            longestDay = date;
        }
    }
    EXPECT_LE(std::abs(shortestDay.daysTo(QDate(2026, 12, 21))), 3);
    EXPECT_LE(std::abs(longestDay.daysTo(QDate(2026, 6, 21))), 3);
    EXPECT_EQ(DayLengthText(shortest), QStringLiteral("8:03"));
    EXPECT_EQ(DayLengthText(longest), QStringLiteral("16:24"));
}

TEST(ComputeSunDay, EveryDayOfAYearInTromso) {
    // Sunless days only around the winter solstice, sun all day only around the summer one, and
    // a day with a sunrise has either a sunset too or a sun that stays up past midnight.
    const QTimeZone oslo("Europe/Oslo");
    int polarNights = 0;
    int midnightSuns = 0;
    for (QDate date(2026, 1, 1); date.year() == 2026; date = date.addDays(1)) {
        const SunDay day = ComputeSunDay(date, Tromso, oslo);
        if (!day.sunrise && !day.sunset) {
            if (day.dayLengthMinutes == 0) {
                ++polarNights;
                EXPECT_TRUE(date.month() == 12 || date.month() == 11 || date.month() == 1);
            } else {
                ++midnightSuns;
                EXPECT_EQ(day.dayLengthMinutes, 1440);
                EXPECT_TRUE(date.month() >= 5 && date.month() <= 7);
            }
        } else {
            EXPECT_GT(day.dayLengthMinutes, 0);
            EXPECT_LT(day.dayLengthMinutes, 1440);
        }
    }
    // Without a sunrise from late November to mid-January; sun all day from May to late July.
    EXPECT_GT(polarNights, 40);
    EXPECT_LT(polarNights, 60);
    EXPECT_GT(midnightSuns, 55);
    EXPECT_LT(midnightSuns, 75);
}

TEST(ComputeSunDay, DaysWithTwoSunsetsCountTheMinutesUp) {
    // Late August in Longyearbyen the midnight sun ends: on the 25th the sun, up all the day
    // before, sets just after midnight (00:28 by the references), rises again at 01:33 and sets
    // once more at 23:56. It is up 28 minutes and 22:23, 22:51 in all, not the 22:23 between the
    // first rise and the last set. The first set grazes the horizon near the sun's lowest point,
    // where a second of arc is many seconds of time: here it comes half a minute later than in
    // the references, so the length may be a minute longer.
    const Place longyearbyen{QStringLiteral("Longyearbyen"), 78.22, 15.65};
    const QTimeZone zone("Arctic/Longyearbyen");
    ASSERT_TRUE(zone.isValid());
    const SunDay day = ComputeSunDay(QDate(2026, 8, 25), longyearbyen, zone);
    ASSERT_TRUE(day.sunrise && day.sunset);
    EXPECT_EQ(ClockText(day.sunrise), QStringLiteral("01:33"));
    EXPECT_EQ(ClockText(day.sunset), QStringLiteral("23:56"));
    EXPECT_GE(day.dayLengthMinutes, 22 * 60 + 51);
    EXPECT_LE(day.dayLengthMinutes, 22 * 60 + 52);
    // The days around it: sun all day, then an ordinary day of one rise and one set.
    EXPECT_EQ(ComputeSunDay(QDate(2026, 8, 24), longyearbyen, zone).dayLengthMinutes, 1440);
    const SunDay after = ComputeSunDay(QDate(2026, 8, 26), longyearbyen, zone);
    ASSERT_TRUE(after.sunrise && after.sunset);
    EXPECT_EQ(after.dayLengthMinutes, after.sunrise->secsTo(*after.sunset) / 60);
}

TEST(ComputeSunDay, TimesFollowTheZoneGiven) {
    // The same instant, read in two zones an hour apart in winter.
    const QDate date(2026, 12, 21);
    const SunDay berlin = ComputeSunDay(date, Frankfurt, QTimeZone("Europe/Berlin"));
    const SunDay utc = ComputeSunDay(date, Frankfurt, QTimeZone::utc());
    ASSERT_TRUE(berlin.sunrise && utc.sunrise && berlin.sunset && utc.sunset);
    EXPECT_EQ(utc.sunrise->secsTo(*berlin.sunrise), 3600);
    EXPECT_EQ(utc.sunset->secsTo(*berlin.sunset), 3600);
    // In summer Berlin is two hours ahead.
    const SunDay summer = ComputeSunDay(QDate(2026, 6, 21), Frankfurt, QTimeZone("Europe/Berlin"));
    const SunDay summerUtc = ComputeSunDay(QDate(2026, 6, 21), Frankfurt, QTimeZone::utc());
    EXPECT_EQ(summerUtc.sunrise->secsTo(*summer.sunrise), 7200);
}

TEST(ComputeSunDay, HoldsTogetherEverywhere) {
    // Every 15 degrees of latitude, pole to pole, at both sides of the date line and at Greenwich,
    // every fourth day of a year: the times and the length always agree with each other.
    const QTimeZone kiritimati("Pacific/Kiritimati"); // UTC+14
    const QTimeZone pagoPago("Pacific/Pago_Pago");    // UTC-11
    for (int latitude = -90; latitude <= 90; latitude += 15) {
        for (const auto& [longitude, zone] :
             {std::pair{-180.0, pagoPago}, std::pair{0.0, QTimeZone::utc()},
              std::pair{180.0, kiritimati}}) {
            const Place place{QStringLiteral("Gitter"), double(latitude), longitude};
            for (QDate date(2026, 1, 1); date.year() == 2026; date = date.addDays(4)) {
                const SunDay day = ComputeSunDay(date, place, zone);
                const std::string where = std::to_string(latitude) + " " +
                                          std::to_string(longitude) + " " +
                                          date.toString(Qt::ISODate).toStdString();
                ASSERT_GE(day.dayLengthMinutes, 0) << where;
                ASSERT_LE(day.dayLengthMinutes, 1440) << where;
                if (!day.sunrise && !day.sunset)
                    EXPECT_TRUE(day.dayLengthMinutes == 0 || day.dayLengthMinutes == 1440) << where;
                else if (day.sunrise && day.sunset && *day.sunrise < *day.sunset &&
                         std::abs(latitude) <= 60)
                    EXPECT_EQ(day.dayLengthMinutes, day.sunrise->secsTo(*day.sunset) / 60) << where;
                else if (day.sunrise && day.sunset && *day.sunrise < *day.sunset)
                    // Further out the sun may also be up around midnight, before a first set.
                    EXPECT_GE(day.dayLengthMinutes, day.sunrise->secsTo(*day.sunset) / 60) << where;
                else
                    EXPECT_TRUE(day.dayLengthMinutes > 0 && day.dayLengthMinutes < 1440) << where;
                // On the equator the day is twelve hours and some seven minutes all year (the
                // upper limb, and the refraction, rise before the centre).
                if (latitude == 0) {
                    EXPECT_NEAR(day.dayLengthMinutes, 12 * 60 + 7, 4) << where;
                }
            }
        }
    }
}

TEST(ComputeSunDay, DaysTheClocksSkip) {
    // Chile puts its clocks forward at midnight: 6 September 2026 begins at 01:00.
    const QTimeZone santiagoZone("America/Santiago");
    const Place santiago{QStringLiteral("Santiago"), -33.45, -70.67};
    const SunDay skippedMidnight = ComputeSunDay(QDate(2026, 9, 6), santiago, santiagoZone);
    ASSERT_TRUE(skippedMidnight.sunrise && skippedMidnight.sunset);
    const SunDay before = ComputeSunDay(QDate(2026, 9, 5), santiago, santiagoZone);
    ASSERT_TRUE(before.sunrise);
    EXPECT_NEAR(before.sunrise->secsTo(*skippedMidnight.sunrise), 3600, 120);
    // Samoa left out 30 December 2011 when it moved across the date line.
    const QTimeZone apia("Pacific/Apia");
    const Place samoa{QStringLiteral("Apia"), -13.83, -171.77};
    const SunDay missing = ComputeSunDay(QDate(2011, 12, 30), samoa, apia);
    EXPECT_FALSE(missing.sunrise);
    EXPECT_FALSE(missing.sunset);
    EXPECT_EQ(missing.dayLengthMinutes, 0);
    for (const QDate date : {QDate(2011, 12, 29), QDate(2011, 12, 31)}) {
        const SunDay day = ComputeSunDay(date, samoa, apia);
        ASSERT_TRUE(day.sunrise && day.sunset);
        EXPECT_NEAR(day.dayLengthMinutes, 13 * 60, 30);
    }
}

TEST(SunTexts, ClockAndDayLength) {
    EXPECT_EQ(ClockText(QTime(8, 3)), QStringLiteral("08:03"));
    EXPECT_EQ(ClockText(QTime(16, 25)), QStringLiteral("16:25"));
    EXPECT_EQ(ClockText(std::nullopt), QStringLiteral("--:--"));
    EXPECT_EQ(DayLengthText(482), QStringLiteral("8:02"));
    EXPECT_EQ(DayLengthText(0), QStringLiteral("0:00"));
    EXPECT_EQ(DayLengthText(1440), QStringLiteral("24:00"));
    EXPECT_EQ(DayLengthText(16 * 60 + 5), QStringLiteral("16:05"));
}
