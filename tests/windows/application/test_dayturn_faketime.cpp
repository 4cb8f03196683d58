// The day turns on the system's own clock, under faketime: from 31.12.2027 23:59:30 past
// midnight, then a jump of the clock a day forward and back. After each turn the two windows show
// what `kalender --list` prints for the new day. Run by dayturn_faketime.sh, which sets the clock
// through a faketime file that this test rewrites for the jumps.

#include "windows/application/application.h"

#include "files/programstate.h"
#include "model/daywatch.h"
#include "support/reminderwindowtext.h"
#include "support/windowtests.h"
#include "views/listoutput.h"
#include "views/reminders.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/reminder/reminderwindow.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kalender;
using kalender::windowtests::AsListOutput;
using kalender::windowtests::Control;
using kalender::windowtests::WriteDataFile;

class DayTurnOnTheSystemClock : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    ProgramState state;
    std::unique_ptr<Application> app;
    QString clockFile = qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE");
    qint64 offset = 0; // what the faketime file says, in seconds

    // What the program itself prints for today, on the same faked clock.
    QString ListedNow() const {
        QProcess list;
        list.start(QStringLiteral(KALENDER_PROGRAM), {"--list", "--data-dir", dir.path()});
        if (!list.waitForFinished(20000) || list.exitCode() != 0)
            qFatal("kalender --list failed: %s", list.readAllStandardError().constData());
        return QString::fromUtf8(list.readAllStandardOutput());
    }

    bool WaitForTheDayToTurn() const {
        QSignalSpy turned(app->dayWatch(), &DayWatch::dayChanged);
        return turned.wait(60000);
    }

    void JumpBy(qint64 seconds) {
        offset += seconds;
        QFile file(clockFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(clockFile));
        file.write((offset >= 0 ? "+" : "") + QByteArray::number(offset) + '\n');
    }

    void ShowsTheListOf(QDate day) {
        QCOMPARE(QDate::currentDate(), day);
        QCOMPARE(Control<QLabel>(app->reminderWindow(), "Label1")->text(), AppointmentHeading(day));
        QCOMPARE(AsListOutput(app->reminderWindow()), ListedNow());
        const MonthViewState& view = app->calendarWindow()->view();
        QCOMPARE(QDate(view.SelectedYear, view.SelectedMonth, view.SelectedDay), day);
        QTRY_VERIFY(app->reminderWindow()->windowTitle().contains(day.toString("dd.MM.yyyy")));
    }

private slots:
    void initTestCase() {
        const QDateTime now = QDateTime::currentDateTime();
        if (clockFile.isEmpty() || now < QDateTime(QDate(2027, 12, 31), QTime(23, 59)) ||
            now >= QDateTime(QDate(2028, 1, 1), QTime(0, 0)))
            QFAIL("to be run by dayturn_faketime.sh, on a clock set to 31.12.2027 23:59:30");
        QFile file(clockFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        offset = file.readAll().trimmed().toLongLong();
        WriteDataFile(dir.path(), "SETTING.TXT", {"ShowBoth", "1"});
        WriteDataFile(dir.path(), "CALENDAR.TXT",
                      {"31.12.2027;28.12.2027;18:00;Silvesterfeier",
                       "01.01.2028;30.12.2027;11:00;Neujahrsempfang",
                       "02.01.2028;01.01.2028;;Papiermüll", "05.01.xx7d;01.01.xx;19:00;Chor"});
        WriteDataFile(
            dir.path(), "BIRTHDAY.TXT",
            {"31.12.xx;;1950;Anna", "01.01.xx;;1980;Bernd", "02.01.xx;31.12.xx;1990;Clara"});
        WriteDataFile(dir.path(), "XTRADATE.TXT",
                      {"01.01.xx;27.12.xx;0000;F;Neujahr", "31.12.xx;;0000;B;Silvester",
                       "06.01.xx;02.01.xx;0000;F;Heilige Drei Könige"});
        state.files = DataLocation(dir.path());
        ReadStartupFiles(state);
        app = std::make_unique<Application>(state);
        app->RunStartup();
        QVERIFY(QTest::qWaitFor([this] { return app->startupComplete(); }));
        QVERIFY(QTest::qWaitForWindowExposed(app->reminderWindow()));
    }

    void beforeMidnight() { ShowsTheListOf(QDate(2027, 12, 31)); }

    void atMidnight() {
        QVERIFY(WaitForTheDayToTurn());
        ShowsTheListOf(QDate(2028, 1, 1));
    }

    void theClockJumpsADayForward() {
        JumpBy(24 * 3600);
        QVERIFY(WaitForTheDayToTurn());
        ShowsTheListOf(QDate(2028, 1, 2));
    }

    void theClockJumpsADayBack() {
        JumpBy(-24 * 3600);
        QVERIFY(WaitForTheDayToTurn());
        ShowsTheListOf(QDate(2028, 1, 1));
    }

    void cleanupTestCase() { app.reset(); }
};

QTEST_MAIN(DayTurnOnTheSystemClock)
#include "test_dayturn_faketime.moc"
