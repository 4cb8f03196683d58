#include "files/entryreader.h"
// The printed lists as rows: what is listed, in which order, with which fields.

#include "astronomy/astronomy.h"
#include "astronomy/astronomylist.h"
#include "astronomy/printlistofkind.h"
#include "model/datetext.h"
#include "model/germannames.h"
#include "support/testdata.h"
#include "support/timezone.h"
#include "views/monthgrid.h"
#include "views/printlists.h"
#include "views/printoutput.h"
#include "views/reminders.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kalender;
using fixtures::DataDirectory;

namespace {

// A fixed day keeps the results independent of the clock. Many tests ask for another year, which
// shows that a list goes by its range and not by this day.
const QDate Today(2026, 3, 1);

// The rows of a list, in order over its sections, each joined as the text form joins it.
QStringList Rows(const PrintDocument& document) {
    QStringList rows;
    // Headings and page breaks are dropped here, so a test that cares about them has to look at
    // the sections.
    for (const PrintSection& section : document.sections)
        for (const QStringList& row : section.rows)
            rows << row.join(QStringLiteral("  "));
    return rows;
}

// Holds the data directory and the state read from it. A test calls read() once with its entries
// and then builds lists from state_.
class PrintListsTest : public ::testing::Test {
protected:
    // All four files are written, a list left out as an empty one. Writing has to come before
    // ReadStartupFiles, or the entries would not reach the model.
    void read(const QStringList& appointments, const QStringList& birthdays = {},
              const QStringList& specialDays = {}) {
        dir_.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1"});
        dir_.write(QStringLiteral("CALENDAR.TXT"), appointments);
        dir_.write(QStringLiteral("BIRTHDAY.TXT"), birthdays);
        dir_.write(QStringLiteral("XTRADATE.TXT"), specialDays);
        fixtures::Prepare(state_, dir_, Today);
        ReadStartupFiles(state_);
    }

    DataDirectory dir_;
    ProgramState state_;
};

} // namespace

TEST_F(PrintListsTest, AppointmentsByDateThenTimeThenTableOrder) {
    read({"10.03.2026;;14:00;Nachmittag", "10.03.2026;;;Ohne Uhrzeit", "10.03.2026;;09:00;Morgen",
          "10.03.2026;;25:99;Keine Tageszeit", "10.03.2026;;09:00;Auch morgens",
          "05.03.xx;;08:00;Jährlich", "10.mm.mm;;;Monatlich", "09.03.2026;;23:59;Am Vortag",
          "10.04.2026;;07:00;Im April"});
    EXPECT_EQ(
        Rows(BuildAppointmentList(state_.model, {2026, 3})),
        (QStringList{"Do  05.03.2026  08:00. Jährlich", "Mo  09.03.2026  23:59. Am Vortag",
                     // no time of day first, "25:99" among them, then by time
                     "Di  10.03.2026  Ohne Uhrzeit", "Di  10.03.2026  25:99. Keine Tageszeit",
                     "Di  10.03.2026  Monatlich", "Di  10.03.2026  09:00. Morgen",
                     "Di  10.03.2026  09:00. Auch morgens", "Di  10.03.2026  14:00. Nachmittag"}));
}

TEST_F(PrintListsTest, AppointmentsOfAYearResolveEveryMonth) {
    read({"31.mm.mm;;;Monatsletzter", "24.12.xx;;18:00;Bescherung", "15.06.2025;;;Vorjahr"});
    const QStringList rows = Rows(BuildAppointmentList(state_.model, {2027, 0}));
    // Seven months have a 31st; the yearly entry falls in the year of the list.
    EXPECT_EQ(rows.filter(QStringLiteral("Monatsletzter")).size(), 7);
    EXPECT_EQ(rows.first(), QStringLiteral("So  31.01.2027  Monatsletzter"));
    EXPECT_TRUE(rows.contains(QStringLiteral("Fr  24.12.2027  18:00. Bescherung")));
    EXPECT_EQ(rows.filter(QStringLiteral("Vorjahr")).size(), 0);
    EXPECT_EQ(BuildAppointmentList(state_.model, {2027, 0}).heading,
              QStringList{"Terminliste 2027"});
}

TEST(AppointmentTimeOfDay, OnlyTimesOfDayCount) {
    // Goes through the reader, because the time is settled when the entry is read. The entry
    // itself is kept when its time is unreadable, so at(0) exists in every case here.
    const auto timeOf = [](const char* field) {
        CalendarModel model;
        ReadAppointmentEntries(QStringList{QStringLiteral("10.03.2026;;") +
                                           QString::fromLatin1(field) + QStringLiteral(";Text")},
                               ReadingContext{}, model);
        return model.appointments.at(0).time;
    };
    EXPECT_EQ(timeOf("09:30"), QTime(9, 30));
    EXPECT_EQ(timeOf("00:00"), QTime(0, 0));
    // Two digits, a colon and two digits are needed, within the hours and minutes of a day. "0930
    // " has the right length but no colon.
    for (const char* text : {"", "25:99", "9:30", "09.30", "12:60", "0930 "})
        EXPECT_FALSE(timeOf(text).isValid()) << text;
}

TEST(AgeInBrackets, WholeYearsNotAfterTheYear) {
    struct Case {
        const char* name;
        const char* birthYear;
        int year;
        const char* expected;
    };
    // The age is the list's year minus the birth year, without regard to day and month. A leading
    // blank does not spoil the number: " 960" is read as 960, and 2026 - 960 = 1066. "196." also
    // fills four characters but is no whole number, so nothing is shown.
    const Case cases[] = {
        {"many years", "1960", 2026, "(66 Jahre)"},
        {"one year, singular", "2025", 2026, "(1 Jahr)"},
        {"born that year", "2026", 2026, "(0 Jahre)"},
        {"negative age left out", "2027", 2026, ""},
        {"not a number", "19x0", 2026, ""},
        {"a fraction is no whole number", "196.", 2026, ""},
        {"empty", "", 2026, ""},
        {"a blank before", " 960", 2026, "(1066 Jahre)"},
    };
    for (const Case& c : cases) {
        CalendarModel model;
        // The birth year is passed as text through the reader, so that unreadable fields are
        // covered as well as plain differences of years.
        ReadBirthdayEntries(QStringList{QStringLiteral("01.01.xx;;") +
                                        QString::fromLatin1(c.birthYear) + QStringLiteral(";X")},
                            ReadingContext{}, model);
        EXPECT_EQ(AgeInBrackets(model.birthdays.at(0), c.year), QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST_F(PrintListsTest, BirthdaysByDateThenTableOrderWithTheAgeOfThatYear) {
    // A birthday on 29 February moves to the 28th in a common year. Names are trimmed, and a name
    // of blanks gives no row. A birth year that is unreadable or later than the list's year costs
    // only the brackets, not the row.
    read({}, {"24.12.xx;;1960;  Hans Muster  ", "03.01.xx;;2026;Neugeboren",
              "24.12.xx;;19x0;Anna Ohnejahr", "29.02.xx;;2000;Schaltkind",
              "03.01.xx;;2025;Einjährig", "15.07.xx;;2030;Zukunft", "10.10.xx;;1970;   "});
    const PrintDocument year = BuildBirthdayList(state_.model, {2027, 0});
    EXPECT_EQ(year.heading, QStringList{"Geburtstagsliste 2027"});
    EXPECT_EQ(
        Rows(year),
        (QStringList{"So  03.01.2027  Neugeboren (1 Jahr)", "So  03.01.2027  Einjährig (2 Jahre)",
                     "So  28.02.2027  Schaltkind (27 Jahre)", "Do  15.07.2027  Zukunft",
                     "Fr  24.12.2027  Hans Muster (67 Jahre)", "Fr  24.12.2027  Anna Ohnejahr"}));
    // 2028 is a leap year, so the same entry stays on the 29th, with 2028 - 2000 = 28 years.
    EXPECT_EQ(Rows(BuildBirthdayList(state_.model, {2028, 2})),
              QStringList{"Di  29.02.2028  Schaltkind (28 Jahre)"});
}

TEST(PrintListHeading, NamesTheListAndItsRange) {
    EXPECT_EQ(PrintListHeading(PrintListKind::Appointments, {2026, 0}), "Terminliste 2026");
    EXPECT_EQ(PrintListHeading(PrintListKind::Appointments, {2026, 12}),
              "Terminliste Dezember 2026");
    EXPECT_EQ(PrintListHeading(PrintListKind::Birthdays, {2026, 0}), "Geburtstagsliste 2026");
    EXPECT_EQ(PrintListHeading(PrintListKind::Astronomy, {2026, 3}),
              QStringLiteral("Astronomische Daten März 2026"));
}

TEST(FormatPrintText, HeadingEmptyLineRowsWithTwoBlanks) {
    // The first section has no heading of its own, so a single empty line parts the document's
    // heading from the rows. Rows may differ in their number of cells.
    const PrintDocument document{{"Liste 2026", "Ort"},
                                 {{QString(), {{"Do", "24.12.2026", "Text"}, {"Fr", "x"}}}}};
    EXPECT_EQ(FormatPrintText(document),
              QStringLiteral("Liste 2026\nOrt\n\nDo  24.12.2026  Text\nFr  x\n"));
    // A section without rows still prints its heading, with an empty line before it.
    const PrintDocument sections{{"Termineinträge"}, {{"Eins", {{"a"}}}, {"Zwei", {}}}};
    EXPECT_EQ(FormatPrintText(sections), QStringLiteral("Termineinträge\n\nEins\na\n\nZwei\n"));
}

TEST(AstronomyList, OneRowPerDayWithTheSummerTimeChanges) {
    const QTimeZone berlin("Europe/Berlin");
    // Latitude comes before longitude, in degrees, with north and east positive.
    const Place frankfurt{QStringLiteral("Frankfurt am Main"), 50.11, 8.68};
    const PrintDocument march = BuildAstronomyList({2026, 3}, {frankfurt, berlin});
    EXPECT_EQ(march.heading, (QStringList{QStringLiteral("Astronomische Daten März 2026"),
                                          QStringLiteral("Frankfurt am Main, 50.11° N, 8.68° O, "
                                                         "Zeitzone Europe/Berlin")}));
    const QStringList rows = Rows(march);
    // Stops here on a wrong count, since the rows are read by index below. Row 0 is the first of
    // the month, so rows[28] is 29 March.
    ASSERT_EQ(rows.size(), 31);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("So  01.03.2026  07:")));
    EXPECT_TRUE(rows[28].startsWith(QStringLiteral("So  29.03.2026  07:")));
    EXPECT_TRUE(rows[28].endsWith(QStringLiteral("  Beginn der Sommerzeit 02:00")))
        << rows[28].toStdString();
    // The clocks go forward: sunrise an hour later by the clock than the day before.
    EXPECT_TRUE(rows[27].startsWith(QStringLiteral("Sa  28.03.2026  06:")))
        << rows[27].toStdString();
    // Row 19 is 20 March, the day on which spring begins in 2026 by Berlin time.
    EXPECT_TRUE(rows[19].contains(QStringLiteral("Frühlingsanfang"))) << rows[19].toStdString();

    const QStringList october = Rows(BuildAstronomyList({2026, 10}, {frankfurt, berlin}));
    ASSERT_EQ(october.size(), 31);
    EXPECT_TRUE(october[24].startsWith(QStringLiteral("So  25.10.2026")));
    EXPECT_TRUE(october[24].contains(QStringLiteral("Ende der Sommerzeit 03:00")))
        << october[24].toStdString();

    // Every phase lies on a row of its day, in time order after the day length.
    const QStringList year = Rows(BuildAstronomyList({2026, 0}, {frankfurt, berlin}));
    // One row for each day of 2026, which is no leap year.
    ASSERT_EQ(year.size(), 365);
    EXPECT_EQ(year.filter(QStringLiteral("Vollmond")).size(), 13); // 2026 has a blue moon
    EXPECT_EQ(year.filter(QStringLiteral("Neumond")).size(), 12);
    // The word occurs both in the beginning and in the end of summer time, hence two rows.
    EXPECT_EQ(year.filter(QStringLiteral("Sommerzeit")).size(), 2);
}

TEST(AstronomyList, FarNorthPolarNightAndMidnightSun) {
    const QTimeZone oslo("Europe/Oslo");
    // North of the Arctic Circle, the sun stays below the horizon around 21 December and above it
    // around 21 June. Neither day has a rising or setting, so the two look alike but for the day
    // length, 0:00 against 24:00.
    const Place tromso{QStringLiteral("Tromsø"), 69.65, 18.96};
    const QStringList december = Rows(BuildAstronomyList({2026, 12}, {tromso, oslo}));
    EXPECT_TRUE(december[20].startsWith(QStringLiteral("Mo  21.12.2026  --:--  --:--  0:00")))
        << december[20].toStdString();
    const QStringList june = Rows(BuildAstronomyList({2026, 6}, {tromso, oslo}));
    EXPECT_TRUE(june[20].startsWith(QStringLiteral("So  21.06.2026  --:--  --:--  24:00")))
        << june[20].toStdString();
}

// The place line of SETTING.TXT and the process's zone, as the heading and standard error tell
// them.
struct SiteCase {
    const char* name;
    const char* zone; // TZ
    // Name, latitude and longitude, parted by semicolons; written as the third line of the file.
    const char* placeLine;
    QStringList heading; // the lines under the list's name
    int warnings;        // lines for standard error
};
// Failure messages name the case.
inline void PrintTo(const SiteCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the parameter through WithParamInterface because PrintListsTest already derives from
// ::testing::Test. TestWithParam would bring in that base a second time.
class AstronomySiteTest : public PrintListsTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(AstronomySiteTest, HeadingNamesThePlaceAndTheZone) {
    const SiteCase& c = GetParam();
    // Set before the files are read and the list is built, and kept as a named object to the end
    // of the test, so that list, heading and warnings are worked out under the same zone.
    const kalender::testing::ScopedTimeZone zone(c.zone);
    // Replaces nothing else: this test does not call read(), so it has to write the settings,
    // prepare the state and read the files itself, in this order.
    dir_.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1", c.placeLine});
    fixtures::Prepare(state_, dir_, Today);
    ReadStartupFiles(state_);
    const PrintDocument list = BuildPrintList(state_, PrintListKind::Astronomy, {2026, 2});
    // The first line is the list's name, which the cases leave out.
    EXPECT_EQ(list.heading.mid(1), c.heading);
    // The site is worked out from the state once more, so the warnings are checked apart from the
    // list.
    EXPECT_EQ(AstronomySiteWarnings(AstronomySiteOf(state_)).size(), c.warnings);
    // Whatever the zone, every day has its times and the month its phases.
    const QStringList rows = Rows(list);
    ASSERT_EQ(rows.size(), 28);
    // Dashes stand for a missing rising or setting. None of the places used here lies far enough
    // north or south to have such a day.
    EXPECT_TRUE(rows.filter(QStringLiteral("--:--")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows.filter(QStringLiteral("Vollmond")).size(), 1);
}

// An unknown zone falls back to UTC and an unreadable place to Frankfurt am Main. Each fallback
// adds one warning, so both together give two. In the heading the zone is explained within the
// place line, while the place gets a line of its own. A decimal comma is accepted, but a letter
// after the number makes the place unreadable. The names become part of the test names and must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Places, AstronomySiteTest,
    ::testing::Values(
        SiteCase{"hamburg_in_berlin_time",
                 "Europe/Berlin",
                 "Hamburg;53.55;9.99",
                 {QStringLiteral("Hamburg, 53.55° N, 9.99° O, Zeitzone Europe/Berlin")},
                 0},
        SiteCase{"unknown_zone_gives_utc",
                 "Europe/Frankfurt",
                 "Hamburg;53.55;9.99",
                 {QStringLiteral(
                     "Hamburg, 53.55° N, 9.99° O, Zeitzone UTC (Europe/Frankfurt unbekannt)")},
                 1},
        SiteCase{"decimal_comma",
                 "Europe/Berlin",
                 "Frankfurt;50,11;8,68",
                 {QStringLiteral("Frankfurt, 50.11° N, 8.68° O, Zeitzone Europe/Berlin")},
                 0},
        SiteCase{"unreadable_place_line",
                 "Europe/Berlin",
                 "Frankfurt;50.11 N;8.68 O",
                 {QStringLiteral("Frankfurt am Main, 50.11° N, 8.68° O, Zeitzone Europe/Berlin"),
                  QStringLiteral("Zeile 3 von SETTING.TXT ist kein lesbarer Ort; genommen wurde "
                                 "Frankfurt am Main")},
                 1},
        SiteCase{
            "unreadable_place_and_unknown_zone",
            "Mars/Olympus",
            "Olympus Mons",
            {QStringLiteral(
                 "Frankfurt am Main, 50.11° N, 8.68° O, Zeitzone UTC (Mars/Olympus unbekannt)"),
             QStringLiteral("Zeile 3 von SETTING.TXT ist kein lesbarer Ort; genommen wurde "
                            "Frankfurt am Main")},
            2},
        SiteCase{"sydney",
                 "Australia/Sydney",
                 "Sydney;-33.87;151.21",
                 {QStringLiteral("Sydney, 33.87° S, 151.21° O, Zeitzone Australia/Sydney")},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AstronomyList, SeasonsAsTheyBeginInTheSouth) {
    // The published instants of 2026 (UTC 20.03. 14:46, 21.06. 08:24, 23.09. 00:05, 21.12. 20:50)
    // in Sydney's time, named by Sydney's seasons.
    const Place sydney{QStringLiteral("Sydney"), -33.87, 151.21};
    const QStringList year =
        Rows(BuildAstronomyList({2026, 0}, {sydney, QTimeZone("Australia/Sydney")}));
    QStringList seasons;
    // A row starts with two letters for the weekday and two blanks, so the date is the ten
    // characters from position 4.
    for (const QString& row : year)
        for (const char* name : {"Frühlingsanfang", "Sommeranfang", "Herbstanfang", "Winteranfang"})
            if (row.contains(QString::fromUtf8(name)))
                seasons << row.mid(4, 10) + u' ' + QString::fromUtf8(name);
    EXPECT_EQ(seasons, (QStringList{QStringLiteral("21.03.2026 Herbstanfang"),
                                    QStringLiteral("21.06.2026 Winteranfang"),
                                    QStringLiteral("23.09.2026 Frühlingsanfang"),
                                    QStringLiteral("22.12.2026 Sommeranfang")}));
    // In March Sydney is eleven hours ahead of UTC: 14:46 on the 20th becomes 01:46 on the 21st.
    // The last digit is left open, which allows for a small difference in the minutes.
    EXPECT_EQ(year.filter(QStringLiteral("Herbstanfang 01:4")).size(), 1);
}

TEST(AstronomyList, OnlyForTheYearsTheDataServe) {
    struct YearCase {
        PrintListKind kind;
        PrintRange range;
        bool printable;
    };
    // Both ends of the range, 1800 and 2200, belong to it. The limit holds for the astronomy list,
    // so appointments in 9999 and birthdays in the year 100 stay printable.
    for (const YearCase& c : {YearCase{PrintListKind::Astronomy, {1799, 12}, false},
                              YearCase{PrintListKind::Astronomy, {1800, 1}, true},
                              YearCase{PrintListKind::Astronomy, {2200, 0}, true},
                              YearCase{PrintListKind::Astronomy, {2201, 0}, false},
                              YearCase{PrintListKind::Astronomy, {9999, 0}, false},
                              YearCase{PrintListKind::Appointments, {9999, 0}, true},
                              YearCase{PrintListKind::Birthdays, {100, 1}, true}}) {
        const QString problem = PrintListProblem(c.kind, c.range);
        EXPECT_EQ(problem.isEmpty(), c.printable) << c.range.year;
        if (!c.printable) {
            EXPECT_TRUE(problem.contains(QStringLiteral("1800 bis 2200"))) << c.range.year;
        }
    }
    // The list itself gives no times for such a year, only the reason.
    const PrintDocument far = BuildAstronomyList({9999, 1}, {DefaultPlace(), QTimeZone::utc()});
    EXPECT_TRUE(far.sections.isEmpty());
    // The reason takes the last place in the heading, so that it is printed even though there are
    // no rows.
    EXPECT_EQ(far.heading.last(), AstronomyYearMessage(9999));
    // The first and the last day served have their times.
    const QStringList first =
        Rows(BuildAstronomyList({1800, 1}, {DefaultPlace(), QTimeZone::utc()}));
    const QStringList last =
        Rows(BuildAstronomyList({2200, 12}, {DefaultPlace(), QTimeZone::utc()}));
    ASSERT_EQ(first.size(), 31);
    ASSERT_EQ(last.size(), 31);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("Mi  01.01.1800  07:")))
        << first[0].toStdString();
    EXPECT_TRUE(last[30].startsWith(QStringLiteral("Mi  31.12.2200  07:")))
        << last[30].toStdString();
}

TEST(ReminderPrintout, ThreeListsUnderTheirHeadings) {
    // In the order appointments, birthdays, special days. The middle list is empty, and its
    // heading is printed all the same. The title at the top comes from BuildReminderPrintout, not
    // from the caller.
    const ReminderLists lists{{"Do,24.12.2026,18:00. Bescherung"}, {}, {"24.12.2026 Heiligabend"}};
    const PrintDocument document = BuildReminderPrintout(QStringLiteral("Gemeldete Termine"),
                                                         QStringLiteral("Alle Geburtstage"),
                                                         QStringLiteral("Feiertage"), lists);
    EXPECT_EQ(
        FormatPrintText(document),
        QStringLiteral("Termineinträge\n\nGemeldete Termine\nDo,24.12.2026,18:00. "
                       "Bescherung\n\nAlle Geburtstage\n\nFeiertage\n24.12.2026 Heiligabend\n"));
}

TEST_F(PrintListsTest, SpecialDaysByDateWithTheKindWrittenOut) {
    // The fields are date, first day of reminding, offset in days, kind and text. The offset is
    // added before the month is chosen: 30 November and one day is listed under 1 December, after
    // the entry that stands earlier in the table. For an unknown kind the row has three cells, not
    // an empty fourth, which would leave two blanks at its end.
    read({}, {},
         {"25.12.xx;;0000;F;1. Weihnachtstag", "24.12.xx;;0000;D;Heiligabend",
          "ot.om.xx;;-002;F;Karfreitag", "01.12.xx;;0000;A;Welt-Aids-Tag",
          "06.12.xx;;0000;B;Nikolaus", "25.12.xx;;0000;P;  Familienfest  ",
          "20.12.xx;;0000;X;Unbekannte Art", "21.12.xx;;0000;f;Kleine Art", "22.12.xx;;0000;F;   ",
          "30.11.xx;;+001;D;Versetzt", "31.12.2025;;0000;F;Vorjahr"});
    // The days are those of the list's year, whatever the year of today (2026). An
    // unknown kind (and a lower-case letter) is left out; a blank text lists nothing.
    EXPECT_EQ(Rows(BuildSpecialDayList(state_.model, {2027, 12})),
              (QStringList{"Mi  01.12.2027  Welt-Aids-Tag  Aktionstag",
                           "Mi  01.12.2027  Versetzt  Gedenktag",
                           "Mo  06.12.2027  Nikolaus  Brauchtum", "Mo  20.12.2027  Unbekannte Art",
                           "Di  21.12.2027  Kleine Art", "Fr  24.12.2027  Heiligabend  Gedenktag",
                           "Sa  25.12.2027  1. Weihnachtstag  Feiertag",
                           "Sa  25.12.2027  Familienfest  Privat"}));
    const PrintDocument year = BuildSpecialDayList(state_.model, {2027, 0});
    EXPECT_EQ(year.heading, QStringList{"Feiertagsliste 2027"});
    // Easter Sunday 2027 is 28 March.
    EXPECT_TRUE(Rows(year).contains(QStringLiteral("Fr  26.03.2027  Karfreitag  Feiertag")));
    // Easter Sunday 2026 is 5 April, and two days before it is 3 April. The model was read once
    // and serves several years, so building a list must not write resolved dates back into it.
    EXPECT_EQ(Rows(BuildSpecialDayList(state_.model, {2026, 4})),
              QStringList{"Fr  03.04.2026  Karfreitag  Feiertag"});
    // The entry with its year written out shows up when that year is asked for.
    EXPECT_EQ(Rows(BuildSpecialDayList(state_.model, {2025, 12})).filter("Vorjahr").size(), 1);
}

TEST_F(PrintListsTest, AYearIsListedByMonthOnPaperAndRunsOnAsText) {
    read({"05.03.xx;;08:00;Jährlich", "10.01.2026;;;Januar", "12.01.2026;;;Auch Januar"});
    const PrintDocument year = BuildAppointmentList(state_.model, {2026, 0});
    // A section for each month with entries, headed by its name on paper only.
    ASSERT_EQ(year.sections.size(), 2);
    EXPECT_EQ(year.sections[0].heading, QStringLiteral("Januar 2026"));
    EXPECT_EQ(year.sections[0].rows.size(), 2);
    EXPECT_EQ(year.sections[1].heading, QStringLiteral("März 2026"));
    for (const PrintSection& section : year.sections) {
        EXPECT_TRUE(section.headingOnPaperOnly);
        EXPECT_FALSE(section.newPage); // the lists of the files run on from month to month
    }
    EXPECT_EQ(FormatPrintText(year),
              QStringLiteral("Terminliste 2026\n\nSa  10.01.2026  Januar\n"
                             "Mo  12.01.2026  Auch Januar\nDo  05.03.2026  08:00. Jährlich\n"));
    // A month's list is one section without a heading; an empty list one without rows.
    const PrintDocument march = BuildAppointmentList(state_.model, {2026, 3});
    ASSERT_EQ(march.sections.size(), 1);
    EXPECT_TRUE(march.sections[0].heading.isEmpty());
    const PrintDocument empty = BuildAppointmentList(state_.model, {2027, 2});
    ASSERT_EQ(empty.sections.size(), 1);
    EXPECT_TRUE(empty.sections[0].rows.isEmpty());
}

TEST(AstronomyList, OnPaperAHeaderRowAndAMonthAPage) {
    const QTimeZone berlin("Europe/Berlin");
    const Place frankfurt{QStringLiteral("Frankfurt am Main"), 50.11, 8.68};
    const PrintDocument year = BuildAstronomyList({2026, 0}, {frankfurt, berlin});
    ASSERT_EQ(year.sections.size(), 12);
    const QStringList header{
        "Tag", "Datum", "Aufgang", "Untergang", QStringLiteral("Tageslänge"), "Ereignisse"};
    for (int m = 0; m < 12; ++m) {
        const PrintSection& month = year.sections[m];
        EXPECT_EQ(month.columnHeadings, header);
        EXPECT_EQ(month.rightAligned, QList<int>{4}); // the day length
        EXPECT_EQ(month.itemLists, QList<int>{5});    // the events wrap between events
        EXPECT_TRUE(month.newPage);
        EXPECT_EQ(month.rows.size(), QDate(2026, m + 1, 1).daysInMonth());
        EXPECT_EQ(month.rows.first().value(1), FormatDate(QDate(2026, m + 1, 1)));
    }
    // The text form has neither the header row nor the month headings.
    const QString text = FormatPrintText(year);
    EXPECT_EQ(text.count(u'\n'), 2 + 1 + 365);
    EXPECT_FALSE(text.contains(QStringLiteral("Aufgang")));
    EXPECT_FALSE(text.contains(QStringLiteral("Januar")));
    const PrintDocument march = BuildAstronomyList({2026, 3}, {frankfurt, berlin});
    ASSERT_EQ(march.sections.size(), 1);
    EXPECT_EQ(march.sections[0].columnHeadings, header);
}

TEST_F(PrintListsTest, MonthSheetAPageAMonthWithItsGridAndThreeLists) {
    read({"24.12.xx;;18:00;Bescherung"}, {"24.12.xx;;1960;Hans Muster"},
         {"25.12.xx;;0000;F;1. Weihnachtstag", "ot.om.xx;;-002;F;Karfreitag"});
    const PrintDocument year = BuildPrintList(state_, PrintListKind::MonthSheet, {2027, 0});
    EXPECT_EQ(year.heading, QStringList{"Monatsblatt 2027"});
    ASSERT_EQ(year.sections.size(), 12 * 4);
    for (int m = 0; m < 12; ++m) {
        const PrintSection& sheet = year.sections[4 * m];
        ASSERT_TRUE(sheet.grid);
        EXPECT_TRUE(sheet.newPage);
        EXPECT_EQ(sheet.grid->month, m + 1);
        EXPECT_EQ(sheet.heading, GermanMonthName(m + 1) + QStringLiteral(" 2027"));
        EXPECT_EQ(year.sections[4 * m + 1].heading, QStringLiteral("Feiertage, besondere Tage"));
        EXPECT_EQ(year.sections[4 * m + 2].heading, QStringLiteral("Geburtstage"));
        EXPECT_EQ(year.sections[4 * m + 3].heading, QStringLiteral("Termine"));
        for (int i = 1; i < 4; ++i)
            EXPECT_FALSE(year.sections[4 * m + i].newPage);
    }
    // The grid of the year asked for: Good Friday 2027 (26 March) is coloured, no day selected.
    const MonthGrid& march = *year.sections[8].grid;
    EXPECT_EQ(march.cells[static_cast<std::size_t>(march.firstDayCell + 25)].markLook.textColour,
              colours::DarkRed);
    for (const DayCell& cell : march.cells)
        EXPECT_FALSE(cell.markLook.isSelected());
    const PrintSection& decemberBirthdays = year.sections[4 * 11 + 2];
    EXPECT_EQ(decemberBirthdays.rows,
              (QList<QStringList>{{"Fr", "24.12.2027", "Hans Muster (67 Jahre)"}}));
    EXPECT_EQ(year.sections[4 * 11 + 3].rows,
              (QList<QStringList>{{"Fr", "24.12.2027", "18:00. Bescherung"}}));
    EXPECT_EQ(year.sections[4 * 11 + 1].rows,
              (QList<QStringList>{{"Sa", "25.12.2027", "1. Weihnachtstag", "Feiertag"}}));
    // A month: its page without a heading of its own.
    const PrintDocument december = BuildPrintList(state_, PrintListKind::MonthSheet, {2027, 12});
    EXPECT_EQ(december.heading, QStringList{"Monatsblatt Dezember 2027"});
    ASSERT_EQ(december.sections.size(), 4);
    EXPECT_TRUE(december.sections[0].heading.isEmpty());
}
