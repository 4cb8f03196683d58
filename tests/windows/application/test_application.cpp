#include "windows/application/application.h"

#include "app/headless.h"
#include "files/entryreader.h"
#include "files/programstate.h"
#include "support/sheetparts.h"
#include "support/windowtests.h"
#include "views/reminders.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/reminder/reminderwindow.h"

#include "windows/controls/sscommand.h"
#include "windows/controls/sspanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalender;
using kalender::windowtests::Control;
using kalender::windowtests::WriteDataFile;

namespace {

// Monday 9 August 1999, 10:00.
const QDate Today(1999, 8, 9);

// A program over a data directory of its own, started as main() starts it.
struct Program {
    // Members are destroyed in reverse order: the application goes first, then the state it works
    // on, and the directory with the files last. Keep this order when adding members.
    QTemporaryDir dir;
    ProgramState state;
    std::unique_ptr<Application> app;

    // Unless told otherwise, waits until start-up has made every window.
    explicit Program(const QStringList& settings, bool writeSettings = true,
                     bool waitForStartup = true, const QStringList& moreAppointments = {}) {
        if (writeSettings)
            WriteDataFile(dir.path(), "SETTING.TXT", settings);
        WriteDataFile(
            dir.path(), "CALENDAR.TXT",
            QStringList{"09.08.1999;02.08.1999;14:30;Zahnarzt", "03.01.xx7d;31.12.xx;19:00;Chor"} +
                moreAppointments);
        WriteDataFile(dir.path(), "BIRTHDAY.TXT", {"07.08.xx;;1949;Anna"});
        WriteDataFile(dir.path(), "XTRADATE.TXT", {"15.08.xx;08.08.xx;0000;F;Mariä Himmelfahrt"});
        state.files = DataLocation(dir.path());
        state.clock.fixDate(Today);
        state.clock.fixTime(QTime(10, 0));
        ReadStartupFiles(state); // as the run's state is read
        app = std::make_unique<Application>(state);
        app->RunStartup();
        if (waitForStartup)
            if (!QTest::qWaitFor([this] { return app->startupComplete(); }))
                qFatal("start-up did not make its windows");
    }

    // Both accessors ask the application each time, since windows are closed and created anew
    // during a run. The Calendar can be null, as in the mode that shows only the reminder window.
    CalMsgWindow* reminder() const { return app->reminderWindow(); }
    CalendarWindow* calendar() const { return app->calendarWindow(); }
};

// The lines of the three lists, as --list writes them under their headings.
QStringList ListLines(const QWidget* reminder) {
    QStringList lines;
    for (const char* name : {"List1", "List2", "List3"}) {
        const QListWidget* list = Control<QListWidget>(reminder, name);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
    }
    return lines;
}

QStringList ListOutputLines(const QString& directory, QDate today, QTime now) {
    ProgramState state;
    state.files = DataLocation(directory);
    state.clock.fixDate(today);
    state.clock.fixTime(now);
    ReadStartupFiles(state); // as the run's state is read
    QStringList lines = ListOutput(state, false).split(u'\n');
    // Only the entries' lines: the headings and the empty lines between the lists go.
    lines.removeAll(QString());
    lines.removeAll(AppointmentHeading(today));
    lines.removeAll(QStringLiteral("Geburtstage"));
    lines.removeAll(QStringLiteral("Feiertage, besondere Tage"));
    return lines;
}

// A program on Christmas Eve 2026, with entries that a sheet of another year would resolve
// differently.
struct ChristmasProgram {
    QTemporaryDir dir;
    ProgramState state;
    std::unique_ptr<Application> app;
    // Declared before the constructor body uses them and kept as members, so that a test can hand
    // the same moment to ListOutputLines().
    const QDate today{2026, 12, 24};
    const QTime now{10, 0};

    ChristmasProgram() {
        WriteDataFile(dir.path(), "SETTING.TXT", {"ShowCalendar", "1"});
        WriteDataFile(dir.path(), "CALENDAR.TXT",
                      {"24.12.xx;20.12.xx;18:00;Bescherung", "05.01.xx7d;01.01.xx;19:00;Chor",
                       "02.01.xx;28.12.xx;11:00;Empfang", "15.mm.mm;;08:00;Miete"});
        WriteDataFile(dir.path(), "BIRTHDAY.TXT", {"27.12.xx;20.12.xx;1960;Hans"});
        WriteDataFile(dir.path(), "XTRADATE.TXT",
                      {"24.12.xx;20.12.xx;0000;F;Heiligabend", "ot.om.xx;;-002;F;Karfreitag",
                       "01.01.xx;27.12.xx;0000;F;Neujahr"});
        state.files = DataLocation(dir.path());
        state.clock.fixDate(today);
        state.clock.fixTime(now);
        ReadStartupFiles(state); // as the run's state is read
        app = std::make_unique<Application>(state);
        app->RunStartup();
        if (!QTest::qWaitFor([this] { return app->startupComplete(); }))
            qFatal("start-up did not make its windows");
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // A row gives the lines of SETTING.TXT and what must follow from them. The mode word is
    // matched exactly: another letter case or a trailing blank shows the Calendar alone, as a
    // missing file does, while the bracketed line shows both windows. The second line still counts
    // in these cases, as the 3 years of the bracketed row show.
    void displayModes_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("writeSettings");
        QTest::addColumn<bool>("calendarShown");
        QTest::addColumn<bool>("reminderShown");
        QTest::addColumn<double>("repeatYears");
        QTest::newRow("ShowBoth") << QStringList{"ShowBoth", "1"} << true << true << true << 1.0;
        QTest::newRow("ShowMessage, two years")
            << QStringList{"ShowMessage", "2"} << true << false << true << 2.0;
        QTest::newRow("ShowCalendar")
            << QStringList{"ShowCalendar", "1"} << true << true << false << 1.0;
        QTest::newRow("comment line")
            << QStringList{"[Anzeige]", "3"} << true << true << true << 3.0;
        QTest::newRow("other letter case")
            << QStringList{"showmessage", "1"} << true << true << false << 1.0;
        QTest::newRow("trailing blank")
            << QStringList{"ShowBoth ", "1"} << true << true << false << 1.0;
        QTest::newRow("no SETTING.TXT") << QStringList{} << false << true << false << 1.0;
    }

    void displayModes() {
        QFETCH(QStringList, settings);
        QFETCH(bool, writeSettings);
        QFETCH(bool, calendarShown);
        QFETCH(bool, reminderShown);
        QFETCH(double, repeatYears);
        Program program(settings, writeSettings);
        // The null check comes first because the Calendar need not exist when only the reminder
        // window is shown.
        QCOMPARE(program.calendar() != nullptr && program.calendar()->isVisible(), calendarShown);
        // The reminder window exists in every mode, its lists filled and its timer running.
        QVERIFY(program.reminder());
        QCOMPARE(program.reminder()->isVisible(), reminderShown);
        QCOMPARE(program.reminder()->lists().appointments,
                 QStringList{"Heute: Termin,14:30. Zahnarzt"});
        QCOMPARE(program.reminder()->lists().birthdays,
                 QStringList{"Vorgestern Sa,07.08.1999, Anna 50ter"});
        QCOMPARE(program.reminder()->lists().specialDays,
                 QStringList{"15.08.1999  Mariä Himmelfahrt"});
        // The list widget itself is filled, not just the data behind it, even while the window is
        // hidden.
        QCOMPARE(Control<QListWidget>(program.reminder(), "List1")->count(), 1);
        QVERIFY(Control<QTimer>(program.reminder(), "Timer1")->isActive());
        // RepeatYears 0 is used as one year: 53 weekly occurrences of the choir, or 105 in two.
        QCOMPARE(program.state.settings.RepeatYears, repeatYears);
        // The fixed appointment counts 1, the weekly series 52 for each year plus its first
        // occurrence: 53, 105 or 157.
        QCOMPARE(program.state.model.appointmentCount, 1 + (repeatYears == 2.0   ? 105
                                                            : repeatYears == 3.0 ? 157
                                                                                 : 53));
    }

    void theCalendarIsPaintedBeforeTheReminderWindowIsMade() {
        for (const char* mode : {"ShowBoth", "ShowCalendar"}) {
            Program program({mode, "1"}, true, false);
            // Right after the start only the Calendar window stands, shown: the reminder window
            // is made and filled once the Calendar has been painted.
            QVERIFY(program.calendar() && program.calendar()->isVisible());
            QVERIFY(!program.reminder());
            QSignalSpy painted(program.calendar(), &CalendarWindow::firstPainted);
            QVERIFY(painted.wait());
            QVERIFY(!program.reminder()); // not within the paint
            QTRY_VERIFY(program.app->startupComplete());
            QVERIFY(program.reminder());
            QCOMPARE(program.reminder()->lists().appointments,
                     QStringList{"Heute: Termin,14:30. Zahnarzt"});
            QCOMPARE(program.reminder()->isVisible(), QByteArray(mode) == "ShowBoth");
        }
    }

    void showBothPutsTheReminderWindowInFront() {
        Program program({"ShowBoth", "1"});
        // The window system activates windows asynchronously, so the test has to wait before it
        // compares.
        QVERIFY(QTest::qWaitForWindowActive(program.reminder()));
        QCOMPARE(QApplication::activeWindow(), program.reminder());
    }

    // At start the reminder window has the focus: a day's tooltip still shows over the Calendar.
    void dayTooltipShowsWhileTheReminderWindowIsActive() {
        QStringList crowded;
        for (int i = 1; i <= 9; ++i)
            crowded << QStringLiteral("20.08.1999;;%1:00;Termin Nummer %1").arg(10 + i);
        Program program({"ShowBoth", "1"}, true, true, crowded);
        CalendarWindow* calendar = program.calendar();
        QVERIFY(QTest::qWaitForWindowExposed(calendar));
        QVERIFY(QTest::qWaitForWindowActive(program.reminder()));
        // The reminder window aside, so that the pointer lies over the Calendar alone.
        program.reminder()->move(calendar->frameGeometry().right() + 50, 0);
        const auto& cells = calendar->view().grid.cells;
        const auto crowdedDay = std::find_if(cells.begin(), cells.end(), [](const auto& cell) {
            return cell.date == QDate(1999, 8, 20);
        });
        QVERIFY(crowdedDay != cells.end());
        const windowtests::SheetPart day =
            windowtests::DayCellOf(calendar, int(crowdedDay - cells.begin()));
        QVERIFY(
            !program.reminder()->frameGeometry().contains(day.sheet->mapToGlobal(day.centre())));

        QCursor::setPos(QPoint(-1000, -1000));
        QTest::mouseMove(day.sheet, day.centre());
        QVERIFY(day.toolTip().contains(QStringLiteral("Termin 20. 11:00. Termin Nummer 11")));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), day.toolTip());
        QCOMPARE(QApplication::activeWindow(), program.reminder()); // the focus stayed there
        QToolTip::hideText();
    }

    void closingTheCalendarWhileTheReminderWindowIsActiveGoesOn() {
        Program program({"ShowBoth", "1"});
        QSignalSpy ending(program.app.get(), &Application::programEnding);
        // The reminder window must be the active one before the Calendar closes, because the
        // active window decides whether closing ends the program.
        QVERIFY(QTest::qWaitForWindowActive(program.reminder()));
        // A QPointer turns null when the window is deleted, which a plain pointer would not show.
        QPointer<CalendarWindow> calendar = program.calendar();
        calendar->close();
        // The deletion comes from the event loop, so the check has to keep it running until the
        // pointer is null.
        QTRY_VERIFY(!calendar);
        QCOMPARE(ending.count(), 0);
        QGuiApplication::clipboard()->setText("x");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x"));
    }

    void closingTheActiveCalendarEndsTheProgram() {
        Program program({"ShowCalendar", "1"});
        QSignalSpy ending(program.app.get(), &Application::programEnding);
        // The counterpart to the test above: here the Calendar itself is active when it closes.
        QVERIFY(QTest::qWaitForWindowActive(program.calendar()));
        // A known text first, so that the date found afterwards can only come from closing the
        // Calendar.
        QGuiApplication::clipboard()->setText("x");
        program.calendar()->close();
        // Compared without waiting, as the signal is sent while close() is still running.
        QCOMPARE(ending.count(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("09.08.1999"));
    }

    void reminderCommandOfTheCalendarKeepsTheProgramAlive() {
        Program program({"ShowCalendar", "1"});
        QSignalSpy ending(program.app.get(), &Application::programEnding);
        QPointer<CalendarWindow> calendar = program.calendar();
        // This click also takes the Calendar away, but in favour of the reminder window, so it
        // must not count as the end of the program.
        QTest::mouseClick(Control<SSPanel>(calendar, "SSPanel2"), Qt::LeftButton);
        QTRY_VERIFY(!calendar);
        QCOMPARE(ending.count(), 0);
        QVERIFY(program.reminder()->isVisible());
        QCOMPARE(Control<SSCommand>(program.reminder(), "SSCommand3")->caption(),
                 QStringLiteral("&Nur Termine für Heute"));
        // "&Zum Kalender" closes the reminder window and loads the Calendar afresh.
        QPointer<CalMsgWindow> reminder = program.reminder();
        QTest::mouseClick(Control<SSCommand>(reminder, "SSCommand1"), Qt::LeftButton);
        QTRY_VERIFY(!reminder);
        QVERIFY(program.calendar() && program.calendar()->isVisible());
        // The new Calendar starts on today's date, the 9th.
        QCOMPARE(program.calendar()->view().SelectedDay, 9);
        QCOMPARE(ending.count(), 0);
    }

    void beendenEndsAtOnceWithoutTheCalendarsClosingStep() {
        // The event loop runs, as in the program: leaving it must not close the Calendar first.
        Program program({"ShowBoth", "1"});
        QSignalSpy ending(program.app.get(), &Application::programEnding);
        QPointer<CalendarWindow> calendar = program.calendar();
        QVERIFY(QTest::qWaitForWindowActive(program.reminder()));
        QGuiApplication::clipboard()->setText("unberührt");
        bool clicked = false;
        // Queued now, this runs once exec() has started the loop. The lambda may use the local
        // variables by reference because exec() returns within their scope.
        QTimer::singleShot(0, program.reminder(), [&] {
            clicked = true;
            QTest::mouseClick(Control<SSCommand>(program.reminder(), "SSCommand2"), Qt::LeftButton);
        });
        // Should the click not end the loop, this does, with another status.
        QTimer fallback;
        fallback.setSingleShot(true);
        // Status 7 differs from the 0 of a regular end, so a click without effect fails the test
        // instead of hanging it.
        connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        fallback.start(5000);
        const int status = QApplication::exec();
        QVERIFY(clicked);
        QCOMPARE(status, 0);
        QCOMPARE(ending.count(), 1);
        // Closing the active Calendar would have put the date here; the untouched text shows that
        // this step did not run.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("unberührt"));
        QVERIFY(calendar && calendar->isVisible());
        // Events still queued from the ending run no closing step either.
        QTest::qWait(50);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("unberührt"));
    }

    // The reminder window is a function of the files and today: whatever the sheet showed
    // before, it lists what --list lists.
    void reminderWindowAfterTheSheetMovedAYearOnListsWhatTheListGives() {
        ChristmasProgram program;
        CalendarWindow* calendar = program.app->calendarWindow();
        QVERIFY(calendar);
        // Taken before the sheet moves and from a separate state, so it is independent of the
        // clicks that follow.
        const QStringList expected =
            ListOutputLines(program.dir.path(), program.today, program.now);
        // Makes sure the comparison at the end is not one between two empty lists.
        QVERIFY(expected.contains(QStringLiteral(" Heiligabend")));
        // From December 2026, 13 months lead to January 2028, so the sheet stands in another year
        // than today.
        for (int i = 0; i < 13; ++i)
            QTest::mouseClick(Control<SSPanel>(calendar, "btnAddMonth"), Qt::LeftButton);
        QCOMPARE(calendar->view().SelectedYear, 2028);
        QCOMPARE(calendar->view().SelectedMonth, 1);
        QTest::mouseClick(Control<SSPanel>(calendar, "SSPanel2"), Qt::LeftButton);
        QVERIFY(program.app->reminderWindow()->isVisible());
        QCOMPARE(ListLines(program.app->reminderWindow()), expected);
    }

    // Stepping the sheet reads no base file: the model was read at start.
    void steppingTheSheetAHundredMonthsOpensNoFile() {
        ChristmasProgram program;
        CalendarWindow* calendar = program.app->calendarWindow();
        const std::uint64_t before = BaseFileOpenings();
        for (int i = 0; i < 100; ++i)
            QTest::mouseClick(Control<SSPanel>(calendar, "btnAddMonth"), Qt::LeftButton);
        QCOMPARE(calendar->view().SelectedYear, 2035);
        QCOMPARE(calendar->view().SelectedMonth, 4);
        windowtests::ClickDayCell(calendar, 17);
        QCOMPARE(BaseFileOpenings(), before);
        // The counter does count: the return to today reads the three files again.
        QTest::mouseClick(Control<SSPanel>(calendar, "SSPanel1"), Qt::LeftButton);
        QCOMPARE(BaseFileOpenings(), before + 3);
    }

    void editedBaseFileIsReadAgainKeepingTheMonthOnDisplay() {
        Program program({"ShowCalendar", "1"});
        CalendarWindow* calendar = program.calendar();
        QTest::mouseClick(Control<SSPanel>(calendar, "btnAddMonth"), Qt::LeftButton);
        QCOMPARE(calendar->view().SelectedMonth, 9);
        QGuiApplication::clipboard()->setText("vorher");
        WriteDataFile(program.dir.path(), "CALENDAR.TXT",
                      {"09.08.1999;02.08.1999;14:30;Zahnarzt", "20.09.1999;;11:00;Neuer Termin"});
        QTRY_COMPARE_WITH_TIMEOUT(calendar->view().grid.appointmentItems,
                                  QStringList{"20. 11:00. Neuer Termin"}, 5000);
        QCOMPARE(calendar->view().SelectedMonth, 9);
        QCOMPARE(calendar->view().SelectedDay, 9);
        QCOMPARE(calendar->view().SelectedYear, 1999);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
        QCOMPARE(program.state.model.appointmentCount, 2);
    }

    // CALENDAR.TXT missing and a FIFO in place of XTRADATE.TXT, which every grid build and day
    // click read again: the windows open with empty lists, say nothing and never wait.
    void aMissingFileAndAFifoLeaveTheWindowsSilent() {
        QTemporaryDir dir;
        WriteDataFile(dir.path(), "SETTING.TXT", {"ShowBoth", "1"});
        WriteDataFile(dir.path(), "BIRTHDAY.TXT", {"07.08.xx;;1949;Anna"});
        const QByteArray fifo = QFile::encodeName(dir.filePath("XTRADATE.TXT"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // Should anything block on the FIFO, a writer comes after five seconds and releases it.
        std::atomic<bool> done = false;
        std::atomic<bool> released = false;
        std::thread watchdog([&] {
            for (int i = 0; i < 50 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done)
                return;
            released = true;
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        });
        ProgramState state;
        state.files = DataLocation(dir.path());
        state.clock.fixDate(Today);
        state.clock.fixTime(QTime(10, 0));
        ReadStartupFiles(state); // as the run's state is read
        Application app(state);
        app.RunStartup();
        QVERIFY(QTest::qWaitFor([&] { return app.startupComplete(); }));
        CalendarWindow* calendar = app.calendarWindow();
        QVERIFY(calendar);
        windowtests::ClickDayCell(calendar, 17);
        QCOMPARE(calendar->view().SelectedDay, 18);
        QTest::mouseClick(Control<SSPanel>(calendar, "btnAddMonth"), Qt::LeftButton);
        done = true;
        watchdog.join();
        QVERIFY2(!released, "reading the FIFO blocked");
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(calendar->view().SelectedMonth, 9);
        QVERIFY(app.reminderWindow()->lists().appointments.isEmpty());
        QVERIFY(app.reminderWindow()->lists().specialDays.isEmpty());
        QCOMPARE(app.reminderWindow()->lists().birthdays,
                 QStringList{"Vorgestern Sa,07.08.1999, Anna 50ter"});
        QCOMPARE(state.model.specialDayCount, 0);
    }
};

// Creates the application object the widgets need and runs the private slots as tests. The moc
// file has to be included below because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(ApplicationTest)
#include "test_application.moc"
