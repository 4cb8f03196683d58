/*
 * Writes small data files and checks the tables that ReadAppointments, ReadBirthdays and
 * ReadSpecialDays fill from them. A test puts its lines into the fixture's data directory, calls a
 * reader with the bare file name and then looks at the table inside the shared ProgramState. Table
 * entries count from 1, and count is the index of the last one. Reading again fills the same
 * table, so a reference taken earlier then shows the new entries.
 */
#include "files/readers.h"

#include "support/testdata.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

namespace {

// Appointment dates written with xx take their year from this day: "03.01.xx7d" starts at
// 03.01.1999. The start stays in January although the day is in August, so a repeat also gives
// occurrences that are already past.
const QDate In1999(1999, 8, 9);

class ReadersTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;

    void SetUp() override { Prepare(state, dir, In1999); }

    // The result refers to the table in state, not to a copy, so a second call changes what an
    // earlier result shows. RepeatYears has to be set before the read, because the number of
    // occurrences is worked out while reading.
    const AppointmentTableType& appointments(const QStringList& lines, double repeatYears = 1) {
        dir.write(QStringLiteral("CALENDAR.TXT"), lines);
        state.settings.RepeatYears = repeatYears;
        ReadAppointments(QStringLiteral("CALENDAR.TXT"), state);
        return state.tables.AppointmentTable;
    }
};

} // namespace

TEST_F(ReadersTest, AppointmentFieldsAsTheExamplesShow) {
    const auto& table = appointments(
        {"24.12.1999;20.12.1999;18:00;Bescherung;Kirche", "24/12/1999;;18:00;Bescherung"});
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table[1].Date, QStringLiteral("24.12.1999"));
    EXPECT_EQ(table[1].RemindFrom, QStringLiteral("20.12.1999"));
    EXPECT_EQ(table[1].Time, QStringLiteral("18:00"));
    // The text is made of the fields from the third on, joined by ". ", so the time stands both
    // here and in Time.
    EXPECT_EQ(table[1].Text, QStringLiteral("18:00. Bescherung. Kirche"));
    EXPECT_EQ(table[2].Date, QStringLiteral("24.12.1999"));
    // An empty second field takes the entry's own date. The slashes of the first field have become
    // dots by then.
    EXPECT_EQ(table[2].RemindFrom, QStringLiteral("24.12.1999"));
    EXPECT_EQ(table[2].Text, QStringLiteral("18:00. Bescherung"));
}

TEST_F(ReadersTest, LineBeginningWithLettersGetsNoTimeButItsText) {
    const auto& table = appointments({"mo.12.1999;;18:00;Text"});
    EXPECT_EQ(table[1].Time, QString());
    EXPECT_EQ(table[1].Text, QStringLiteral("18:00. Text"));
}

TEST_F(ReadersTest, CommentsBlankAndUnreadableLinesTakeAnIndexAndStayEmpty) {
    const auto& table = appointments(
        {"[Termine]", "", "01.01.1999;;10:00;A", "kein Trenner", "; Kommentar", "02.01.1999;;;B"});
    // Without repeats an entry's index equals its line number: six lines give six indexes, three
    // of them without content.
    ASSERT_EQ(table.count, 6);
    EXPECT_EQ(table[1].Date, QString());
    EXPECT_EQ(table[2].Date, QString());
    EXPECT_EQ(table[3].Text, QStringLiteral("10:00. A"));
    EXPECT_EQ(table[4].Date, QString());
    EXPECT_EQ(table[4].Text, QString());
    EXPECT_EQ(table[6].Text, QStringLiteral(". B")); // the empty time field stays in the text
}

TEST_F(ReadersTest, WeeklyRepeatFillsOneYear) {
    const auto& table = appointments({"03.01.xx7d;01.01.xx;19:00;Chor", "05.05.1999;;;Danach"});
    // 365 days hold 52 whole weeks, so with the start there are 53 occurrences: 03.01.1999 plus 52
    // * 7 = 364 days is 02.01.2000. The line after the repeat follows at index 54.
    ASSERT_EQ(table.count, 54);
    EXPECT_EQ(table[1].Date, QStringLiteral("03.01.1999"));
    EXPECT_EQ(table[2].Date, QStringLiteral("10.01.1999"));
    EXPECT_EQ(table[53].Date, QStringLiteral("02.01.2000"));
    for (int i = 1; i <= 53; ++i) {
        // The reminder date is not moved along with the occurrences; it stays at the one date the
        // line gives.
        EXPECT_EQ(table[i].RemindFrom, QStringLiteral("01.01.1999"));
        EXPECT_EQ(table[i].Text, QStringLiteral("19:00. Chor"));
        EXPECT_EQ(table[i].Time, QStringLiteral("19:00"));
    }
    EXPECT_EQ(table[54].Text, QStringLiteral(". Danach"));
}

// Every entry knows its file line, so that an export can tell which entries one line gave.
TEST_F(ReadersTest, EntriesKeepTheirFileLineAndItsNumber) {
    const QStringList lines{"[Termine]", "03.01.xx7d;;19:00;Chor;Saal", "05.05.1999;;;Danach",
                            "01.01.xx7d;;;Nie", "06.05.1999;;;Zuletzt"};
    const auto& table = appointments(lines);
    // The comment line takes index 1, the first repeat 2 to 54, "Danach" 55, the second repeat 56
    // to 108 and "Zuletzt" 109.
    ASSERT_EQ(table.count, 1 + 53 + 1 + 53 + 1);
    for (int i = 2; i <= 54; ++i) {
        EXPECT_EQ(table[i].SourceLine, 2) << i;
        EXPECT_EQ(table.FileLine(i), lines[1]) << i;
    }
    EXPECT_EQ(table[55].SourceLine, 3);
    EXPECT_EQ(table[56].SourceLine, 4);
    EXPECT_EQ(table[108].SourceLine, 4);
    EXPECT_EQ(table[109].SourceLine, 5);
    EXPECT_EQ(table.FileLine(109), lines[4]);
    EXPECT_EQ(table[1].SourceLine, 0); // a comment stores nothing

    // Without any occurrence the next line takes the repeat's index and still its own number.
    const auto& none = appointments(lines, -1);
    ASSERT_EQ(none.count, 3);
    EXPECT_EQ(none[2].SourceLine, 3);
    EXPECT_EQ(none[3].SourceLine, 5);
    EXPECT_EQ(none[3].Text, QStringLiteral(". Zuletzt"));
}

struct IntervalCase {
    // Becomes the end of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* date;
    double repeatYears;
    int occurrences;
    const char* second; // date of the second occurrence, "" when there is none
};

// ReadersTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RepeatIntervalTest : public ReadersTest,
                           public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(RepeatIntervalTest, Occurrences) {
    const IntervalCase& c = GetParam();
    const auto& table = appointments({QString::fromUtf8(c.date) + ";;;Text"}, c.repeatYears);
    EXPECT_EQ(table.count, c.occurrences);
    if (c.occurrences > 1 && *c.second) {
        EXPECT_EQ(table[2].Date, QString::fromUtf8(c.second));
    }
}

// The character before the d is the step in days: digits count as themselves, a to z go on from 10
// to 35, and an upper-case letter or a blank means a year. The expected counts fit 365 * years,
// rounded half to even, divided by the step, plus one for the start. Ten days give 36 + 1 = 37;
// half a year gives 182.5, rounded to 182, and 183 entries; one and a half give 547.5, rounded to
// 548, and 549. Horizons too large for an integer must end at the table's 2048 entries.
INSTANTIATE_TEST_SUITE_P(
    Intervals, RepeatIntervalTest,
    ::testing::Values(IntervalCase{"a_is_ten_days", "01.01.xxad", 1, 37, "11.01.1999"},
                      IntervalCase{"z_is_35_days", "01.01.xxzd", 1, 11, "05.02.1999"},
                      IntervalCase{"upper_case_is_a_year", "01.01.xxAd", 1, 2, "01.01.2000"},
                      IntervalCase{"blank_is_a_year", "01.01.xx d", 1, 2, "01.01.2000"},
                      IntervalCase{"zero_gives_one", "01.01.xx0d", 1, 1, ""},
                      IntervalCase{"short_date_gives_one", "01.01.d", 1, 1, ""},
                      IntervalCase{"half_year_rounds_to_even", "01.01.xx1d", 0.5, 183, ""},
                      IntervalCase{"year_and_a_half", "01.01.xx1d", 1.5, 549, ""},
                      IntervalCase{"zero_years_count_as_one", "01.01.xxad", 0, 37, "11.01.1999"},
                      IntervalCase{"huge_horizon_stops_at_capacity", "01.01.xx1d", 1e308, 2048,
                                   "02.01.1999"},
                      IntervalCase{"infinite_horizon_stops_at_capacity", "01.01.xx7d",
                                   std::numeric_limits<double>::infinity(), 2048, "08.01.1999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadersTest, NegativeHorizonDropsTheRepeatAndTheNextLineTakesItsIndex) {
    const auto& table = appointments({"01.01.1999;;;A", "03.01.xx7d;;;R", "04.01.1999;;;B"}, -1);
    EXPECT_EQ(table[1].Text, QStringLiteral(". A"));
    EXPECT_EQ(table[2].Text, QStringLiteral(". B"));
    EXPECT_EQ(table.count, 2);
}

// 1999 is not a leap year, so there is no day to count on from. The date is kept as text in a
// single entry instead of the line being dropped.
TEST_F(ReadersTest, RepeatFromAnImpossibleStartGivesOneUnreadableEntry) {
    const auto& table = appointments({"29.02.xx7d;;;R"});
    ASSERT_EQ(table.count, 1);
    EXPECT_EQ(table[1].Date, QStringLiteral("29.02.1999"));
}

TEST_F(ReadersTest, RepeatYearsZeroIsTurnedIntoOne) {
    appointments({"01.01.1999;;;A"}, 0);
    // The reader writes the 1 back into the settings, so code that runs after it sees the changed
    // value too.
    EXPECT_EQ(state.settings.RepeatYears, 1.0);
}

TEST_F(ReadersTest, CapacitiesDropTheRest) {
    QStringList lines;
    // 3000 lines are more than any of the three tables holds. Only the counts matter here, so the
    // same line can serve all three formats.
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("01.01.1999;;0000;F;Text");
    EXPECT_EQ(appointments(lines).count, 2048);
    dir.write(QStringLiteral("BIRTHDAY.TXT"), lines);
    ReadBirthdays(QStringLiteral("BIRTHDAY.TXT"), state);
    EXPECT_EQ(state.tables.BirthdayTable.count, 1024);
    dir.write(QStringLiteral("XTRADATE.TXT"), lines);
    ReadSpecialDays(QStringLiteral("XTRADATE.TXT"), state);
    EXPECT_EQ(state.tables.SpecialDayTable.count, 512);
}

TEST_F(ReadersTest, RepeatOccurrencesPastCapacityAreDropped) {
    QStringList lines;
    for (int i = 0; i < 2040; ++i)
        lines << QStringLiteral("01.01.1999;;;A");
    // 2040 entries leave eight places: the daily repeat fills 2041 to 2048, its later occurrences
    // are dropped, and Z finds no place.
    lines << QStringLiteral("01.01.xx1d;;;R") << QStringLiteral("02.02.1999;;;Z");
    const auto& table = appointments(lines);
    EXPECT_EQ(table.count, 2048);
    EXPECT_EQ(table[2048].Text, QStringLiteral(". R"));
}

TEST_F(ReadersTest, MissingFileOrDirectoryGivesAnEmptyTable) {
    appointments({"01.01.1999;;;A"});
    QDir(dir.path()).remove(QStringLiteral("CALENDAR.TXT"));
    ReadAppointments(QStringLiteral("CALENDAR.TXT"), state);
    EXPECT_EQ(state.tables.AppointmentTable.count, 0);
    // The first read filled this entry, so an empty text shows that a failed read clears the old
    // content and not just the count.
    EXPECT_EQ(state.tables.AppointmentTable[1].Text, QString());
    // A directory of that name exists but cannot be read as a file; it must give the same result
    // as a missing one.
    QDir(dir.path()).mkdir(QStringLiteral("BIRTHDAY.TXT"));
    ReadBirthdays(QStringLiteral("BIRTHDAY.TXT"), state);
    EXPECT_EQ(state.tables.BirthdayTable.count, 0);
}

TEST_F(ReadersTest, ReadingAgainLeavesNoTraceOfTheFormerEntries) {
    appointments({"01.01.1999;;;A", "02.01.1999;;;B", "03.01.1999;;;C"});
    // Set by hand, since a field that the new line does not fill would otherwise keep its old
    // value unnoticed.
    state.tables.AppointmentTable[1].ResolvedText = QStringLiteral("old");
    const auto& table = appointments({"09.09.1999;;;N"});
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table[1].ResolvedText, QString());
    // Index 2 lies past the new count but can still be read, and the former B must be gone from
    // it.
    EXPECT_EQ(table[2].Text, QString());
}

TEST_F(ReadersTest, BirthdayFields) {
    dir.write(QStringLiteral("BIRTHDAY.TXT"),
              {"24.12.xx;20.12.xx;1960;Hans Muster;", "xx.12.xx;;1960;Ohne Jahr"});
    ReadBirthdays(QStringLiteral("BIRTHDAY.TXT"), state);
    const auto& table = state.tables.BirthdayTable;
    EXPECT_EQ(table[1].Date, QStringLiteral("24.12.xx"));
    EXPECT_EQ(table[1].RemindFrom, QStringLiteral("20.12.xx"));
    EXPECT_EQ(table[1].BirthYear, QStringLiteral("1960"));
    // Each field after the year is added with a blank before it. The closing semicolon makes one
    // more, empty field, which leaves the blank at the end.
    EXPECT_EQ(table[1].Text, QStringLiteral(" Hans Muster "));
    EXPECT_EQ(table[2].BirthYear, QString()); // the line does not begin with a number
    EXPECT_EQ(table[2].Text, QStringLiteral(" Ohne Jahr"));
}

TEST_F(ReadersTest, SpecialDayFieldsAlsoForLinesBeginningWithLetters) {
    dir.write(QStringLiteral("XTRADATE.TXT"),
              {"ot.om.xx;ot.om.xx;-002;F;Karfreitag", "01.01.xx;;0000;F;Neujahr;Jahr", "x;;12"});
    ReadSpecialDays(QStringLiteral("XTRADATE.TXT"), state);
    const auto& table = state.tables.SpecialDayTable;
    // Unlike in appointments, a first field of letters is stored as it stands, and xx is not
    // replaced by a year.
    EXPECT_EQ(table[1].Date, QStringLiteral("ot.om.xx"));
    EXPECT_EQ(table[1].Offset, QStringLiteral("-002"));
    EXPECT_EQ(table[1].Kind, QStringLiteral("F"));
    EXPECT_EQ(table[1].Text, QStringLiteral(" Karfreitag"));
    EXPECT_EQ(table[2].RemindFrom, QStringLiteral("01.01.xx"));
    EXPECT_EQ(table[2].Text, QStringLiteral(" Neujahr Jahr"));
    // A line that ends early still gives the fields it has; the missing ones stay empty.
    EXPECT_EQ(table[3].Offset, QStringLiteral("12"));
    EXPECT_EQ(table[3].Kind, QString());
}

TEST_F(ReadersTest, Utf8FileKeepsItsUmlauts) {
    // Raw bytes fix the encoding of the file: c3 bc is ü in UTF-8 but would read as two characters
    // in Windows-1252.
    dir.writeBytes(QStringLiteral("XTRADATE.TXT"),
                   "01.05.xx;;0000;F;Tag der Arbeit f\xc3\xbcr alle\n");
    ReadSpecialDays(QStringLiteral("XTRADATE.TXT"), state);
    EXPECT_EQ(state.tables.SpecialDayTable[1].Text, QStringLiteral(" Tag der Arbeit für alle"));
}
