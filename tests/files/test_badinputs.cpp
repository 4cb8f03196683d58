// Broken hand-edited files: whatever a user saves in place of a base file or the settings file,
// the program reads what it can, reports nothing and never crashes or hangs.

#include "check/basefilecheck.h"
#include "files/textfile.h"
#include "model/datetext.h"
#include "rules/calendarrules.h"
#include "support/fifo.h"
#include "support/testdata.h"
#include "views/monthgrid.h"
#include "views/monthview.h"
#include "views/reminders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>
#include <unistd.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;

namespace {

const QDate Today(2026, 12, 20);

QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

QByteArray ManyLines(int count, const QByteArray& line) {
    QByteArray bytes;
    bytes.reserve(count * (line.size() + 2));
    for (int i = 0; i < count; ++i)
        bytes += line + "\r\n";
    return bytes;
}

// Everything the program does with its files at start-up and in the month view.
struct Outcome {
    ProgramState state;
    ReminderLists lists;
    MonthGrid grid; // December 2026, built as the Calendar window builds it
    CheckResult check{};
};

struct BadInput {
    const char* name;
    std::function<void(const DataDirectory&)> write;
    std::function<void(const Outcome&)> expect;
};

void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.name;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

void RunProgram(Outcome& outcome, const DataDirectory& dir) {
    fixtures::Prepare(outcome.state, dir, Today, QTime(10, 0));
    ReadStartupFiles(outcome.state);
    ComputeReminders(AllRelevant, outcome.state.model, outcome.state.clock.today(),
                     outcome.state.clock.now(), outcome.lists);
    outcome.grid = LayOutMonthGrid(12, 2026, 20, outcome.state.model);
    outcome.check = CheckBaseFiles(outcome.state);
}

// The findings of --check about single lines, without those about whole files (such as a
// base file that the case leaves out).
int LineFindings(const Outcome& outcome) {
    return static_cast<int>(outcome.check.report.count(QStringLiteral(", Zeile ")));
}

void WriteCalendar(const DataDirectory& dir, const QByteArray& bytes) {
    dir.writeBytes(QStringLiteral("CALENDAR.TXT"), bytes);
}

const BadInput BadInputs[] = {
    {"EmptyFiles",
     [](const DataDirectory& dir) {
         for (const char* name : {"SETTING.TXT", "CALENDAR.TXT", "BIRTHDAY.TXT", "XTRADATE.TXT"})
             dir.writeBytes(QString::fromLatin1(name), QByteArray());
     },
     [](const Outcome& o) {
         EXPECT_EQ(o.state.settings.DisplayMode, ShowCalendar); // an empty first line
         EXPECT_EQ(o.state.model.appointmentCount, 0);
         EXPECT_EQ(o.state.model.birthdayCount, 0);
         EXPECT_EQ(o.state.model.specialDayCount, 0);
         EXPECT_TRUE(o.grid.laidOut);
         // Both lines of the empty SETTING.TXT are missing.
         EXPECT_EQ(LineFindings(o), 2) << o.check.report.toStdString();
     }},
    {"OnlyComments",
     [](const DataDirectory& dir) {
         WriteCalendar(dir, Lines({"[Termine]", "; 20.12.2026;;10:00;Kommentar", "[", ";"}));
     },
     [](const Outcome& o) {
         ASSERT_EQ(o.state.model.appointmentCount, 4); // each comment takes an index
         EXPECT_TRUE(o.state.model.appointments.empty());
         EXPECT_TRUE(o.lists.appointments.isEmpty());
         EXPECT_EQ(LineFindings(o), 0);
     }},
    {"BinaryGarbageAndNulBytes",
     [](const DataDirectory& dir) {
         QByteArray bytes("\x00\x01\xff\xfe\x80\x00garbage\x00;;\x00\r\n", 20);
         bytes += QByteArray("\xc3\x28\xa0\xa1\x00\x00\x00\x7f", 8) + "\r\n";
         bytes += "20.12.2026;;23:00;Gut\r\n";
         bytes += QByteArray(300, '\0');
         WriteCalendar(dir, bytes);
     },
     [](const Outcome& o) {
         const auto& entries = o.state.model.appointments;
         ASSERT_EQ(o.state.model.appointmentCount, 4);
         // The first ";" of line 1 lies behind position 11: it stores nothing.
         ASSERT_EQ(entries.size(), 1u);
         EXPECT_EQ(entries[0].place.index, 3);
         EXPECT_EQ(entries[0].date.date, QDate(2026, 12, 20));
         EXPECT_EQ(entries[0].time, QTime(23, 0));
         EXPECT_EQ(entries[0].text, QStringLiteral("23:00. Gut"));
         EXPECT_EQ(o.lists.appointments, QStringList{QStringLiteral("Heute: Termin,23:00. Gut")});
         EXPECT_EQ(LineFindings(o), 3) << o.check.report.toStdString();
     }},
    {"OneLineOfOneMegabyte",
     [](const DataDirectory& dir) {
         WriteCalendar(dir, "20.12.2026;;23:00;" + QByteArray(1 << 20, 'x') + "\r\n" +
                                QByteArray(1 << 20, 'y'));
     },
     [](const Outcome& o) {
         ASSERT_EQ(o.state.model.appointmentCount, 2);
         // A line keeps its first 64 KiB: "23:00. " and the text up to there.
         ASSERT_EQ(o.state.model.appointments.size(), 1u); // the second has no separator
         EXPECT_EQ(o.state.model.appointments[0].text.size(), 7 + 64 * 1024 - 18);
         EXPECT_EQ(o.grid.appointmentItems.size(), 1);
         // Both lines are cut; the second has no separator either.
         EXPECT_EQ(LineFindings(o), 2) << o.check.report.toStdString();
         EXPECT_LT(o.check.report.size(), 1000); // the report shows the line cut short
     }},
    {"HundredThousandLines",
     [](const DataDirectory& dir) {
         WriteCalendar(dir, ManyLines(100000, "20.12.2026;;23:00;Termin"));
         dir.writeBytes(QStringLiteral("BIRTHDAY.TXT"), ManyLines(100000, "20.12.xx;;1970;Anna"));
         dir.writeBytes(QStringLiteral("XTRADATE.TXT"), ManyLines(100000, "20.12.xx;;0000;F;Tag"));
     },
     [](const Outcome& o) {
         EXPECT_EQ(o.state.model.appointmentCount, AppointmentCapacity);
         EXPECT_EQ(o.state.model.birthdayCount, BirthdayCapacity);
         EXPECT_EQ(o.state.model.specialDayCount, SpecialDayCapacity);
         EXPECT_EQ(o.lists.appointments.size(), AppointmentCapacity);
         EXPECT_EQ(o.grid.specialDayItems.size(), SpecialDayCapacity);
         // One finding per file counts the lines behind the full table.
         EXPECT_EQ(LineFindings(o), 3);
         EXPECT_TRUE(o.check.report.contains(
             QStringLiteral("diese und %1 weitere Zeilen werden nicht mehr gelesen")
                 .arg(100000 - SpecialDayCapacity - 1)));
     }},
    {"CarriageReturnsOnly",
     [](const DataDirectory& dir) {
         WriteCalendar(dir, QByteArray(5, '\r'));
         dir.writeBytes(QStringLiteral("SETTING.TXT"), "\r\r\r");
     },
     [](const Outcome& o) {
         EXPECT_EQ(o.state.model.appointmentCount, 5);
         EXPECT_EQ(o.state.settings.DisplayMode, ShowCalendar);
         EXPECT_EQ(o.state.settings.RepeatYears, 1.0); // 0, turned into 1 by the reading
         EXPECT_EQ(LineFindings(o), 2);                // both lines of SETTING.TXT are empty
     }},
    {"DirectoryInPlaceOfABaseFile",
     [](const DataDirectory& dir) {
         ASSERT_TRUE(QDir(dir.path()).remove(QStringLiteral("SETTING.TXT")));
         ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CALENDAR.TXT")));
         ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("SETTING.TXT")));
         dir.writeBytes(QStringLiteral("BIRTHDAY.TXT"), "20.12.xx;;1970;Anna\r\n");
     },
     [](const Outcome& o) {
         EXPECT_EQ(o.state.model.appointmentCount, 0);
         EXPECT_EQ(o.state.settings.DisplayMode, ShowCalendar); // as a missing file
         EXPECT_EQ(o.state.model.birthdayCount, 1);
         EXPECT_EQ(o.lists.birthdays, QStringList{QStringLiteral("Heute:  Anna 56ter")});
         EXPECT_TRUE(
             o.check.report.contains(QStringLiteral("CALENDAR.TXT: keine gew\u00f6hnliche Datei")));
         EXPECT_TRUE(
             o.check.report.contains(QStringLiteral("SETTING.TXT: keine gew\u00f6hnliche Datei")));
     }},
    {"SeparatorsMissingOrLate",
     [](const DataDirectory& dir) {
         WriteCalendar(
             dir, Lines({"20.12.2026 10:00 Termin", "20.12.2026;kein zweites",
                         "20.12.2026 steht hier;;;spät",
                         "20.12.2026;                    zu spät;;x", "20.12.2026;;23:00;Gut"}));
     },
     [](const Outcome& o) {
         ASSERT_EQ(o.state.model.appointmentCount, 5);
         ASSERT_EQ(o.state.model.appointments.size(), 1u); // lines 1 to 4 store nothing
         EXPECT_EQ(o.state.model.appointments[0].place.index, 5);
         EXPECT_EQ(o.state.model.appointments[0].text, QStringLiteral("23:00. Gut"));
         EXPECT_EQ(o.lists.appointments.size(), 1);
         EXPECT_EQ(LineFindings(o), 4);
     }},
    {"DatesThatDoNotExist",
     [](const DataDirectory& dir) {
         WriteCalendar(dir, Lines({"31.02.1999;;10:00;Februar", "00.00.0000;;10:00;Null",
                                   "01.01.99999;;10:00;Fünfstellig", "31.12.2026;31.02.2026;;Ok"}));
         dir.writeBytes(QStringLiteral("BIRTHDAY.TXT"), Lines({"31.02.xx;;1970;Nie"}));
     },
     [](const Outcome& o) {
         const auto& entries = o.state.model.appointments;
         ASSERT_EQ(o.state.model.appointmentCount, 4);
         ASSERT_EQ(entries.size(), 3u); // line 3: the first ";" at position 12
         EXPECT_EQ(entries[0].date.kind, RuleKind::Unreadable);       // 31.02.1999
         EXPECT_EQ(entries[1].date.kind, RuleKind::Unreadable);       // 00.00.0000
         EXPECT_EQ(entries[2].remindFrom.kind, RuleKind::Unreadable); // 31.02.2026
         // An unreadable remind-from date only takes the advance notice away.
         EXPECT_TRUE(o.lists.appointments.isEmpty());
         EXPECT_TRUE(o.lists.birthdays.isEmpty());
         EXPECT_EQ(o.grid.appointmentItems, QStringList{QStringLiteral("31. Ok")});
         EXPECT_TRUE(o.grid.birthdayItems.isEmpty());
         EXPECT_EQ(LineFindings(o), 5) << o.check.report.toStdString();
     }},
    {"RepeatYearsHuge",
     [](const DataDirectory& dir) {
         dir.writeBytes(QStringLiteral("SETTING.TXT"), "ShowBoth\r\n1e308\r\n");
         WriteCalendar(dir, Lines({"03.01.xx7d;;19:00;Chor", "05.01.2026;;;Danach"}));
     },
     [](const Outcome& o) {
         EXPECT_EQ(o.state.settings.RepeatYears, 1e308);
         ASSERT_EQ(o.state.model.appointmentCount, AppointmentCapacity); // the rest is dropped
         ASSERT_EQ(o.state.model.appointments.size(), 1u);
         // The series of a year ends where the next one begins.
         const Appointment& chor = o.state.model.appointments[0];
         EXPECT_EQ(chor.occurrences, AppointmentCapacity);
         const auto next = NextOccurrence(DatesOf(chor), QDate(2027, 1, 4));
         ASSERT_TRUE(next);
         EXPECT_EQ(next->date, QDate(2027, 1, 10)); // not the 2026 series' 09.01.2027
     }},
    {"RepeatYearsNegative",
     [](const DataDirectory& dir) {
         dir.writeBytes(QStringLiteral("SETTING.TXT"), "ShowBoth\r\n-1\r\n");
         WriteCalendar(dir, Lines({"03.01.xx7d;;19:00;Chor", "05.01.2026;;;Danach"}));
     },
     [](const Outcome& o) {
         ASSERT_EQ(o.state.model.appointmentCount, 1); // the next line takes the repeat's index
         ASSERT_EQ(o.state.model.appointments.size(), 1u);
         EXPECT_EQ(o.state.model.appointments[0].date.date, QDate(2026, 1, 5));
         EXPECT_EQ(o.state.model.appointments[0].place.index, 1);
         EXPECT_EQ(LineFindings(o), 1);
     }},
    {"RepeatYearsNanAndZero",
     [](const DataDirectory& dir) {
         // "nan" is no number, so 0, which counts as one year.
         dir.writeBytes(QStringLiteral("SETTING.TXT"), "ShowBoth\r\nnan\r\n");
         WriteCalendar(dir, Lines({"03.01.xx7d;;19:00;Chor"}));
     },
     [](const Outcome& o) {
         EXPECT_EQ(o.state.settings.RepeatYears, 1.0);
         EXPECT_EQ(o.state.model.appointmentCount, 53);
     }},
    {"RepeatIntervalsZeroUpperCaseAndBlank",
     [](const DataDirectory& dir) {
         dir.writeBytes(QStringLiteral("SETTING.TXT"), "ShowBoth\r\n0\r\n");
         WriteCalendar(dir, Lines({"03.01.xx0d;;;Null", "04.01.xxZd;;;Gross", "05.01.xx d;;;Leer",
                                   "06.01.d;;;Kurz"}));
     },
     [](const Outcome& o) {
         const auto& entries = o.state.model.appointments;
         ASSERT_EQ(o.state.model.appointmentCount, 6);
         ASSERT_EQ(entries.size(), 4u);
         EXPECT_EQ(entries[0].occurrences, 1); // interval 0: one occurrence
         EXPECT_EQ(entries[0].date.interval, 0);
         EXPECT_EQ(entries[1].occurrences, 2); // "Z": every 365 days
         EXPECT_EQ(entries[1].date.interval, 365);
         EXPECT_EQ(entries[2].date.interval, 365); // a blank: every 365 days
         EXPECT_EQ(entries[3].place.index, 6);     // no ninth character: one occurrence
         EXPECT_EQ(entries[3].date.interval, 0);
         EXPECT_EQ(LineFindings(o), 4);
     }},
    {"OffsetsFarAndNotANumber",
     [](const DataDirectory& dir) {
         dir.writeBytes(QStringLiteral("XTRADATE.TXT"),
                        Lines({"20.12.xx;;+9999;F;Weit vor", "20.12.xx;;-9999;D;Weit zurück",
                               "20.12.xx;;abcd;A;Keine Zahl", "20.12.xx;;0000;f;Klein"}));
     },
     [](const Outcome& o) {
         const auto& entries = o.state.model.specialDays;
         ASSERT_EQ(o.state.model.specialDayCount, 4);
         // Five characters do not fit the four-character offset: "+999" is read, the kind is
         // the fifth digit's neighbour ";", and the text keeps the written kind.
         EXPECT_EQ(entries[0].offsetDays, 999);
         EXPECT_EQ(entries[0].kind, SpecialDayKind::None);
         EXPECT_EQ(entries[0].text, QStringLiteral("F Weit vor"));
         // The grid counts "abcd" as 0; the reminders give no line for it. The next day that
         // "+999" gives is the one of 2024's 20 December, whose period began then.
         EXPECT_EQ(o.lists.specialDays, (QStringList{QStringLiteral(" Klein"),
                                                     QStringLiteral("15.09.2027 F Weit vor")}));
         EXPECT_EQ(o.grid.specialDayItems,
                   (QStringList{QStringLiteral("20.  Keine Zahl"), QStringLiteral("20.  Klein")}));
         // A lower-case kind leaves the colour of the one before it.
         EXPECT_EQ(o.grid.cells[static_cast<std::size_t>(o.grid.requestedCell)].markLook.textColour,
                   colours::Yellow);
         // The two kinds pushed to ";", the offset "abcd", the lower-case kind.
         EXPECT_EQ(LineFindings(o), 4) << o.check.report.toStdString();
     }},
    {"SettingsWithByteOrderMark",
     [](const DataDirectory& dir) {
         dir.writeBytes(QStringLiteral("SETTING.TXT"), "\xef\xbb\xbfShowMessage\r\n2\r\n");
         WriteCalendar(dir, Lines({"03.01.xx7d;;19:00;Chor"}));
     },
     [](const Outcome& o) {
         // The mark of a file saved as UTF-8 is not part of the keyword.
         EXPECT_EQ(o.state.settings.DisplayMode, ShowMessage);
         EXPECT_EQ(o.state.settings.RepeatYears, 2.0);
         EXPECT_EQ(o.state.model.appointmentCount, 105);
     }},
    {"HugeTimeField", // found by fuzzing: the hours of "1e10x" overflowed the time comparison
     [](const DataDirectory& dir) {
         WriteCalendar(dir, Lines({"20.12.2026;;1e10x;Spät", "20.12.2026;;-3e9x;Früh",
                                   "20.12.2026;;9e999;Unendlich"}));
     },
     [](const Outcome& o) {
         EXPECT_EQ(o.lists.appointments,
                   (QStringList{QStringLiteral("Heute: Termin,1e10x. Spät"),
                                QStringLiteral("Heute: Termin,9e999. Unendlich")}));
     }},
};

} // namespace

TEST_P(BadInputTest, ReadsWhatItCanAndGoesOn) {
    DataDirectory dir;
    dir.writeBytes(QStringLiteral("SETTING.TXT"), "ShowBoth\r\n1\r\n");
    GetParam().write(dir);
    Outcome outcome;
    QElapsedTimer timer;
    timer.start();
    RunProgram(outcome, dir);
    EXPECT_LT(timer.elapsed(), 30000) << "far too slow for a file of this size";
    GetParam().expect(outcome);
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(BadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             return std::string(info.param.name);
                         });

TEST(BadInputPermissions, UnreadableFileCountsAsMissing) {
    DataDirectory dir;
    dir.writeBytes(QStringLiteral("CALENDAR.TXT"), "20.12.2026;;23:00;Geheim\r\n");
    const QString path = QDir(dir.path()).filePath(QStringLiteral("CALENDAR.TXT"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly)) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "file permissions do not keep this user out (running as root?); "
                        "FileThatCannotBeOpenedCountsAsMissing and BadInputFileKinds cover "
                        "files that nobody can open or read";
    }
    ProgramState state;
    fixtures::Prepare(state, dir, Today);
    ReadStartupFiles(state);
    EXPECT_EQ(state.model.appointmentCount, 0);
    EXPECT_TRUE(
        CheckBaseFiles(state).report.contains(QStringLiteral("CALENDAR.TXT: nicht lesbar")));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The same path for every user, root included: with no file descriptor left, opening the file
// fails although it exists and its permissions allow reading.
TEST(BadInputPermissions, FileThatCannotBeOpenedCountsAsMissing) {
    DataDirectory dir;
    dir.writeBytes(QStringLiteral("CALENDAR.TXT"), "20.12.2026;;23:00;Geheim\r\n");
    ProgramState state;
    fixtures::Prepare(state, dir, Today);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit none = previous;
    none.rlim_cur = static_cast<rlim_t>(lowestFree); // the next descriptor is one too many
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    ReadBaseFiles(state);
    TextLineReader reader(QDir(dir.path()).filePath(QStringLiteral("CALENDAR.TXT")), 10);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &previous), 0);
    EXPECT_EQ(reader.status(), FileOpenStatus::Unreadable);
    EXPECT_EQ(state.model.appointmentCount, 0);
    // With descriptors again the same file is read.
    ReadBaseFiles(state);
    EXPECT_EQ(state.model.appointmentCount, 1);
}

// Things in a file's place that no user, root included, can read as a text file: each counts as
// missing, and the reading neither blocks nor reads anything endless.
TEST(BadInputFileKinds, NothingButRegularFilesIsRead) {
    DataDirectory dir;
    dir.writeBytes(QStringLiteral("SETTING.TXT"), "ShowBoth\r\n1\r\n");
    dir.writeBytes(QStringLiteral("BIRTHDAY.TXT"), "20.12.xx;;1970;Anna\r\n");
    const QString fifo = fixtures::MakeFifo(dir, QStringLiteral("CALENDAR.TXT"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"),
                            QDir(dir.path()).filePath(QStringLiteral("XTRADATE.TXT"))));
    fixtures::WithoutBlockingOn(fifo, [&] {
        Outcome outcome;
        RunProgram(outcome, dir);
        EXPECT_EQ(outcome.state.model.appointmentCount, 0);
        EXPECT_EQ(outcome.state.model.specialDayCount, 0);
        EXPECT_EQ(outcome.state.model.birthdayCount, 1);
        EXPECT_EQ(outcome.grid.specialDayItems.size(), 0);
    });
}

TEST(BadInputFileKinds, SixtyMegabytesOfEmptyLinesFillTheTableAndNoMore) {
    DataDirectory dir;
    {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("XTRADATE.TXT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray block = ManyLines(1000, "");
        block += "01.01.xx;;0000;F;Neujahr\r\n";
        file.write(ManyLines(100, "24.12.xx;;0000;F;Heiligabend"));
        for (int i = 0; i < 60 * 1024 * 1024 / block.size(); ++i)
            file.write(block);
    }
    Outcome outcome;
    RunProgram(outcome, dir);
    EXPECT_EQ(outcome.state.model.specialDayCount, SpecialDayCapacity);
    EXPECT_EQ(outcome.grid.specialDayItems.size(), 100);
}

struct YearCase {
    int month;
    int year;
    bool shown;
};

class BadInputYearTest : public ::testing::TestWithParam<YearCase> {};

TEST_P(BadInputYearTest, YearsOutsideTheSupportedRangeShowAnEmptyGrid) {
    const YearCase c = GetParam();
    DataDirectory dir;
    dir.writeBytes(QStringLiteral("XTRADATE.TXT"), "01.01.xx;;0000;F;Neujahr\r\n");
    ProgramState state;
    fixtures::Prepare(state, dir, Today);
    ReadStartupFiles(state);

    const MonthGrid grid = LayOutMonthGrid(c.month, c.year, 1, state.model);
    EXPECT_EQ(grid.laidOut, c.shown);
    MonthViewState view;
    view.SelectedMonth = c.month;
    view.SelectedYear = c.year;
    view.SelectedDay = 31;
    ShowSelectedMonth(view, state.model);
    EXPECT_EQ(view.grid.laidOut, c.shown);
    if (c.shown) {
        EXPECT_GE(view.SelectedCell, 0);
    } else {
        EXPECT_EQ(view.SelectedCell, -1);
        for (const DayCell& cell : view.grid.cells)
            EXPECT_EQ(cell.caption, QString());
        EXPECT_FALSE(SelectDayCell(view, 10, state.model));
    }
    // The direct input takes only years 100 to 9990 and months 1 to 12.
    MonthViewState input;
    const bool taken = ApplyDirectInput(input, InputMode::Year, QString::number(c.year));
    EXPECT_EQ(taken, c.year >= 100 && c.year <= 9990);
    EXPECT_EQ(input.SelectedYear, taken ? c.year : 2000);
    EXPECT_EQ(ApplyDirectInput(input, InputMode::Month, QString::number(c.month)),
              c.month >= 1 && c.month <= 12);
}

INSTANTIATE_TEST_SUITE_P(Years, BadInputYearTest,
                         ::testing::Values(YearCase{1, 0, false}, YearCase{12, 99, false},
                                           YearCase{1, 100, true}, YearCase{12, 9999, true},
                                           YearCase{1, 10000, false}, YearCase{6, -1, false},
                                           YearCase{6, -32768, false}, YearCase{0, 2026, false},
                                           YearCase{13, 2026, false}, YearCase{-5, 2026, false}));

TEST(BadInputYears, MonthStepsStopAtTheEndsOfTheSupportedYears) {
    MonthViewState view;
    view.SelectedMonth = 12;
    view.SelectedYear = 9999;
    EXPECT_FALSE(StepMonth(view, 1));
    EXPECT_EQ(view.SelectedYear, 9999);
    view.SelectedMonth = 1;
    view.SelectedYear = 100;
    EXPECT_FALSE(StepMonth(view, -1));
    EXPECT_EQ(view.SelectedMonth, 1);
}
