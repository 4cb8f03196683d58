// The program only reads its files: a whole session over a data directory, through start-up,
// every command of both windows, a live reload and the end, leaves every file byte for byte and
// by modification time as it was, and adds none.

#include "windows/application/application.h"

#include "files/programstate.h"
#include "support/sheetparts.h"
#include "support/windowtests.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/reminder/reminderwindow.h"

#include "windows/controls/sscommand.h"
#include "windows/controls/sspanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kalender;
using kalender::windowtests::Control;

namespace {

struct FileState {
    QByteArray hash;
    QDateTime modified;
    friend bool operator==(const FileState&, const FileState&) = default;
};

QMap<QString, FileState> Snapshot(const QString& directory) {
    QMap<QString, FileState> files;
    QDirIterator it(directory,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        FileState state;
        if (file.open(QIODevice::ReadOnly))
            state.hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        state.modified = QFileInfo(path).lastModified();
        files.insert(QDir(directory).relativeFilePath(path), state);
    }
    return files;
}

void Copy(const QString& from, const QString& to) {
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
    // Older time stamps make any rewrite, even one of the same bytes, show.
    QFile file(to);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)),
                             QFileDevice::FileModificationTime));
}

// Dismisses the modal window that a command opens, from the event loop that the command runs.
void DismissNextModal() {
    QTimer::singleShot(200, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace

class NothingWrittenTest : public QObject {
    Q_OBJECT

private slots:
    void wholeSessionLeavesTheDataDirectoryAsItWas() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name :
             {"SETTING.TXT", "CALENDAR.TXT", "BIRTHDAY.TXT", "XTRADATE.TXT", "INFO.TXT"})
            Copy(QStringLiteral(KALENDER_SAMPLE_DATA "/") + QString::fromUtf8(name),
                 dir.filePath(QString::fromUtf8(name)));
        const auto before = Snapshot(dir.path());
        QCOMPARE(before.size(), 5);

        // External programs that exist and write nothing.
        qputenv("KALENDER_VIEWER", "true");
        qputenv("KALENDER_EDITOR", "true");

        ProgramState state;
        state.files = DataLocation(dir.path());
        state.clock.fixDate(QDate(2026, 12, 20));
        state.clock.fixTime(QTime(10, 0));
        {
            ReadStartupFiles(state); // as the run's state is read
            Application app(state);
            app.RunStartup();
            QVERIFY(QTest::qWaitFor([&] { return app.startupComplete(); }));
            CalMsgWindow* reminder = app.reminderWindow();
            for (const char* name : {"SSCommand3", "SSCommand3"})
                QTest::mouseClick(Control<SSCommand>(reminder, name), Qt::LeftButton);
            // The print dialog of "&Listen drucken", cancelled.
            DismissNextModal();
            QTest::mouseClick(Control<SSCommand>(reminder, "SSCommand4"), Qt::LeftButton);
            for (const char* name :
                 {"SSPanel1", "SSPanel2", "SSPanel3", "SSPanel1", "SSPanel2", "SSPanel3"})
                QTest::mouseClick(Control<SSPanel>(reminder, name), Qt::LeftButton);

            CalendarWindow* calendar = app.calendarWindow();
            for (const char* name :
                 {"btnAddMonth", "btnAddYear", "btnReduceMonth", "btnReduceYear", "SSPanel5",
                  "SSPanel5", "SSPanel5", "SSPanel4", "SSPanel8", "SSPanel1"})
                QTest::mouseClick(Control<SSPanel>(calendar, name), Qt::LeftButton);
            windowtests::ClickDayCell(calendar, 10);
            windowtests::ClickDayCell(calendar, 0);
            QTest::mouseClick(Control<QWidget>(calendar, "DisplayYear"), Qt::LeftButton);
            QLineEdit* input = Control<QLineEdit>(calendar, "EingabeFeld_Calendar");
            QTest::keyClicks(input, "2027");
            QTest::keyClick(input, Qt::Key_Return);
            DismissNextModal();
            QTest::mouseClick(Control<SSPanel>(calendar, "SSPanel3"), Qt::LeftButton);
            DismissNextModal();
            QTest::mouseClick(Control<SSPanel>(calendar, "SSPanel6"), Qt::LeftButton);

            // The reminder command hands over; "&Zum Kalender" comes back.
            QTest::mouseClick(Control<SSPanel>(calendar, "SSPanel2"), Qt::LeftButton);
            QTRY_VERIFY(!app.calendarWindow());
            QTest::mouseClick(Control<SSCommand>(app.reminderWindow(), "SSCommand1"),
                              Qt::LeftButton);
            QTRY_VERIFY(app.calendarWindow());

            // A live reload after a touch of a base file reads, and writes nothing back.
            QFile touched(dir.filePath("XTRADATE.TXT"));
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(QDateTime(QDate(2021, 1, 1), QTime(12, 0)),
                                        QFileDevice::FileModificationTime));
            touched.close();
            QTest::qWait(1200);

            QTest::mouseClick(Control<SSPanel>(app.calendarWindow(), "btnClose"), Qt::LeftButton);
            QVERIFY(app.ending());
        }
        auto after = Snapshot(dir.path());
        // The one change this test made itself.
        QVERIFY(after.contains("XTRADATE.TXT"));
        QCOMPARE(after["XTRADATE.TXT"].hash, before["XTRADATE.TXT"].hash);
        after["XTRADATE.TXT"].modified = before["XTRADATE.TXT"].modified;
        QCOMPARE(after.keys(), before.keys());
        for (const QString& name : before.keys()) {
            QVERIFY2(after[name] == before[name], qPrintable(name));
        }
    }
};

QTEST_MAIN(NothingWrittenTest)
#include "test_nothingwritten.moc"
