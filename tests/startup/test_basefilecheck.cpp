#include "startup/basefilecheck.h"

#include "support/testdata.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

namespace {

const QDate In2026(2026, 12, 20);

// The report lines that name the given file, without the summary lines.
QStringList ProblemLines(const CheckResult& result, const QString& file) {
    QStringList lines;
    for (const QString& line : result.report.split(u'\n'))
        if (line.startsWith(file + QStringLiteral(", Zeile ")))
            lines << line;
    return lines;
}

class BaseFileCheckTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;

    void SetUp() override {
        Prepare(state, dir, In2026);
        dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1"});
    }
};

struct LineCase {
    const char* file;
    const char* line;
    const char* reason; // a part of the reason the report must give; nullptr: no finding
};

class BaseFileCheckLineTest : public BaseFileCheckTest,
                              public ::testing::WithParamInterface<LineCase> {};

} // namespace

TEST_P(BaseFileCheckLineTest, ReportsTheLineWithItsReason) {
    const LineCase& c = GetParam();
    const QString file = QString::fromLatin1(c.file);
    // A good line first, so the problem line is line 3 behind a comment.
    const QStringList good = {{file == u"CALENDAR.TXT"   ? "24.12.2026;;18:00;Bescherung"
                               : file == u"BIRTHDAY.TXT" ? "24.12.xx;20.12.xx;1960;Hans"
                                                         : "01.01.xx;;0000;F;Neujahr"}};
    dir.write(file, {good[0], "; Kommentar", QString::fromLatin1(c.line)});
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, file);
    if (c.reason == nullptr) {
        EXPECT_EQ(result.findings, 0) << result.report.toStdString();
        EXPECT_TRUE(lines.isEmpty());
        return;
    }
    EXPECT_EQ(result.findings, 1) << result.report.toStdString();
    ASSERT_EQ(lines.size(), 1) << result.report.toStdString();
    EXPECT_TRUE(lines[0].startsWith(file + QStringLiteral(", Zeile 3: \u201e") +
                                    QString::fromLatin1(c.line).left(20)))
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
        LineCase{"CALENDAR.TXT", "31.mm;;;Monatsende", nullptr},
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
        LineCase{"XTRADATE.TXT", "01.05.xx;;+9999;F;Weit", nullptr},
        LineCase{"XTRADATE.TXT", "01.05.xx 1. Mai;;0000;F;Mai", "erste"}));

TEST_F(BaseFileCheckTest, SummaryCountsEachFileAndMissingFilesAreNoFinding) {
    dir.write(QStringLiteral("CALENDAR.TXT"),
              {"[Termine]", "31.02.1999;;;a", "", "kein Trenner", "24.12.2026;;;gut"});
    dir.write(QStringLiteral("BIRTHDAY.TXT"), {"24.12.xx;;1960;Hans"});
    const CheckResult result = CheckBaseFiles(state);
    EXPECT_EQ(result.findings, 2);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 2: ")));
    // The blank remind-from field copies the date: its problem is told once.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Erinnern-ab"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 4: ")));
    EXPECT_TRUE(result.report.endsWith(
        QStringLiteral("CALENDAR.TXT: 2 Zeilen mit Problemen\nBIRTHDAY.TXT: keine Probleme\n"
                       "XTRADATE.TXT: nicht vorhanden oder nicht lesbar\n")))
        << result.report.toStdString();
}

TEST_F(BaseFileCheckTest, LinesPastTheCapacityAreReported) {
    QStringList birthdays;
    for (int i = 0; i < 1026; ++i)
        birthdays << QStringLiteral("01.01.xx;;1970;Person %1").arg(i + 1);
    birthdays << QStringLiteral("; ein Kommentar dahinter verliert nichts");
    dir.write(QStringLiteral("BIRTHDAY.TXT"), birthdays);
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("BIRTHDAY.TXT"));
    ASSERT_EQ(lines.size(), 2) << result.report.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("BIRTHDAY.TXT, Zeile 1025: ")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("die Tabelle ist voll (h\u00f6chstens 1024")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("BIRTHDAY.TXT, Zeile 1026: ")));
    EXPECT_EQ(result.findings, 2);
}

TEST_F(BaseFileCheckTest, RepeatsUseUpIndexesAsTheReaderExpandsThem) {
    // 2000 single lines, then a weekly repeat of 53 occurrences: 48 fit, and the line after it
    // is dropped.
    QStringList appointments;
    for (int i = 0; i < 2000; ++i)
        appointments << QStringLiteral("01.01.2026;;;Termin");
    appointments << QStringLiteral("03.01.xx7d;;19:00;Chor")
                 << QStringLiteral("05.01.2026;;;Danach");
    dir.write(QStringLiteral("CALENDAR.TXT"), appointments);
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 2) << result.report.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 2001: ")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("nur 48 von 53 Wiederholungen")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("CALENDAR.TXT, Zeile 2002: ")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Tabelle ist voll")));
}

TEST_F(BaseFileCheckTest, RepeatHorizonComesFromTheSettingsFile) {
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "-1"});
    dir.write(QStringLiteral("CALENDAR.TXT"),
              {"03.01.xx7d;;19:00;Chor", "24.12.2026;;;Bescherung"});
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 1) << result.report.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("keinen Termin")));
}

TEST_F(BaseFileCheckTest, AnUnreadablePlaceLineIsAFinding) {
    dir.write(QStringLiteral("CALENDAR.TXT"), {"24.12.2026;;;Bescherung"});
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1", "Hamburg;53,55;9,99"});
    const CheckResult result = CheckBaseFiles(state);
    EXPECT_EQ(result.findings, 1);
    const QStringList lines = ProblemLines(result, QStringLiteral("SETTING.TXT"));
    ASSERT_EQ(lines.size(), 1) << result.report.toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("SETTING.TXT, Zeile 3: \u201eHamburg;53,55;9,99\u201c \u2013 ")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Frankfurt am Main"))) << lines[0].toStdString();
    // A readable place, or none, is no finding.
    for (const QStringList& settings :
         {QStringList{"ShowBoth", "1", "Hamburg;53.55;9.99"}, QStringList{"ShowBoth", "1"}}) {
        dir.write(QStringLiteral("SETTING.TXT"), settings);
        const CheckResult fine = CheckBaseFiles(state);
        EXPECT_EQ(fine.findings, 0) << fine.report.toStdString();
        EXPECT_TRUE(ProblemLines(fine, QStringLiteral("SETTING.TXT")).isEmpty());
    }
}

TEST_F(BaseFileCheckTest, LongLinesAreShortenedAndControlCharactersShown) {
    const QString line = QStringLiteral("31.02.1999;;\t;") + QString(5000, u'x');
    dir.write(QStringLiteral("CALENDAR.TXT"), {line});
    const CheckResult result = CheckBaseFiles(state);
    const QStringList lines = ProblemLines(result, QStringLiteral("CALENDAR.TXT"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_LT(lines[0].size(), 300);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("31.02.1999;;?;xxx")));
    EXPECT_TRUE(lines[0].contains(u'\u2026'));
}

TEST_F(BaseFileCheckTest, LeavesTheStateAsItIs) {
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowMessage", "3"});
    dir.write(QStringLiteral("CALENDAR.TXT"), {"24.12.xx;;;Bescherung"});
    state.settings.RepeatYears = 7;
    const CheckResult result = CheckBaseFiles(state);
    EXPECT_EQ(result.findings, 0);
    EXPECT_EQ(state.settings.RepeatYears, 7);
    EXPECT_EQ(state.settings.DisplayMode, ShowBoth);
    EXPECT_EQ(state.tables.AppointmentTable.count, 0);
    EXPECT_EQ(state.tables.ReferenceYear, QString());
}

TEST(BaseFileCheckSamples, TheShippedSampleFilesHaveNoProblems) {
    const QString data =
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../data"));
    ASSERT_TRUE(QFileInfo::exists(data + QStringLiteral("/CALENDAR.TXT")));
    ProgramState state;
    state.files = DataLocation(data);
    state.clock.fixDate(In2026);
    const CheckResult result = CheckBaseFiles(state);
    EXPECT_EQ(result.findings, 0) << result.report.toStdString();
}
