#include "files/entryreader.h"

#include "rules/calendarrules.h"
#include "support/testdata.h"

#include <QDir>

#include <gtest/gtest.h>

#include <limits>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

namespace {

const QDate In1999(1999, 8, 9);

// The entry whose line took table index `index`; none for a comment, a blank or an unreadable
// line, and for an index a repeat's occurrence took.
template <typename Entry> const Entry* At(const std::vector<Entry>& entries, int index) {
    for (const Entry& entry : entries)
        if (entry.place.index == index)
            return &entry;
    return nullptr;
}

QString Text(const Appointment* entry) {
    return entry ? entry->text : QStringLiteral("(none)");
}

class EntryReaderTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;

    void SetUp() override { Prepare(state, dir, In1999); }

    const CalendarModel& appointments(const QStringList& lines, double repeatYears = 1) {
        dir.write(QStringLiteral("CALENDAR.TXT"), lines);
        state.settings.RepeatYears = repeatYears;
        ReadBaseFiles(state);
        return state.model;
    }

    // The occurrences of the series the entry begins in the year of reading.
    static std::vector<Occurrence> Series(const Appointment& entry) {
        std::vector<Occurrence> found;
        OccurrencesIn(DatesOf(entry), QDate(1999, entry.date.month, entry.date.day),
                      QDate(2000, entry.date.month, entry.date.day).addDays(-1), found);
        return found;
    }
};

} // namespace

TEST_F(EntryReaderTest, AppointmentFieldsAsTheExamplesShow) {
    const CalendarModel& model = appointments(
        {"24.12.1999;20.12.1999;18:00;Bescherung;Kirche", "24/12/1999;;18:00;Bescherung"});
    ASSERT_EQ(model.appointmentCount, 2);
    const Appointment& first = model.appointments.at(0);
    EXPECT_EQ(first.date.kind, RuleKind::Fixed);
    EXPECT_EQ(first.date.date, QDate(1999, 12, 24));
    EXPECT_EQ(first.remindFrom.date, QDate(1999, 12, 20));
    EXPECT_EQ(first.time, QTime(18, 0));
    EXPECT_EQ(first.text, QStringLiteral("18:00. Bescherung. Kirche"));
    const Appointment& second = model.appointments.at(1);
    EXPECT_EQ(second.date.date, QDate(1999, 12, 24));       // "/" read as "."
    EXPECT_EQ(second.remindFrom.date, QDate(1999, 12, 24)); // blank: the date itself
    EXPECT_EQ(second.text, QStringLiteral("18:00. Bescherung"));
}

// Letters that name no weekday ("mo.12.1999" is a weekday form: every Monday of December 1999).
TEST_F(EntryReaderTest, LineBeginningWithLettersGetsNoTimeButItsText) {
    const CalendarModel& model = appointments({"ab.12.1999;;18:00;Text"});
    EXPECT_FALSE(model.appointments.at(0).time.isValid());
    EXPECT_EQ(model.appointments.at(0).text, QStringLiteral("18:00. Text"));
    EXPECT_EQ(model.appointments.at(0).date.kind, RuleKind::Unreadable);
}

TEST_F(EntryReaderTest, CommentsBlankAndUnreadableLinesTakeAnIndexAndStayEmpty) {
    const CalendarModel& model = appointments(
        {"[Termine]", "", "01.01.1999;;10:00;A", "kein Trenner", "; Kommentar", "02.01.1999;;;B"});
    ASSERT_EQ(model.appointmentCount, 6);
    EXPECT_EQ(At(model.appointments, 1), nullptr);
    EXPECT_EQ(At(model.appointments, 2), nullptr);
    EXPECT_EQ(Text(At(model.appointments, 3)), QStringLiteral("10:00. A"));
    EXPECT_EQ(At(model.appointments, 4), nullptr);
    EXPECT_EQ(Text(At(model.appointments, 6)), QStringLiteral("B")); // behind the empty time field
    EXPECT_EQ(At(model.appointments, 6)->place.fileLine, 6);
}

TEST_F(EntryReaderTest, WeeklyRepeatFillsOneYear) {
    const CalendarModel& model =
        appointments({"03.01.xx7d;01.01.xx;19:00;Chor", "05.05.1999;;;Danach"});
    ASSERT_EQ(model.appointmentCount, 54);
    const Appointment& chor = model.appointments.at(0);
    EXPECT_EQ(chor.occurrences, 53);
    const std::vector<Occurrence> series = Series(chor);
    ASSERT_EQ(series.size(), 53u);
    EXPECT_EQ(series[0].date, QDate(1999, 1, 3));
    EXPECT_EQ(series[1].date, QDate(1999, 1, 10));
    EXPECT_EQ(series[52].date, QDate(2000, 1, 2));
    for (const Occurrence& o : series) // each announced two days ahead, as the line's first
        EXPECT_EQ(o.remindFrom, o.date.addDays(-2));
    EXPECT_EQ(chor.time, QTime(19, 0));
    EXPECT_EQ(Text(At(model.appointments, 54)), QStringLiteral("Danach"));
}

TEST_F(EntryReaderTest, EntriesKeepTheirFileLineNumber) {
    const QStringList lines{"[Termine]", "03.01.xx7d;;19:00;Chor;Saal", "05.05.1999;;;Danach",
                            "01.01.xx7d;;;Nie", "06.05.1999;;;Zuletzt"};
    const CalendarModel& model = appointments(lines);
    ASSERT_EQ(model.appointmentCount, 1 + 53 + 1 + 53 + 1);
    EXPECT_EQ(At(model.appointments, 2)->place.fileLine, 2);
    EXPECT_EQ(At(model.appointments, 55)->place.fileLine, 3);
    EXPECT_EQ(At(model.appointments, 56)->place.fileLine, 4);
    EXPECT_EQ(At(model.appointments, 109)->place.fileLine, 5);

    // Without any occurrence the next line takes the repeat's index and still its own number.
    const CalendarModel& none = appointments(lines, -1);
    ASSERT_EQ(none.appointmentCount, 3);
    EXPECT_EQ(At(none.appointments, 2)->place.fileLine, 3);
    EXPECT_EQ(At(none.appointments, 3)->place.fileLine, 5);
    EXPECT_EQ(Text(At(none.appointments, 3)), QStringLiteral("Zuletzt"));
}

struct IntervalCase {
    const char* name;
    const char* date;
    double repeatYears;
    int occurrences;
    QDate second; // the second occurrence, invalid when there is none
};

class RepeatIntervalTest : public EntryReaderTest,
                           public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(RepeatIntervalTest, Occurrences) {
    const IntervalCase& c = GetParam();
    const CalendarModel& model =
        appointments({QString::fromUtf8(c.date) + ";;;Text"}, c.repeatYears);
    EXPECT_EQ(model.appointmentCount, c.occurrences);
    if (c.second.isValid()) {
        const std::vector<Occurrence> series = Series(model.appointments.at(0));
        ASSERT_GE(series.size(), 2u);
        EXPECT_EQ(series[1].date, c.second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, RepeatIntervalTest,
    ::testing::Values(
        IntervalCase{"a_is_ten_days", "01.01.xxad", 1, 37, QDate(1999, 1, 11)},
        IntervalCase{"z_is_35_days", "01.01.xxzd", 1, 11, QDate(1999, 2, 5)},
        IntervalCase{"upper_case_is_a_year", "01.01.xxAd", 1, 2, QDate()},
        IntervalCase{"blank_is_a_year", "01.01.xx d", 1, 2, QDate()},
        IntervalCase{"zero_gives_one", "01.01.xx0d", 1, 1, QDate()},
        IntervalCase{"short_date_gives_one", "01.01.d", 1, 1, QDate()},
        IntervalCase{"half_year_rounds_to_even", "01.01.xx1d", 0.5, 183, QDate(1999, 1, 2)},
        IntervalCase{"year_and_a_half", "01.01.xx1d", 1.5, 549, QDate(1999, 1, 2)},
        IntervalCase{"zero_years_count_as_one", "01.01.xxad", 0, 37, QDate(1999, 1, 11)},
        IntervalCase{"huge_horizon_stops_at_capacity", "01.01.xx1d", 1e308, 2048,
                     QDate(1999, 1, 2)},
        IntervalCase{"infinite_horizon_stops_at_capacity", "01.01.xx7d",
                     std::numeric_limits<double>::infinity(), 2048, QDate(1999, 1, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryReaderTest, NegativeHorizonDropsTheRepeatAndTheNextLineTakesItsIndex) {
    const CalendarModel& model =
        appointments({"01.01.1999;;;A", "03.01.xx7d;;;R", "04.01.1999;;;B"}, -1);
    EXPECT_EQ(Text(At(model.appointments, 1)), QStringLiteral("A"));
    EXPECT_EQ(Text(At(model.appointments, 2)), QStringLiteral("B"));
    EXPECT_EQ(model.appointmentCount, 2);
}

TEST_F(EntryReaderTest, RepeatFromADayTheYearLacksTakesOneIndex) {
    const CalendarModel& model = appointments({"29.02.xx7d;;;R", "01.03.1999;;;Danach"});
    ASSERT_EQ(model.appointmentCount, 2);
    EXPECT_TRUE(Series(model.appointments.at(0)).empty()); // no 29 February in 1999
}

TEST_F(EntryReaderTest, RepeatYearsZeroIsTurnedIntoOne) {
    appointments({"01.01.1999;;;A"}, 0);
    EXPECT_EQ(state.settings.RepeatYears, 1.0);
}

TEST_F(EntryReaderTest, CapacitiesDropTheRest) {
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("01.01.1999;;0000;F;Text");
    dir.write(QStringLiteral("BIRTHDAY.TXT"), lines);
    dir.write(QStringLiteral("XTRADATE.TXT"), lines);
    const CalendarModel& model = appointments(lines);
    EXPECT_EQ(model.appointmentCount, AppointmentCapacity);
    EXPECT_EQ(model.appointments.size(), std::size_t{AppointmentCapacity});
    EXPECT_EQ(model.birthdayCount, BirthdayCapacity);
    EXPECT_EQ(model.specialDayCount, SpecialDayCapacity);
}

TEST_F(EntryReaderTest, RepeatOccurrencesPastCapacityAreDropped) {
    QStringList lines;
    for (int i = 0; i < 2040; ++i)
        lines << QStringLiteral("01.01.1999;;;A");
    lines << QStringLiteral("01.01.xx1d;;;R") << QStringLiteral("02.02.1999;;;Z");
    const CalendarModel& model = appointments(lines);
    EXPECT_EQ(model.appointmentCount, AppointmentCapacity);
    EXPECT_EQ(model.appointments.back().text, QStringLiteral("R"));
    EXPECT_EQ(model.appointments.back().occurrences, 8); // indexes 2041 to 2048
}

TEST_F(EntryReaderTest, MissingFileOrDirectoryGivesNoEntries) {
    appointments({"01.01.1999;;;A"});
    QDir(dir.path()).remove(QStringLiteral("CALENDAR.TXT"));
    QDir(dir.path()).mkdir(QStringLiteral("BIRTHDAY.TXT"));
    ReadBaseFiles(state);
    EXPECT_EQ(state.model.appointmentCount, 0);
    EXPECT_TRUE(state.model.appointments.empty());
    EXPECT_EQ(state.model.birthdayCount, 0);
}

TEST_F(EntryReaderTest, ReadingAgainLeavesNoTraceOfTheFormerEntries) {
    appointments({"01.01.1999;;;A", "02.01.1999;;;B", "03.01.1999;;;C"});
    const CalendarModel& model = appointments({"09.09.1999;;;N"});
    EXPECT_EQ(model.appointmentCount, 1);
    ASSERT_EQ(model.appointments.size(), 1u);
    EXPECT_EQ(model.appointments[0].text, QStringLiteral("N"));
}

TEST_F(EntryReaderTest, BirthdayFields) {
    dir.write(QStringLiteral("BIRTHDAY.TXT"),
              {"24.12.xx;20.12.xx;1960;Hans Muster;", "xx.12.xx;;1960;Ohne Jahr"});
    ReadBaseFiles(state);
    const Birthday& hans = state.model.birthdays.at(0);
    EXPECT_EQ(hans.date.kind, RuleKind::Yearly);
    EXPECT_EQ(hans.date.day, 24);
    EXPECT_EQ(hans.remindFrom.day, 20);
    EXPECT_EQ(hans.birthYear, 1960);
    EXPECT_TRUE(hans.birthYearIsWhole);
    EXPECT_EQ(hans.text, QStringLiteral(" Hans Muster "));
    const Birthday& other = state.model.birthdays.at(1);
    EXPECT_FALSE(other.birthYear); // the line does not begin with a number
    EXPECT_EQ(other.text, QStringLiteral(" Ohne Jahr"));
}

TEST_F(EntryReaderTest, SpecialDayFieldsAlsoForLinesBeginningWithLetters) {
    dir.write(QStringLiteral("XTRADATE.TXT"),
              {"ot.om.xx;ot.om.xx;-002;F;Karfreitag", "01.01.xx;;0000;F;Neujahr;Jahr", "x;;12"});
    ReadBaseFiles(state);
    const SpecialDay& friday = state.model.specialDays.at(0);
    EXPECT_EQ(friday.date.kind, RuleKind::Easter);
    EXPECT_EQ(friday.remindFrom.kind, RuleKind::Unreadable); // Easter markers stay unresolved
    EXPECT_EQ(friday.offsetDays, -2);
    EXPECT_TRUE(friday.offsetIsNumber);
    EXPECT_EQ(friday.kind, SpecialDayKind::Holiday);
    EXPECT_EQ(friday.text, QStringLiteral(" Karfreitag"));
    EXPECT_EQ(state.model.specialDays.at(1).remindFrom.kind, RuleKind::Yearly);
    EXPECT_EQ(state.model.specialDays.at(1).text, QStringLiteral(" Neujahr Jahr"));
    EXPECT_EQ(state.model.specialDays.at(2).offsetDays, 12);
    EXPECT_EQ(state.model.specialDays.at(2).kind, SpecialDayKind::None);
}

TEST_F(EntryReaderTest, Utf8FileKeepsItsUmlauts) {
    dir.writeBytes(QStringLiteral("XTRADATE.TXT"),
                   "01.05.xx;;0000;F;Tag der Arbeit f\xc3\xbcr alle\n");
    ReadBaseFiles(state);
    EXPECT_EQ(state.model.specialDays.at(0).text, QStringLiteral(" Tag der Arbeit für alle"));
}

// The reader tells, per line, what it could not read as meant: the line, its field and the
// reason; a reading that is not asked to keeps none, and a good line gives none.
TEST(EntryReaderFindings, EachLineNamesItsFieldAndReason) {
    CalendarModel model;
    const QStringList lines{
        QStringLiteral("24.12.2026;;18:00;Bescherung"), QStringLiteral("; Kommentar"),
        QStringLiteral("31.02.2026;;25:99;Zwei Fehler"), QStringLiteral("kein Trenner"),
        QStringLiteral("03.01.xxZd;;19:00;Chor")};
    ReadAppointmentEntries(lines, ReadingContext{2026, 1.0, false, true, 12}, model);
    const FileFindings& findings = model.findingsOf(BaseFile::Appointments);
    EXPECT_EQ(findings.reading, FileReading::Read);
    struct Expected {
        std::int64_t fileLine;
        LineField field;
        const char* reasonBegins;
    };
    const Expected expected[] = {
        {3, LineField::Time, "die Uhrzeit \u201e25:99\u201c"},
        {3, LineField::Date, "das Datum \u201e31.02.2026\u201c ist kein"},
        {4, LineField::Separators, "speichert nichts: das erste"},
        {5, LineField::Date, "der Abstand \u201eZ\u201c der Wiederholung"},
    };
    ASSERT_EQ(findings.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(findings.lines[i].fileLine, expected[i].fileLine) << i;
        EXPECT_EQ(findings.lines[i].field, expected[i].field) << i;
        EXPECT_EQ(findings.lines[i].line, lines[static_cast<int>(expected[i].fileLine - 1)]) << i;
        EXPECT_TRUE(
            findings.lines[i].reason.startsWith(QString::fromUtf8(expected[i].reasonBegins)))
            << findings.lines[i].reason.toStdString();
    }
    ReadAppointmentEntries(lines, ReadingContext{2026, 1.0, false}, model);
    EXPECT_TRUE(model.findingsOf(BaseFile::Appointments).lines.empty());
    ReadBirthdayEntries(std::nullopt, ReadingContext{2026, 1.0, false, true, 12}, model);
    EXPECT_EQ(model.findingsOf(BaseFile::Birthdays).reading, FileReading::Missing);
}

// What the check passes is what the sheet shows: a special day without a finding names a day of
// the year of reading, one the reader cannot read has a finding.
TEST(EntryReaderFindings, ALineWithoutAFindingNamesADay) {
    const char* const lines[] = {"ot.om.xx;;+049;F;Pfingsten",   "OT.om.xx;;-002;F;Karfreitag",
                                 "01.om.xx;;0000;F;Gemischt",    "ot.04.xx;;0000;F;Gemischt",
                                 "24.12.xx;;0000;F;Heiligabend", "29.02.xx;;0000;D;Schalttag"};
    for (const char* line : lines) {
        CalendarModel model;
        ReadSpecialDayEntries(QStringList{QString::fromUtf8(line)},
                              ReadingContext{2027, 1.0, false, true, 1}, model);
        std::vector<Occurrence> days;
        OccurrencesIn(DatesOf(model.specialDays.at(0), OffsetReading::Sheet), QDate(2027, 1, 1),
                      QDate(2027, 12, 31), days);
        EXPECT_EQ(model.findingsOf(BaseFile::SpecialDays).lines.empty(), !days.empty()) << line;
    }
}
