// The day turns while the program runs: at midnight and when the clock jumps, both windows show
// the new day at once.

#include "windows/application/application.h"

#include "app/headless.h"
#include "files/entryreader.h"
#include "files/programstate.h"
#include "model/daywatch.h"
#include "support/reminderwindowtext.h"
#include "support/sheetparts.h"
#include "support/windowtests.h"
#include "views/fulllists.h"
#include "views/listoutput.h"
#include "views/reminders.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/controls/sscommand.h"
#include "windows/controls/sspanel.h"
#include "windows/reminder/reminderwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kalender;
using kalender::windowtests::AsListOutput;
using kalender::windowtests::Control;
using kalender::windowtests::ListLines;
using kalender::windowtests::WriteDataFile;

namespace {

const QDate NewYearsEve(2027, 12, 31);
const QDate NewYear(2028, 1, 1);

// A wall clock that runs at the real pace from a start of the test's own, and jumps when told.
struct RunningClock {
    QDateTime start;
    QElapsedTimer elapsed;
    qint64 jumpedMs = 0;

    QDateTime now() const { return start.addMSecs(elapsed.elapsed() + jumpedMs); }
};

// The program started without --date, as main() starts it, on a clock of the test's own.
struct Program {
    QTemporaryDir dir;
    ProgramState state;
    RunningClock clock;
    std::unique_ptr<Application> app;

    explicit Program(const QDateTime& start, const char* displayMode = "ShowBoth") {
        WriteDataFile(dir.path(), "SETTING.TXT", {displayMode, "1"});
        WriteDataFile(dir.path(), "CALENDAR.TXT",
                      {"31.12.2027;28.12.2027;18:00;Silvesterfeier",
                       "01.01.2028;30.12.2027;11:00;Neujahrsempfang",
                       "03.01.2028;01.01.2028;09:00;Zahnarzt", "30.12.2027;;10:00;Einkauf"});
        WriteDataFile(dir.path(), "BIRTHDAY.TXT", {"31.12.xx;;1950;Anna", "01.01.xx;;1980;Bernd"});
        WriteDataFile(dir.path(), "XTRADATE.TXT",
                      {"01.01.xx;27.12.xx;0000;F;Neujahr", "31.12.xx;;0000;B;Silvester"});
        state.files = DataLocation(dir.path());
        clock.start = start;
        clock.elapsed.start();
        state.clock.setSource([this] { return clock.now(); });
        ReadStartupFiles(state); // as the run's state is read
        app = std::make_unique<Application>(state);
        app->RunStartup();
        if (!QTest::qWaitFor([this] { return app->startupComplete(); }))
            qFatal("start-up did not make its windows");
    }

    CalMsgWindow* reminder() const { return app->reminderWindow(); }
    CalendarWindow* calendar() const { return app->calendarWindow(); }

    // Waits for the watch's next day, by its own timers.
    bool waitForTheDayToTurn() const {
        QSignalSpy turned(app->dayWatch(), &DayWatch::dayChanged);
        return turned.wait(5000);
    }

    QDate selected() const {
        const MonthViewState& view = calendar()->view();
        return QDate(view.SelectedYear, view.SelectedMonth, view.SelectedDay);
    }

    QString shown(const char* label) const { return Control<QLabel>(calendar(), label)->text(); }
};

// What --list gives for that day and time over the same files.
QString ListOutputOf(const QString& directory, QDate today, QTime now) {
    ProgramState state;
    state.files = DataLocation(directory);
    state.clock.fixDate(today);
    state.clock.fixTime(now);
    ReadStartupFiles(state); // as the run's state is read
    return ListOutput(state, false);
}

int CellOf(const CalendarWindow* window, QDate date) {
    const MonthGrid& grid = window->view().grid;
    for (int k = 0; k < CellCount; ++k)
        if (grid.cells[static_cast<std::size_t>(k)].date == date)
            return k;
    return -1;
}

} // namespace

class DayTurnTest : public QObject {
    Q_OBJECT

private slots:
    void atMidnightBothWindowsShowTheNewDay() {
        Program p(QDateTime(NewYearsEve, QTime(23, 59, 59, 500)));
        QVERIFY(QTest::qWaitForWindowExposed(p.reminder()));
        QCOMPARE(Control<QLabel>(p.reminder(), "Label1")->text(),
                 QStringLiteral("Gemeldete Termine für Freitag, den 31.12.2027"));
        QCOMPARE(p.selected(), NewYearsEve);
        const QString clipboard = QGuiApplication::clipboard()->text();
        const std::uint64_t openings = BaseFileOpenings();

        QVERIFY(p.waitForTheDayToTurn());
        QCOMPARE(BaseFileOpenings(), openings); // the tables hold every day
        const QTime now = p.state.clock.now();
        QVERIFY(now < QTime(0, 0, 5));
        QCOMPARE(Control<QLabel>(p.reminder(), "Label1")->text(),
                 QStringLiteral("Gemeldete Termine für Samstag, den 01.01.2028"));
        QCOMPARE(AsListOutput(p.reminder()), ListOutputOf(p.dir.path(), NewYear, now));
        QVERIFY(ListLines(p.reminder(), "List1")
                    .contains(QStringLiteral("Heute: Termin,11:00. Neujahrsempfang")));
        // The title's date is the lists' day from the same moment on.
        QTRY_VERIFY(p.reminder()->windowTitle().endsWith(QStringLiteral("01.01.2028 00:00")));
        QVERIFY(p.reminder()->windowTitle().startsWith(QStringLiteral("Termineinträge")) ||
                p.reminder()->windowTitle().startsWith(u' '));

        QCOMPARE(p.selected(), NewYear);
        QCOMPARE(p.shown("DisplayMonth"), QStringLiteral("Januar"));
        QCOMPARE(p.shown("DisplayYear"), QStringLiteral("2028"));
        QCOMPARE(p.calendar()->view().SelectedCell, CellOf(p.calendar(), NewYear));
        QVERIFY(p.calendar()->windowTitle().startsWith(QStringLiteral("Samstag, 1.1.28 00:00:")));
        // The month lists are January's: Neujahr, Bernd and the two appointments.
        QCOMPARE(p.calendar()->view().grid.specialDayItems.size(), 1);
        QVERIFY(
            p.calendar()->view().grid.specialDayItems.front().endsWith(QStringLiteral("Neujahr")));
        QCOMPARE(p.calendar()->view().grid.appointmentItems.size(), 2);
        // No one chose a date: the clipboard keeps what the user put there.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void aCalendarMovedElsewhereStaysWhereTheUserLeftIt() {
        Program p(QDateTime(NewYearsEve, QTime(23, 59, 59, 500)), "ShowCalendar");
        QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
        QTest::mouseClick(Control(p.calendar(), "btnReduceMonth"), Qt::LeftButton);
        QCOMPARE(p.selected(), QDate(2027, 11, 1));
        const MonthGrid before = p.calendar()->view().grid;
        QVERIFY(p.waitForTheDayToTurn());
        QCOMPARE(p.selected(), QDate(2027, 11, 1));
        QCOMPARE(p.shown("DisplayMonth"), QStringLiteral("November"));
        QCOMPARE(p.calendar()->view().grid.birthdayItems, before.birthdayItems);
        QVERIFY(p.calendar()->windowTitle().startsWith(QStringLiteral("Montag, 1.11.27 00:00:")));
    }

    void theDayHintFollowsTheSelection() {
        // 30 December, selected, turns into 31 December: its cell is no longer "gesetztes Datum".
        Program p(QDateTime(QDate(2027, 12, 30), QTime(23, 59, 59, 500)), "ShowCalendar");
        QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
        const windowtests::SheetPart cell =
            windowtests::DayCellOf(p.calendar(), CellOf(p.calendar(), QDate(2027, 12, 30)));
        QTest::mouseMove(cell.sheet, cell.centre());
        auto* hint = Control<SSPanel>(p.calendar(), "SSPanel7");
        QTRY_VERIFY(hint->caption().contains(QStringLiteral("gesetztes Datum")));
        QVERIFY(p.waitForTheDayToTurn());
        QCOMPARE(p.selected(), NewYearsEve);
        QVERIFY(!hint->caption().contains(QStringLiteral("gesetztes Datum")));
        QVERIFY(hint->caption().contains(QStringLiteral("Termin 30. 10:00. Einkauf")));
    }

    void theClockJumpsADayForwardAndBack() {
        Program p(QDateTime(NewYearsEve, QTime(10, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(p.reminder()));
        const QString eve = AsListOutput(p.reminder());
        QCOMPARE(eve, ListOutputOf(p.dir.path(), NewYearsEve, p.state.clock.now()));

        p.clock.jumpedMs = 24 * 3600 * 1000; // a resume the next morning, or a clock set
        QVERIFY(p.waitForTheDayToTurn());
        QCOMPARE(AsListOutput(p.reminder()),
                 ListOutputOf(p.dir.path(), NewYear, p.state.clock.now()));
        QCOMPARE(p.selected(), NewYear);

        p.clock.jumpedMs = 0;
        QVERIFY(p.waitForTheDayToTurn());
        QCOMPARE(AsListOutput(p.reminder()), eve);
        QCOMPARE(p.selected(), NewYearsEve);
        QCOMPARE(p.shown("DisplayMonth"), QStringLiteral("Dezember"));
        QCOMPARE(p.shown("DisplayYear"), QStringLiteral("2027"));
    }

    void theTitleNamesTheDayOfTheHeadingAtEveryStep() {
        // A jump is seen within a second; the title steps every 70 ms in between. Every title
        // it shows names the day its heading names.
        Program p(QDateTime(NewYearsEve, QTime(10, 0)), "ShowMessage");
        QVERIFY(QTest::qWaitForWindowExposed(p.reminder()));
        const auto* heading = Control<QLabel>(p.reminder(), "Label1");
        QStringList disagreements;
        int titles = 0;
        connect(p.reminder(), &QWidget::windowTitleChanged, this, [&](const QString& title) {
            ++titles;
            const QString day = heading->text().right(10); // "dd.mm.yyyy"
            if (title.right(16).left(10) != day)
                disagreements << title.right(16) + QStringLiteral(" under ") + heading->text();
        });
        p.clock.jumpedMs = 24 * 3600 * 1000;
        QVERIFY(p.waitForTheDayToTurn());
        QTRY_VERIFY(titles > 3); // steps of the new day too
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(u'\n')));
        QVERIFY(heading->text().endsWith(QStringLiteral("01.01.2028")));
    }

    void eachListKeepsWhatItShowed() {
        // Today's entries only, and the whole birthday table: both for the new day.
        Program p(QDateTime(NewYearsEve, QTime(23, 59, 59, 0)), "ShowMessage");
        QVERIFY(QTest::qWaitForWindowExposed(p.reminder()));
        QTest::mouseClick(Control(p.reminder(), "SSCommand3"), Qt::LeftButton);
        QTest::mouseClick(Control(p.reminder(), "SSPanel1"), Qt::LeftButton);
        QCOMPARE(Control<QLabel>(p.reminder(), "Label2(0)")->text(),
                 QStringLiteral("Alle Geburtstage"));
        QCOMPARE(ListLines(p.reminder(), "List2"), FullBirthdayList(p.state.model, NewYearsEve));
        QVERIFY(p.waitForTheDayToTurn());
        ReminderLists todayOnly;
        ComputeReminders(TodayOnly, p.state.model, NewYear, p.state.clock.now(), todayOnly);
        QCOMPARE(ListLines(p.reminder(), "List1"), todayOnly.appointments);
        QCOMPARE(ListLines(p.reminder(), "List1"),
                 QStringList{"Heute: Termin,11:00. Neujahrsempfang"});
        QCOMPARE(ListLines(p.reminder(), "List3"), todayOnly.specialDays);
        QCOMPARE(ListLines(p.reminder(), "List2"), FullBirthdayList(p.state.model, NewYear));
        QVERIFY(ListLines(p.reminder(), "List2") != FullBirthdayList(p.state.model, NewYearsEve));
        QCOMPARE(Control<QLabel>(p.reminder(), "Label2(0)")->text(),
                 QStringLiteral("Alle Geburtstage"));
        QCOMPARE(Control<SSCommand>(p.reminder(), "SSCommand3")->caption(),
                 QStringLiteral("&Alle relevanten Termine"));
    }

    void aFixedDateStaysForTheRun() {
        QTemporaryDir dir;
        WriteDataFile(dir.path(), "SETTING.TXT", {"ShowMessage", "1"});
        ProgramState state;
        state.files = DataLocation(dir.path());
        state.clock.fixDate(NewYearsEve);
        ReadStartupFiles(state);
        Application app(state);
        app.RunStartup();
        QVERIFY(QTest::qWaitFor([&] { return app.startupComplete(); }));
        QVERIFY(!app.dayWatch()->watching());
        QSignalSpy turned(app.dayWatch(), &DayWatch::dayChanged);
        app.dayWatch()->checkForJump();
        QCOMPARE(turned.size(), 0);
    }
};

QTEST_MAIN(DayTurnTest)
#include "test_dayturn.moc"
