#include "check/basefilecheck.h"

#include "support/fifo.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::MakeFifo;
using kalender::fixtures::Prepare;
using kalender::fixtures::WithoutBlockingOn;

namespace {

// The markers xx and mm are filled from this day, so the cases depend on its year and month:
// 29.02.xx becomes 29.02.2026, which does not exist, and 31.mm is a valid date because December
// has 31 days. With a day in November the "Monatsende" case would be a finding.
const QDate In2026(2026, 12, 20);

// The report lines that name the given file, without the summary lines.
QStringList ProblemLines(const CheckResult& result, const QString& file) {
    // Problem lines go on with ", Zeile " after the file name and summary lines with a colon,
    // which tells them apart here. The order of the report is kept, so callers can index the
    // result.
    QStringList lines;
    for (const QString& line : result.report.split(u'\n'))
        if (line.startsWith(file + QStringLiteral(", Zeile ")))
            lines << line;
    return lines;
}

// SetUp runs anew for each test, so a file that one test overwrites or removes is back in its
// faultless form for the next. Whoever changes these contents must keep them free of findings, or
// the exact counts in the tests no longer hold.
class BaseFileCheckTest : public ::testing::Test {
protected:
    // Declared before the state, so the state is destroyed first, while the directory object still
    // exists.
    DataDirectory dir;
    ProgramState state;

    void SetUp() override {
        Prepare(state, dir, In2026);
        // The "1" is the number of years for repeats; the 53 weekly dates expected further down
        // rest on it.
        dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1"});
        dir.write(QStringLiteral("CALENDAR.TXT"), {"24.12.2026;;18:00;Bescherung"});
        dir.write(QStringLiteral("BIRTHDAY.TXT"), {"24.12.xx;20.12.xx;1960;Hans"});
        dir.write(QStringLiteral("XTRADATE.TXT"), {"01.01.xx;;0000;F;Neujahr"});
    }
};

// The test decodes line and reason as UTF-8, so they can hold umlauts and German quotation marks.
struct LineCase {
    const char* file;
    const char* line;
    const char* reason; // a part of the reason the report must give; nullptr: no finding
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time beside the one from the fixture.
class BaseFileCheckLineTest : public BaseFileCheckTest,
                              public ::testing::WithParamInterface<LineCase> {};

} // namespace

TEST_P(BaseFileCheckLineTest, ReportsTheLineWithItsReason) {
    const LineCase& c = GetParam();
    const QString file = QString::fromLatin1(c.file);
    // A good line first, so the problem line is line 3 behind a comment; the comment's "ü" in
    // Windows-1252 makes the file a Windows-1252 file.
    const QStringList good = {{file == u"CALENDAR.TXT"   ? "24.12.2026;;18:00;Bescherung"
                               : file == u"BIRTHDAY.TXT" ? "24.12.xx;20.12.xx;1960;Hans"
                                                         : "01.01.xx;;0000;F;Neujahr"}};
    dir.write(file, {good[0], QStringLiteral("; Kommentar f\u00fcr M\u00fcller"),
                     QString::fromUtf8(c.line)});
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, file);
    // Without a reason the count must be zero over all four files, so a complaint about the
    // comment line or another file fails the case too.
    if (c.reason == nullptr) {
        EXPECT_EQ(result.findings, 0) << result.report.toStdString();
        EXPECT_TRUE(lines.isEmpty());
        return;
    }
    // One bad line is one finding, even where the fault upsets the fields behind it, as a missing
    // first separator does.
    EXPECT_EQ(result.findings, 1) << result.report.toStdString();
    ASSERT_EQ(lines.size(), 1) << result.report.toStdString();
    // The first twenty characters are enough to recognise the line and leave the report free to
    // shorten the rest of the quote.
    EXPECT_TRUE(lines[0].startsWith(file + QStringLiteral(", Zeile 3: \u201e") +
                                    QString::fromUtf8(c.line).left(20)))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.reason))) << lines[0].toStdString();
    EXPECT_TRUE(result.report.contains(file + QStringLiteral(": 1 Zeile mit Problemen")));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BaseFileCheckLineTest,
    ::testing::Values(
        LineCase{"CALENDAR.TXT", "24.12.2026 Heiligabend;;18:00;Text", "erste \u201e;\u201c"},
        LineCase{"CALENDAR.TXT", "24.12.2026 18:00 Bescherung", "erste \u201e;\u201c"},
        LineCase{"CALENDAR.TXT", "24.12.2026;20.12.2026 18:00 Bescherung", "zweite \u201e;\u201c"},
        LineCase{"CALENDAR.TXT", "24.12.2026;                         x;Text", "zweite"},
        LineCase{"CALENDAR.TXT", "31.02.1999;;10:00;Kein Tag",
                 "das Datum \u201e31.02.1999\u201c ist kein g\u00fcltiges Datum"},
        LineCase{"CALENDAR.TXT", "00.00.0000;;;Null", "\u201e00.00.0000\u201c"},
        LineCase{"CALENDAR.TXT", "01.01.99999;;;Zu lang", "erste"},
        LineCase{"CALENDAR.TXT", " ;;10:00;Ohne Datum", "das Datum fehlt"},
        LineCase{"CALENDAR.TXT", "24.12.2026;32.11.2026;;Text", "Erinnern-ab-Datum \u201e32.11"},
        // Markers are resolved for the current year before the date is read.
        LineCase{"CALENDAR.TXT", "24.12.xx;20.mm;;Jedes Jahr", nullptr},
        // A monthly day that some months lack is named whatever the month of the check.
        LineCase{"CALENDAR.TXT", "31.mm;;;Monatsende",
                 "das Datum \u201e31.mm\u201c fehlt im Februar, April, Juni, September und "
                 "November; der letzte Tag jedes Monats ist L.mm.xx"},
        LineCase{"CALENDAR.TXT", "30.mm.mm;;;Miete", "\u201e30.mm.mm\u201c fehlt im Februar;"},
        LineCase{"CALENDAR.TXT", "29.mm.mm;;;Miete", "fehlt im Februar der Gemeinjahre"},
        LineCase{"CALENDAR.TXT", "28.mm.mm;;;Miete", nullptr},
        LineCase{"CALENDAR.TXT", "L.mm.xx;;;Monatsende", nullptr},
        // Weekday forms, and those that name no day.
        LineCase{"CALENDAR.TXT", "Mi.mm.xx;Mo.mm.xx;18:30;Yoga", nullptr},
        LineCase{"CALENDAR.TXT", "Mi>16.11.2027;;19:00;Gottesdienst", nullptr},
        LineCase{"XTRADATE.TXT", "So>27.11.xx;;0000;B;1. Advent", nullptr},
        LineCase{"XTRADATE.TXT", "LSo.03.xx;;+001;D;Montag danach", nullptr},
        LineCase{"XTRADATE.TXT", "2So.05;;0000;D;Muttertag", nullptr},
        LineCase{"XTRADATE.TXT", "9So.05.xx;;0000;D;Kein Tag",
                 "das Datum \u201e9So.05.xx\u201c nennt keinen Tag"},
        LineCase{"CALENDAR.TXT", "Mi>32.11.xx;;;Kein Tag", "\u201eMi>32.11.xx\u201c nennt keinen"},
        LineCase{"CALENDAR.TXT", "2So.13.xx;;;Kein Tag", "\u201e2So.13.xx\u201c nennt keinen"},
        LineCase{"CALENDAR.TXT", "24.12.xx;9So.mm.xx;;Kein Tag",
                 "das Erinnern-ab-Datum \u201e9So.mm.xx\u201c nennt keinen Tag"},
        LineCase{"XTRADATE.TXT", "Xy.05.xx;;0000;D;Kein Tag", "\u201eXy.05.2026\u201c ist kein"},
        LineCase{"CALENDAR.TXT", "29.02.xx;;;Schalttag", "\u201e29.02.2026\u201c"},
        LineCase{"CALENDAR.TXT", "03.01.xx7d;;19:00;Chor", nullptr},
        LineCase{"CALENDAR.TXT", "03.01.xxZd;;19:00;Chor", "Abstand \u201eZ\u201c"},
        LineCase{"CALENDAR.TXT", "03.01.xx d;;19:00;Chor", "keine Ziffer 0-9 oder a-z"},
        LineCase{"CALENDAR.TXT", "03.01.xx0d;;19:00;Chor", "Abstand 0"},
        LineCase{"CALENDAR.TXT", "03.01.d;;19:00;Chor", "9. Zeichen"},
        LineCase{"CALENDAR.TXT", "30.02.xx7d;;;Kein Anfang",
                 "das Anfangsdatum der Wiederholung \u201e30.02.2026\u201c"},
        LineCase{"BIRTHDAY.TXT", "31.04.xx;;1970;April", "\u201e31.04.2026\u201c"},
        // A birthday on 29 February is kept on the 28th in other years.
        LineCase{"BIRTHDAY.TXT", "29.02.xx;;1960;Schalttag", nullptr},
        LineCase{"BIRTHDAY.TXT", "Anna;;1970;x", "das Datum \u201eAnna\u201c"},
        LineCase{"XTRADATE.TXT", "ot.om.xx;ot.om.xx;-002;F;Karfreitag", nullptr},
        LineCase{"XTRADATE.TXT", "ot.om.xx;;+049;F;Pfingsten", nullptr},
        LineCase{"XTRADATE.TXT", "ot.om.xx;13.13.xx;+049;F;Pfingsten", "\u201e13.13.2026\u201c"},
        LineCase{"XTRADATE.TXT", "xx.05.xx;;0000;F;Kaputt", "\u201exx.05.2026\u201c"},
        LineCase{"XTRADATE.TXT", "01.05.xx;;abcd;F;Maifeiertag", "Versatz \u201eabcd\u201c"},
        // A five-character offset pushes the kind one place on.
        LineCase{"XTRADATE.TXT", "01.05.xx;;+9999;F;Weit", "die Art \u201e;\u201c"},
        LineCase{"XTRADATE.TXT", "01.05.xx 1. Mai;;0000;F;Mai", "erste"},
        // Times: only a field between the second and a third ";" is a time.
        LineCase{"CALENDAR.TXT", "24.12.2026;;25:99;Zu sp\u00e4t",
                 "die Uhrzeit \u201e25:99\u201c ist keine Uhrzeit"},
        LineCase{"CALENDAR.TXT", "24.12.2026;;9:30;Kurz", "Uhrzeit \u201e9:30\u201c"},
        LineCase{"CALENDAR.TXT", "24.12.2026;; 18:00;Verrutscht", "Uhrzeit \u201e 18:00\u201c"},
        LineCase{"CALENDAR.TXT", "24.12.2026;;23:59;Knapp", nullptr},
        LineCase{"CALENDAR.TXT", "24.12.2026;;;Ohne Uhrzeit", nullptr},
        LineCase{"CALENDAR.TXT", "24.12.2026;;Bescherung ohne Uhrzeit", nullptr},
        // Kinds of special days.
        LineCase{"XTRADATE.TXT", "01.05.xx;;0000;X;Maifeiertag",
                 "die Art \u201eX\u201c ist keiner der Buchstaben F, D, A, B, P"},
        LineCase{"XTRADATE.TXT", "01.05.xx;;0000;f;Maifeiertag", "die Art \u201ef\u201c"},
        LineCase{"XTRADATE.TXT", "01.05.xx;;0000", "die Art (F, D, A, B oder P) fehlt"},
        LineCase{"XTRADATE.TXT", "01.05.xx;;0000;P;Pers\u00f6nlich", nullptr},
        // Day and month with two digits each, or the markers the file allows.
        LineCase{"CALENDAR.TXT", "1.1.2027;;10:00;Neujahr",
                 "das Datum \u201e1.1.2027\u201c beginnt nicht mit zweistelligem Tag und Monat"},
        LineCase{"CALENDAR.TXT", "24.12.2026;1.12.2026;10:00;x", "Erinnern-ab-Datum \u201e1.12"},
        LineCase{"CALENDAR.TXT", "15.MM.mm;;08:00;Miete", nullptr},
        LineCase{"BIRTHDAY.TXT", "4.12.xx;;1960;Hans", "\u201e4.12.xx\u201c beginnt nicht"},
        LineCase{"XTRADATE.TXT", "OT.om.xx;;+049;F;Pfingsten", nullptr},
        // Only the whole Easter marker names a day: the sheet shows a mixed one never, and the
        // check, which prints what the reader found, names it.
        LineCase{"XTRADATE.TXT", "01.om.xx;;0000;F;Gemischt",
                 "das Datum \u201e01.om.2026\u201c ist kein g\u00fcltiges Datum"},
        LineCase{"XTRADATE.TXT", "ot.04.xx;;0000;F;Gemischt", "\u201eot.04.2026\u201c ist kein"},
        LineCase{"XTRADATE.TXT", "ot.om.2026;;0000;F;Gemischt", "\u201eot.om.2026\u201c ist kein"},
        // A line saved as UTF-8 in a Windows-1252 file.
        LineCase{"CALENDAR.TXT", "24.12.2026;;18:00;Gl\u00c3\u00bchwein",
                 "ist in UTF-8 geschrieben, die Datei wird aber als Windows-1252 gelesen, weil "
                 "Zeile 2 kein UTF-8 ist"},
        LineCase{"BIRTHDAY.TXT", "24.12.xx;;1960;J\u00c3\u00b6rg", "in UTF-8 geschrieben"},
        LineCase{"CALENDAR.TXT", "24.12.2026;;18:00;Gl\u00fchwein", nullptr},
        // A birth year the age cannot be counted from, and lines without a text.
        LineCase{"BIRTHDAY.TXT", "24.12.xx;;19x0;Anna",
                 "das Geburtsjahr \u201e19x0\u201c ist keine vierstellige Jahreszahl"},
        LineCase{"BIRTHDAY.TXT", "24.12.xx;;196;Anna", "Geburtsjahr \u201e196;\u201c"},
        LineCase{"BIRTHDAY.TXT", "24.12.xx;;    ;Anna", nullptr},
        LineCase{"BIRTHDAY.TXT", "24.12.xx;;1960", "der Text fehlt"},
        LineCase{"BIRTHDAY.TXT", "24.12.xx;;1960;  ", "der Text fehlt"},
        LineCase{"CALENDAR.TXT", "24.12.2026;;18:00;", "der Text fehlt"},
        LineCase{"CALENDAR.TXT", "24.12.2026;;", "der Text fehlt"},
        LineCase{"CALENDAR.TXT", "24.12.2026;;;", "der Text fehlt"},
        LineCase{"CALENDAR.TXT", "24.12.2026;;18:00", nullptr},
        LineCase{"XTRADATE.TXT", "01.05.xx;;0000;F; ", "der Text fehlt"}));

TEST_F(BaseFileCheckTest, NamesLinesCutAtTheLineLimit) {
    // The encoding is decided after line 1, reading ahead through a line of 1 MB.
    dir.writeBytes(QStringLiteral("CALENDAR.TXT"),
                   "24.12.2026;;18:00;" + QByteArray(70000, 'a') + "\r\n24.12.2026;;;" +
                       QByteArray(1000 * 1000, 'b') + "\r\n24.12.2026;;;kurz\r\n");
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    // If the rest of a cut line were taken for a line of its own, that run of letters without a
    // separator would be a further problem and the line numbers would shift.
    ASSERT_EQ(lines.size(), 2) << result.report.toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("CALENDAR.TXT, Zeile %1:").arg(i + 1)));
        EXPECT_TRUE(lines[i].contains(QStringLiteral(
            "die Zeile ist l\u00e4nger als 65536 Bytes, der Rest wird nicht gelesen")));
    }
}

// Found by fuzzing: a time field of 60,000 characters was quoted whole in the report.
TEST_F(BaseFileCheckTest, AFieldQuotedInAReasonIsShownCutShort) {
    // With 17 + 60000 + 5 = 60022 bytes the line stays under the limit of 65536, so the reason
    // reported is the time and not the cut.
    dir.writeBytes(QStringLiteral("CALENDAR.TXT"),
                   "24.12.2026;;18:00" + QByteArray(60000, '0') + ";Text\r\n");
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 1) << result.report.left(500).toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("die Uhrzeit \u201e18:0000")));
    // The report quotes both the line and the field in it, so the bound holds only when both are
    // shortened.
    EXPECT_LT(lines[0].size(), 400) << lines[0].left(500).toStdString();
}

// Stands outside the fixture, which prepares the state for 2026. On 31 December 9999 a date of 2
// January with a reminder from 28 December next comes due in the year 10000, past the last
// supported year. Such a line must still pass, and each of the three date files holds one.
TEST(BaseFileCheckLastYear, AYearlyDateAtTheEndOfTheLastSupportedYearIsNoFinding) {
    DataDirectory dir;
    ProgramState state;
    Prepare(state, dir, QDate(9999, 12, 31));
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1"});
    // The second line is the counter-check: 31 February exists in no year, so going easy on the
    // end of the calendar must not hide it. It is reported with its marker resolved to 9999.
    dir.write(QStringLiteral("CALENDAR.TXT"),
              {"02.01.xx;28.12.xx;;Neujahrsgru\u00df", "31.02.xx;28.12.xx;;Kein Tag"});
    dir.write(QStringLiteral("BIRTHDAY.TXT"), {"02.01.xx;28.12.xx;1960;Hans"});
    dir.write(QStringLiteral("XTRADATE.TXT"), {"02.01.xx;28.12.xx;0000;F;Tag"});
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 1) << result.report.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\u201e31.02.9999\u201c ist kein")))
        << lines[0].toStdString();
    EXPECT_EQ(result.findings, 1) << result.report.toStdString();
}

TEST_F(BaseFileCheckTest, SummaryCountsEachFileAndAMissingFileIsAFinding) {
    dir.write(QStringLiteral("CALENDAR.TXT"),
              {"[Termine]", "31.02.1999;;;a", "", "kein Trenner", "24.12.2026;;;gut"});
    dir.write(QStringLiteral("BIRTHDAY.TXT"), {"24.12.xx;;1960;Hans"});
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/XTRADATE.TXT")));
    const CheckResult result = CheckBaseFiles(state);
    // Two lines of CALENDAR.TXT and the missing XTRADATE.TXT make three.
    EXPECT_EQ(result.findings, 3);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 2: ")));
    // The blank remind-from field copies the date: its problem is told once.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Erinnern-ab"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 4: ")));
    // The summary closes the report, behind the problem lines, with the files in a fixed order. A
    // missing file has its finding in the summary itself, without a problem line.
    EXPECT_TRUE(result.report.endsWith(
        QStringLiteral("SETTING.TXT: keine Probleme\nCALENDAR.TXT: 2 Zeilen mit Problemen\n"
                       "BIRTHDAY.TXT: keine Probleme\nXTRADATE.TXT: nicht vorhanden\n")))
        << result.report.toStdString();
}

TEST_F(BaseFileCheckTest, LinesPastTheCapacityAreCountedInOneFinding) {
    QStringList birthdays;
    // Fills the table to its last place with valid lines, so that what follows meets a full table.
    for (int i = 0; i < 1024; ++i)
        birthdays << QStringLiteral("01.01.xx;;1970;Person %1").arg(i + 1);
    // Behind the full table: blank lines and comments lose nothing, three lines are lost.
    birthdays << QString() << QStringLiteral("; ein Kommentar dahinter verliert nichts")
              << QStringLiteral("02.01.xx;;1970;Verloren 1") << QStringLiteral("   ")
              << QStringLiteral("03.01.xx;;1970;Verloren 2")
              << QStringLiteral("kein Trenner, trotzdem verloren");
    dir.write(QStringLiteral("BIRTHDAY.TXT"), birthdays);
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("BIRTHDAY.TXT"));
    ASSERT_EQ(lines.size(), 1) << result.report.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("BIRTHDAY.TXT, Zeile 1027: \u201e02.01.xx;;1970;Verloren "
                                       "1\u201c \u2013 diese und 2 weitere Zeilen werden nicht "
                                       "mehr gelesen: die Tabelle ist voll (h\u00f6chstens 1024 "
                                       "Eintr\u00e4ge)"));
    EXPECT_EQ(result.findings, 1);
}

TEST_F(BaseFileCheckTest, AFullTableFollowedByBlankLinesIsNoFinding) {
    QStringList days;
    for (int i = 0; i < 512; ++i)
        days << QStringLiteral("01.01.xx;;0000;F;Tag");
    days << QString() << QString();
    dir.write(QStringLiteral("XTRADATE.TXT"), days);
    // A table filled to the last place is no problem as long as nothing behind it needs a place.
    EXPECT_EQ(CheckBaseFiles(state).findings, 0);
    days << QStringLiteral("02.01.xx;;0000;F;Einer zu viel");
    dir.write(QStringLiteral("XTRADATE.TXT"), days);
    const CheckResult result = CheckBaseFiles(state);
    EXPECT_EQ(ProblemLines(result, QStringLiteral("XTRADATE.TXT")),
              QStringList{QStringLiteral(
                  "XTRADATE.TXT, Zeile 515: \u201e02.01.xx;;0000;F;Einer zu viel\u201c \u2013 "
                  "wird nicht mehr gelesen: die Tabelle ist voll (h\u00f6chstens 512 "
                  "Eintr\u00e4ge)")});
}

TEST_F(BaseFileCheckTest, RepeatsUseUpIndexesAsTheReaderExpandsThem) {
    // 2000 single lines, then a weekly repeat of 53 occurrences: 48 fit, and the line after it
    // is dropped.
    QStringList appointments;
    // A line with a fixed date takes one entry, so 2000 of them leave 48 places.
    for (int i = 0; i < 2000; ++i)
        appointments << QStringLiteral("01.01.2026;;;Termin");
    // One year of weekly steps from 3 January 2026 runs to 2 January 2027, 52 weeks later, which
    // with the first date makes 53. The first 48 fill the table, 5 are lost, and the line behind
    // finds no place.
    appointments << QStringLiteral("03.01.xx7d;;19:00;Chor")
                 << QStringLiteral("05.01.2026;;;Danach");
    dir.write(QStringLiteral("CALENDAR.TXT"), appointments);
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    // Two separate findings: one for the repeat that fits in part, one for the line that meets the
    // full table.
    ASSERT_EQ(lines.size(), 2) << result.report.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 2001: ")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("nur 48 von 53 Wiederholungen")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 2002: ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Tabelle ist voll")));
}

TEST_F(BaseFileCheckTest, RepeatHorizonComesFromTheSettingsFile) {
    // A horizon of -1 years ends before the repeat begins, so the weekly line yields no
    // appointment and is reported. The test leaves state.settings alone, so the value has to come
    // from this file. The line with the fixed date does not depend on the horizon and stays
    // without a finding.
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "-1"});
    dir.write(QStringLiteral("CALENDAR.TXT"),
              {"03.01.xx7d;;19:00;Chor", "24.12.2026;;;Bescherung"});
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 1) << result.report.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("keinen Termin")));
}

TEST_F(BaseFileCheckTest, LongLinesAreShortenedAndControlCharactersShown) {
    // The tab stands near the start, inside the part that is still quoted after shortening, so its
    // replacement by "?" can be seen. With 14 + 5000 characters the line is well under the line
    // limit.
    const QString line = QStringLiteral("31.02.1999;;\t;") + QString(5000, u'x');
    dir.write(QStringLiteral("CALENDAR.TXT"), {line});
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 1);
    // The bound covers file name, line number, quote and reason together, so few of the 5000
    // letters can be left.
    EXPECT_LT(lines[0].size(), 300);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("31.02.1999;;?;xxx")));
    EXPECT_TRUE(lines[0].contains(u'\u2026'));
}

TEST_F(BaseFileCheckTest, LeavesTheStateAsItIs) {
    // The file differs from the state on purpose: ShowMessage and 3 years here, ShowBoth and 7
    // years there. If the check loaded the file into the state, the comparisons below would fail.
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowMessage", "3"});
    dir.write(QStringLiteral("CALENDAR.TXT"), {"24.12.xx;;;Bescherung"});
    state.settings.RepeatYears = 7;
    const CheckResult result = CheckBaseFiles(state);
    EXPECT_EQ(result.findings, 0);
    EXPECT_EQ(state.settings.RepeatYears, 7);
    EXPECT_EQ(state.settings.DisplayMode, ShowBoth);
    // The calendar line is valid and would give an appointment if it were loaded into this model,
    // so both the counter and the table must still be empty.
    EXPECT_EQ(state.model.appointmentCount, 0);
    EXPECT_TRUE(state.model.appointments.empty());
}

TEST(BaseFileCheckSamples, TheShippedSampleFilesHaveNoProblems) {
    // The path starts from the directory of this source file and goes up two levels. If __FILE__
    // is relative, it is resolved against the working directory, so the result then depends on
    // where the test is started.
    const QString data =
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../data"));
    // Stops here when the path is wrong; otherwise the files would be reported as missing, which
    // would look like a fault in the samples.
    ASSERT_TRUE(QFileInfo::exists(data + QStringLiteral("/CALENDAR.TXT")));
    ProgramState state;
    state.files = DataLocation(data);
    // Keeps the result the same on whatever day the test runs, since the markers in the dates are
    // resolved against this day.
    state.clock.fixDate(In2026);
    const CheckResult result = CheckBaseFiles(state);
    EXPECT_EQ(result.findings, 0) << result.report.toStdString();
}

namespace {

// The contents are raw bytes because line ends, trailing blanks and missing lines are what the
// cases are about. The expected lines are the problem lines in report order; the summary line is
// left out here and added by the test.
struct SettingsCase {
    const char* name;
    QByteArray bytes;
    QStringList expected; // the SETTING.TXT lines of the report
};

class SettingsCheckTest : public BaseFileCheckTest,
                          public ::testing::WithParamInterface<SettingsCase> {};

// Takes the summary line as well, unlike ProblemLines, so that one comparison covers the text,
// order and number of all lines about this file.
QStringList SettingsLines(const CheckResult& result) {
    QStringList lines;
    for (const QString& line : result.report.split(u'\n'))
        if (line.startsWith(QStringLiteral("SETTING.TXT")))
            lines << line;
    return lines;
}

// The tail of an expected line; a case puts the file name, the line number and the quoted text
// before it.
const QString NoKeyword = QStringLiteral(
    " \u2013 ist keines der Schl\u00fcsselw\u00f6rter \u201eShowBoth\u201c, "
    "\u201eShowMessage\u201c "
    "oder \u201eShowCalendar\u201c (genau so geschrieben, ohne Leerzeichen); es gilt "
    "\u201eShowCalendar\u201c");
// For a line from which no number can be read at all. "1,5" gets another text, because the 1
// before the comma is still used.
const QString NoNumber = QStringLiteral(
    " \u2013 ist keine Zahl; erwartet die Jahre f\u00fcr die Wiederholungen, es gilt 1");
// A place may have a decimal comma, while in the number of years a comma is a finding.
const QString NoPlace = QStringLiteral(
    " \u2013 ist kein Ort \u201eName;Breite;L\u00e4nge\u201c (Breite -90 bis 90, L\u00e4nge -180 "
    "bis 180, \u201e.\u201c oder \u201e,\u201c vor den Nachkommastellen); es gilt Frankfurt am "
    "Main");

} // namespace

TEST_P(SettingsCheckTest, NamesEachLineThatIsNotReadAsMeant) {
    dir.writeBytes(QStringLiteral("SETTING.TXT"), GetParam().bytes);
    const CheckResult result = CheckBaseFiles(state);
    QStringList expected = GetParam().expected;
    // The count follows from the expected lines because the other three files are the faultless
    // ones of the fixture.
    const int findings = static_cast<int>(expected.size());
    // None, one and several problem lines each have their own wording in the summary.
    expected << (findings == 0 ? QStringLiteral("SETTING.TXT: keine Probleme")
                 : findings == 1
                     ? QStringLiteral("SETTING.TXT: 1 Zeile mit Problemen")
                     : QStringLiteral("SETTING.TXT: %1 Zeilen mit Problemen").arg(findings));
    EXPECT_EQ(SettingsLines(result), expected) << result.report.toStdString();
    EXPECT_EQ(result.findings, findings);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsCheckTest,
    ::testing::Values(
        SettingsCase{"keywords", "ShowBoth\r\n1\r\n", {}},
        SettingsCase{"calendar_and_fraction", "ShowCalendar\r\n1.5\r\n", {}},
        SettingsCase{"comment_first", "; Kommentar\r\n2\r\n", {}},
        SettingsCase{"message_lf_only", "ShowMessage\n-1\n", {}},
        SettingsCase{"lower_case",
                     "showboth\r\n1\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 1: \u201eshowboth\u201c") + NoKeyword}},
        SettingsCase{"trailing_blank",
                     "ShowBoth \r\n1\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 1: \u201eShowBoth \u201c") + NoKeyword}},
        SettingsCase{"empty_first_line",
                     "\r\n1\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 1: \u201e\u201c") + NoKeyword}},
        SettingsCase{"word_for_number",
                     "ShowBoth\r\nzwei\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 2: \u201ezwei\u201c") + NoNumber}},
        SettingsCase{"decimal_comma",
                     "ShowBoth\r\n1,5\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 2: \u201e1,5\u201c \u2013 ist keine "
                                     "Zahl (Dezimalpunkt statt Komma); gelesen wird nur 1")}},
        SettingsCase{"one_line_only",
                     "ShowBoth\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 2: \u201e\u201c \u2013 fehlt; erwartet "
                                     "die Jahre f\u00fcr die Wiederholungen, es gilt 1")}},
        SettingsCase{"both_wrong",
                     "SHOWBOTH\r\nein Jahr\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 1: \u201eSHOWBOTH\u201c") + NoKeyword,
                      QStringLiteral("SETTING.TXT, Zeile 2: \u201eein Jahr\u201c") + NoNumber}},
        SettingsCase{"place", "ShowBoth\r\n1\r\nHamburg;53.55;9.99\r\n", {}},
        SettingsCase{"empty_third_line", "ShowBoth\r\n1\r\n\r\n", {}},
        SettingsCase{"place_with_decimal_commas", "ShowBoth\r\n1\r\nHamburg;53,55;9,99\r\n", {}},
        SettingsCase{
            "place_with_compass_letters",
            "ShowBoth\r\n1\r\nHamburg;53.55 N;9.99 O\r\n",
            {QStringLiteral("SETTING.TXT, Zeile 3: \u201eHamburg;53.55 N;9.99 O\u201c") + NoPlace}},
        SettingsCase{"keyed_lines", "ShowBoth\r\n1\r\nBundesland: he\r\nVorwarnung: aus\r\n", {}},
        SettingsCase{
            "keyed_lines_not_read",
            "ShowBoth\r\n1\r\nHamburg;53.55;9.99\r\nFarbe: blau\r\nVorwarnung: 15 min\r\n"
            "Bundesland: XY\r\nWochenbeginn: Mo\r\n",
            {QStringLiteral(
                 "SETTING.TXT, Zeile 4: \u201eFarbe: blau\u201c \u2013 \u201eFarbe\u201c "
                 "ist keine bekannte Einstellung (bekannt: Vorwarnung, Bundesland, "
                 "Wochenbeginn); die Zeile gilt nicht"),
             QStringLiteral("SETTING.TXT, Zeile 5: \u201eVorwarnung: 15 min\u201c \u2013 "
                            "\u201eVorwarnung\u201c erwartet die Minuten vor dem Termin (0 bis "
                            "1440, 0 zur Uhrzeit selbst) oder \u201eaus\u201c; es gilt 15"),
             QStringLiteral(
                 "SETTING.TXT, Zeile 6: \u201eBundesland: XY\u201c \u2013 \u201eXY\u201c "
                 "ist kein Bundesland; erwartet BW, BY, BE, BB, HB, HH, HE, MV, NI, "
                 "NW, RP, SL, SN, ST, SH oder TH; es gilt keines"),
             QStringLiteral("SETTING.TXT, Zeile 7: \u201eWochenbeginn: Mo\u201c \u2013 "
                            "\u201eWochenbeginn\u201c erwartet \u201eMontag\u201c oder "
                            "\u201eSonntag\u201c; es gilt Sonntag")}},
        SettingsCase{"keyed_third_line_is_no_place",
                     "ShowBoth\r\n1\r\nBundeslnd: HE\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 3: \u201eBundeslnd: HE\u201c \u2013 "
                                     "\u201eBundeslnd\u201c ist keine bekannte Einstellung "
                                     "(bekannt: Vorwarnung, Bundesland, Wochenbeginn); die Zeile "
                                     "gilt nicht")}},
        SettingsCase{"all_three_wrong",
                     "SHOWBOTH\r\nein Jahr\r\nMond;95;0\r\n",
                     {QStringLiteral("SETTING.TXT, Zeile 1: \u201eSHOWBOTH\u201c") + NoKeyword,
                      QStringLiteral("SETTING.TXT, Zeile 2: \u201eein Jahr\u201c") + NoNumber,
                      QStringLiteral("SETTING.TXT, Zeile 3: \u201eMond;95;0\u201c") + NoPlace}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseFileCheckTest, FilesThatCannotBeReadAreEachAFinding) {
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/SETTING.TXT")));
    // The file from the fixture has to go first, because a directory, link or FIFO cannot be
    // created under a name that is taken.
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/BIRTHDAY.TXT")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("BIRTHDAY.TXT")));
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/XTRADATE.TXT")));
    // The target does not exist, so the link counts as a missing file and not as one of the wrong
    // type.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nowhere"),
                            dir.path() + QStringLiteral("/XTRADATE.TXT")));
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/CALENDAR.TXT")));
    const QString fifo = MakeFifo(dir, QStringLiteral("CALENDAR.TXT"));
    // Opening a FIFO for reading can wait for a writer without end, so the check runs inside this
    // helper and a mistake in it should not hang the test run.
    WithoutBlockingOn(fifo, [&] {
        const CheckResult result = CheckBaseFiles(state);
        EXPECT_EQ(result.findings, 4);
        const QString notRegular = QStringLiteral(
            "keine gew\u00f6hnliche Datei (ein Verzeichnis, eine FIFO, ein Ger\u00e4t oder ein "
            "Socket), wird nicht gelesen");
        // Comparing the whole report shows that each unreadable file gets a single line, that one
        // of them does not stop the check of the next, and that a missing SETTING.TXT also names
        // the defaults in force.
        EXPECT_EQ(result.report,
                  QStringLiteral("SETTING.TXT: nicht vorhanden; es gilt \u201eShowCalendar\u201c "
                                 "und 1 Jahr\nCALENDAR.TXT: ") +
                      notRegular + QStringLiteral("\nBIRTHDAY.TXT: ") + notRegular +
                      QStringLiteral("\nXTRADATE.TXT: nicht vorhanden\n"));
    });
}

// A Land whose holidays cannot be read shows none of them: the check says so, and is quiet when
// its file is there.
TEST_F(BaseFileCheckTest, NamesALandWhoseHolidaysAreMissing) {
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1", "Bundesland: SN"});
    state.federalHolidayDirectory = dir.path() + QStringLiteral("/feiertage");
    const CheckResult missing = CheckBaseFiles(state);
    EXPECT_EQ(missing.findings, 1);
    EXPECT_TRUE(
        missing.report.startsWith(QStringLiteral("Bundesland SN: die Datei seiner Feiertage „") +
                                  state.federalHolidayDirectory + QStringLiteral("/SN.TXT“ fehlt")))
        << missing.report.toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("feiertage")));
    dir.write(QStringLiteral("feiertage/SN.TXT"), {"01.01.xx;;0000;F;Neujahr"});
    const CheckResult found = CheckBaseFiles(state);
    EXPECT_EQ(found.findings, 0) << found.report.toStdString();
}
