#include "views/alarms.h"

#include "support/testdata.h"

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

namespace {

// Sunday 10 January 2027.
const QDate Sunday(2027, 1, 10);

QDateTime At(QDate day, int hour, int minute, int second = 0) {
    return QDateTime(day, QTime(hour, minute, second));
}

class AlarmsTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;

    const CalendarModel& read(const QStringList& lines) {
        dir.write(QStringLiteral("CALENDAR.TXT"), lines);
        Prepare(state, dir, Sunday, QTime(12, 0));
        ReadStartupFiles(state);
        return state.model;
    }
};

QStringList Summaries(const std::vector<Alarm>& alarms) {
    QStringList summaries;
    for (const Alarm& alarm : alarms)
        summaries << alarm.moment.toString(QStringLiteral("dd.MM. HH:mm ")) + alarm.summary;
    return summaries;
}

struct AlarmCase {
    const char* name;
    QStringList lines;
    int lead;
    QDateTime after;
    QDateTime until;
    QStringList expected; // "dd.MM. HH:mm summary"
};
inline void PrintTo(const AlarmCase& c, std::ostream* out) {
    *out << c.name;
}

class AlarmTableTest : public AlarmsTest, public ::testing::WithParamInterface<AlarmCase> {};

} // namespace

TEST_P(AlarmTableTest, AlarmsBetweenTwoMoments) {
    const AlarmCase& c = GetParam();
    const CalendarModel& model = read(c.lines);
    EXPECT_EQ(Summaries(AlarmsBetween(model, c.lead, c.after, c.until)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, AlarmTableTest,
    ::testing::Values(AlarmCase{"a_quarter_before",
                                {"10.01.2027;;18:30;Yoga"},
                                15,
                                At(Sunday, 18, 0),
                                At(Sunday, 19, 0),
                                {"10.01. 18:15 18:30 Yoga"}},
                      AlarmCase{"the_moment_itself_belongs_to_the_span_that_ends_there",
                                {"10.01.2027;;18:30;Yoga"},
                                15,
                                At(Sunday, 18, 0),
                                At(Sunday, 18, 15),
                                {"10.01. 18:15 18:30 Yoga"}},
                      AlarmCase{"not_to_the_span_that_begins_there",
                                {"10.01.2027;;18:30;Yoga"},
                                15,
                                At(Sunday, 18, 15),
                                At(Sunday, 19, 0),
                                {}},
                      AlarmCase{"at_the_time_itself",
                                {"10.01.2027;;18:30;Yoga"},
                                0,
                                At(Sunday, 18, 0),
                                At(Sunday, 19, 0),
                                {"10.01. 18:30 18:30 Yoga"}},
                      AlarmCase{"no_time_no_alarm",
                                {"10.01.2027;;;M\u00fcll rausbringen", "10.01.2027;;25:99;Unsinn",
                                 "10.01.2027;;18:30;  "},
                                15,
                                At(Sunday, 0, 0),
                                At(Sunday.addDays(1), 0, 0),
                                {}},
                      AlarmCase{"across_midnight",
                                {"11.01.2027;;00:10;Nachtzug"},
                                15,
                                At(Sunday, 23, 0),
                                At(Sunday.addDays(1), 1, 0),
                                {"10.01. 23:55 00:10 Nachtzug"}},
                      AlarmCase{"yearly_monthly_and_repeats",
                                {"10.01.xx;;08:00;Jahrestag", "10.mm.mm;;09:00;Monatlich",
                                 "03.01.xx7d;;10:00;W\u00f6chentlich", "11.01.xx;;08:00;Morgen"},
                                30,
                                At(Sunday, 0, 0),
                                At(Sunday, 23, 59),
                                {"10.01. 07:30 08:00 Jahrestag", "10.01. 08:30 09:00 Monatlich",
                                 "10.01. 09:30 10:00 W\u00f6chentlich"}},
                      AlarmCase{"in_order_of_moment_then_file",
                                {"10.01.2027;;19:00;Sp\u00e4t", "10.01.2027;;18:30;Zweiter",
                                 "10.01.2027;;18:30;Erster"},
                                15,
                                At(Sunday, 0, 0),
                                At(Sunday, 23, 59),
                                {"10.01. 18:15 18:30 Zweiter", "10.01. 18:15 18:30 Erster",
                                 "10.01. 18:45 19:00 Sp\u00e4t"}},
                      AlarmCase{"a_text_with_separators",
                                {"10.01.2027;09.01.2027;18:30;Yoga;Halle 2"},
                                15,
                                At(Sunday, 0, 0),
                                At(Sunday, 23, 59),
                                {"10.01. 18:15 18:30 Yoga. Halle 2"}},
                      AlarmCase{"a_day_ahead",
                                {"11.01.2027;;18:30;Yoga"},
                                24 * 60,
                                At(Sunday, 0, 0),
                                At(Sunday, 23, 59),
                                {"10.01. 18:30 18:30 Yoga"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmsTest, NamesTheTimeTheDayAndKeepsAKeyPerDay) {
    const CalendarModel& model = read({"10.mm.mm;;18:30;Yoga"});
    const std::vector<Alarm> alarms =
        AlarmsBetween(model, 15, At(Sunday, 0, 0), At(Sunday.addDays(31), 23, 0));
    ASSERT_EQ(alarms.size(), 2u);
    EXPECT_EQ(alarms[0].summary, QStringLiteral("18:30 Yoga"));
    EXPECT_EQ(alarms[0].body, QStringLiteral("Termin am Sonntag, 10.01.2027 um 18:30"));
    EXPECT_EQ(alarms[0].due, At(Sunday, 18, 30));
    EXPECT_EQ(alarms[1].body, QStringLiteral("Termin am Mittwoch, 10.02.2027 um 18:30"));
    EXPECT_NE(alarms[0].key, alarms[1].key);
}

TEST_F(AlarmsTest, NextMomentLooksOnlyAhead) {
    const CalendarModel& model = read({"10.01.2027;;08:00;Fr\u00fch", "10.01.2027;;18:30;Yoga"});
    EXPECT_EQ(NextAlarmMoment(model, 15, At(Sunday, 7, 45), At(Sunday.addDays(2), 0, 0)),
              At(Sunday, 18, 15));
    EXPECT_EQ(NextAlarmMoment(model, 15, At(Sunday, 7, 44, 59), At(Sunday.addDays(2), 0, 0)),
              At(Sunday, 7, 45));
    EXPECT_EQ(NextAlarmMoment(model, 15, At(Sunday, 18, 15), At(Sunday.addDays(2), 0, 0)),
              std::nullopt);
}
