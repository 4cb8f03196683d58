// Benchmarks of the core on full tables: 2048 appointment lines, 1024 birthdays, 512 special
// days, written into a temporary directory. "--write-tables DIR" only writes the files, so that
// scripts can time the program on the same data.

#include "app/headless.h"
#include "app/runreading.h"
#include "astronomy/printlistofkind.h"
#include "files/programstate.h"
#include "ics/calendarevents.h"
#include "ics/icalendarwriter.h"
#include "views/monthgrid.h"
#include "views/printoutput.h"
#include "views/reminders.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

using namespace kalender;

namespace {

const QDate Today(2024, 6, 14); // a Friday
const QTime Now(10, 30);

// A fixed generator: the same tables on every run and every machine.
class Dice {
public:
    int operator()(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }

private:
    std::mt19937 engine_{19990808u};
};

QString DayMonth(QDate date) {
    return QString::asprintf("%02d.%02d.", date.day(), date.month());
}

QString Dated(QDate date) {
    return QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
}

const char* const Subjects[] = {"Zahnarzt",   "Besprechung", "Elternabend", "Friseur",
                                "Steuer",     "Kegeln",      "Chorprobe",   "Werkstatt",
                                "Geburtstag", "Abholen",     "Bank",        "Kino"};
const char* const Names[] = {"Hans Muster",  "Erika Beispiel", "Karl Meier", "Anna Schulze",
                             "Peter Becker", "Gisela Wolf",    "Uwe Krüger", "Jutta Hoffmann"};

// Dated lines around today, yearly "xx" and monthly "mm" lines, some comments and a few repeats.
QStringList AppointmentLines() {
    Dice dice;
    QStringList lines{QStringLiteral("[Termine]")};
    while (lines.size() < AppointmentCapacity) {
        const int n = static_cast<int>(lines.size());
        const QString text = QString::asprintf("%02d:%02d;%s;Raum %d", 7 + dice(12), 15 * dice(4),
                                               Subjects[dice(12)], dice(100));
        if (n % 500 == 250) {
            // Weekly, fortnightly, every 30 days and yearly: 53 + 27 + 13 + 2 occurrences.
            static const char* const intervals[] = {"7d", "ed", "ud", "Ad"};
            const QString date = QStringLiteral("03.01.xx") + intervals[(n / 500) % 4];
            lines << date + QStringLiteral(";01.01.xx;") + text;
        } else if (n % 97 == 0) {
            lines << QStringLiteral("; Bemerkung ") + QString::number(n);
        } else if (n % 8 == 0) {
            const int day = 1 + dice(28);
            lines << QString::asprintf("%02d.mm;%02d.mm;", day, day > 3 ? day - 3 : day) + text;
        } else if (n % 4 == 1) {
            const QDate date = QDate(2001, 1, 1).addDays(dice(365));
            lines << DayMonth(date) + QStringLiteral("xx;") + DayMonth(date.addDays(-7)) +
                         QStringLiteral("xx;") + text;
        } else {
            const QDate date = Today.addDays(dice(540) - 180);
            lines << Dated(date) + u';' + Dated(date.addDays(-dice(15))) + u';' + text;
        }
    }
    return lines;
}

QStringList BirthdayLines() {
    Dice dice;
    QStringList lines{QStringLiteral("[Geburtstage]")};
    while (lines.size() < BirthdayCapacity) {
        const int n = static_cast<int>(lines.size());
        const QDate date = n % 200 == 0 ? QDate(2000, 2, 29) : QDate(2001, 1, 1).addDays(dice(365));
        lines << DayMonth(date) + QStringLiteral("xx;") + DayMonth(date.addDays(-dice(14))) +
                     QStringLiteral("xx;") + QString::number(1930 + dice(90)) + u';' +
                     Names[dice(8)] + u' ' + QString::number(n) + u';';
    }
    return lines;
}

// Fixed holidays, Easter-relative days and dated single events of every kind.
QStringList SpecialDayLines() {
    Dice dice;
    static const char kinds[] = {'F', 'D', 'A', 'B', 'P'};
    QStringList lines{QStringLiteral("[Feiertage]")};
    while (lines.size() < SpecialDayCapacity) {
        const int n = static_cast<int>(lines.size());
        const QChar kind = QLatin1Char(kinds[dice(5)]);
        if (n % 4 == 0) {
            lines << QString::asprintf("ot.om.xx;ot.om.xx;%+04d;", dice(120) - 48)
                             .replace(u'+', u'0') +
                         kind + QStringLiteral(";Osterbezogen ") + QString::number(n);
        } else if (n % 4 == 1) {
            const QDate date = QDate(2001, 1, 1).addDays(dice(365));
            lines << DayMonth(date) + QStringLiteral("xx;;0000;") + kind +
                         QStringLiteral(";Gedenktag ") + QString::number(n);
        } else {
            const QDate date = Today.addDays(dice(400) - 100);
            lines << Dated(date) + u';' + Dated(date.addDays(-dice(10))) +
                         QStringLiteral(";0000;") + kind + QStringLiteral(";Ereignis ") +
                         QString::number(n);
        }
    }
    return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Windows-1252 with CR LF, as an old editor saves the files.
    const QByteArray bytes = lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    return file.write(bytes) == bytes.size();
}

bool WriteTables(const QString& directory) {
    const QDir dir(directory);
    return WriteLines(dir.filePath(QStringLiteral("SETTING.TXT")),
                      {QStringLiteral("ShowBoth"), QStringLiteral("1")}) &&
           WriteLines(dir.filePath(QStringLiteral("CALENDAR.TXT")), AppointmentLines()) &&
           WriteLines(dir.filePath(QStringLiteral("BIRTHDAY.TXT")), BirthdayLines()) &&
           WriteLines(dir.filePath(QStringLiteral("XTRADATE.TXT")), SpecialDayLines());
}

// The data directory and a state read from it as start-up reads it, clock fixed.
struct Fixture {
    QTemporaryDir dir;
    ProgramState state;
    ProgramState sources;

    Fixture() {
        if (!dir.isValid() || !WriteTables(dir.path()))
            std::abort();
        state.files = DataLocation(dir.path());
        state.clock.fixDate(Today);
        state.clock.fixTime(Now);
        ReadStartupFiles(state);
        sources = state;
        sources.keepSources = true; // as the export reads them
        ReadBaseFiles(sources);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The three base files into the model, as start-up reads them.
void BM_ReadCalendarModel(benchmark::State& bench) {
    ProgramState& state = Shared().state;
    for (auto _ : bench)
        ReadBaseFiles(state);
    bench.counters["entries"] =
        static_cast<double>(state.model.appointments.size() + state.model.birthdays.size() +
                            state.model.specialDays.size());
}

// A runaway XTRADATE.TXT: 60 MiB of empty lines. The reader stops at the full table, so this
// costs about what a full table of real lines costs, not what the file's size would.
void BM_ReadSpecialDaysOfSixtyMegabytes(benchmark::State& bench) {
    QTemporaryDir dir;
    {
        QFile file(dir.filePath(QStringLiteral("XTRADATE.TXT")));
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
            std::abort();
        const QByteArray block(1024 * 1024, '\n');
        for (int i = 0; i < 60; ++i)
            file.write(block);
    }
    ProgramState state;
    state.files = DataLocation(dir.path());
    for (auto _ : bench)
        ReadBaseFiles(state);
    bench.counters["entries"] = state.model.specialDayCount;
}

void BM_ComputeReminders(benchmark::State& bench) {
    ProgramState& state = Shared().state;
    ReminderLists lists;
    for (auto _ : bench)
        ComputeReminders(AllRelevant, state.model, state.clock.today(), state.clock.now(), lists);
    bench.counters["lines"] = static_cast<double>(
        lists.appointments.size() + lists.birthdays.size() + lists.specialDays.size());
}

// A month as the Calendar window builds it: from the model, no file read.
void BM_BuildMonthGrid(benchmark::State& bench) {
    ProgramState& state = Shared().state;
    MonthGrid grid;
    for (auto _ : bench) {
        grid = LayOutMonthGrid(Today.month(), Today.year(), Today.day(), state.model);
        benchmark::DoNotOptimize(grid);
    }
    bench.counters["listed"] = static_cast<double>(
        grid.specialDayItems.size() + grid.birthdayItems.size() + grid.appointmentItems.size());
}

// The whole of --list inside the process: settings, three base files, reminders, text.
void BM_ListOutput(benchmark::State& bench) {
    ProgramState& state = Shared().state;
    for (auto _ : bench) {
        ReadForRun(state, RunReading::SettingsAndBaseFiles);
        QString text = ListOutput(state, false);
        benchmark::DoNotOptimize(text);
    }
}

// The printed lists of a whole year on full tables, as "--print" and the print menu build them:
// twelve months of resolved entries, sorted; a year of sunrises, sunsets and events.
void BM_PrintList(benchmark::State& bench, PrintListKind kind) {
    ProgramState& state = Shared().state;
    PrintDocument list;
    for (auto _ : bench) {
        list = BuildPrintList(state, kind, {Today.year(), 0});
        benchmark::DoNotOptimize(list);
    }
    qsizetype rows = 0; // a year's list comes in months
    for (const PrintSection& section : list.sections)
        rows += section.rows.size();
    bench.counters["rows"] = static_cast<double>(rows);
}

// The whole of "--print astro" inside the process, text included.
void BM_PrintTextOutputAstronomy(benchmark::State& bench) {
    ProgramState& state = Shared().state;
    for (auto _ : bench) {
        ReadForRun(state, RunReading::Settings);
        QString text = PrintTextOutput(state, PrintListKind::Astronomy, {Today.year(), 0});
        benchmark::DoNotOptimize(text);
    }
}

// --ics without its reading: the events of the model as read, then libical's text.
void BM_CalendarEvents(benchmark::State& bench) {
    const CalendarModel& model = Shared().sources.model;
    std::size_t events = 0;
    for (auto _ : bench) {
        auto computed = CalendarEvents(model, YearRange{Today.year(), Today.year() + 4});
        events = computed.size();
        benchmark::DoNotOptimize(computed);
    }
    bench.counters["events"] = static_cast<double>(events);
}

void BM_WriteICalendar(benchmark::State& bench) {
    const auto events =
        CalendarEvents(Shared().sources.model, YearRange{Today.year(), Today.year() + 4});
    const QTimeZone zone("Europe/Berlin");
    const QDateTime stamp(Today, Now, zone);
    for (auto _ : bench) {
        QByteArray text = WriteICalendar(events, zone, stamp);
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK_CAPTURE(BM_PrintList, appointments, PrintListKind::Appointments)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrintList, birthdays, PrintListKind::Birthdays)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrintList, astronomy, PrintListKind::Astronomy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrintList, special_days, PrintListKind::SpecialDays)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrintList, month_sheet, PrintListKind::MonthSheet)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintTextOutputAstronomy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalendarEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteICalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCalendarModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSpecialDaysOfSixtyMegabytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeReminders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildMonthGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListOutput)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-tables") == 0) {
        if (!WriteTables(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "kalender_bench: cannot write the tables into %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
