/*
 * Checks that a file name reaches an outside program as one untouched, absolute argument with no
 * shell in between, and that a failure to start or an ending with an error is noticed. The tests
 * write small shell scripts into a temporary directory and start them in place of a real editor. A
 * script leaves its traces in a record file whose path it takes from KALENDER_TEST_RECORD.
 * Programs run beside the test, so a test starts them first and then polls the record, or waits
 * for the report, until the expected result shows up.
 */
#include "windows/controls/externalprogram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kalender;

namespace {

// A name that a shell would split, glob and run a command from.
const QString ShellyName = QStringLiteral("a b;$(touch x)");

} // namespace

class ExternalProgramTest : public QObject {
    Q_OBJECT

private:
    // Also the working directory while the tests run, so cleanupTestCase() has to leave it before
    // the destructor deletes it.
    QTemporaryDir m_root;
    QString m_previousDir;

    QString recordPath() const { return m_root.filePath(QStringLiteral("record.txt")); }

    // The lines the recording editor has written so far: one per argument it received.
    QStringList recorded() const {
        // No file yet means that nothing has been written, so a test may start polling before the
        // editor runs.
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // "a\nb\n" splits into "a", "b" and "", and the empty last piece goes. An empty file gives
        // one empty piece and so an empty list.
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast(); // after the last line feed
        return lines;
    }

    // An editor, itself in a directory with a shell-like name, that appends each of its
    // arguments on its own line to the record file.
    QString writeRecordingEditor() {
        // Several tests call this. The result is ignored because mkdir() also returns false when
        // the directory is already there.
        QDir(m_root.path()).mkdir(ShellyName);
        const QString path = m_root.filePath(ShellyName + QStringLiteral("/record editor.sh"));
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly))
            return {};
        // The quotes around $@ keep an argument with spaces whole, and >> lets several editors
        // running at once add to the same file.
        script.write("#!/bin/sh\n"
                     "for argument in \"$@\"; do\n"
                     "    printf '%s\\n' \"$argument\" >> \"$KALENDER_TEST_RECORD\"\n"
                     "done\n");
        // Closed before it is run: the text must have left the buffer, and a system may refuse to
        // execute a file still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private slots:
    void initTestCase() {
#ifndef Q_OS_UNIX
        // A skip in initTestCase() skips the test functions of the whole class.
        QSKIP("The recording editor is a shell script.");
#endif
        QVERIFY(m_root.isValid());
        m_previousDir = QDir::currentPath();
        // A shell running "touch x" would leave x here.
        QVERIFY(QDir::setCurrent(m_root.path()));
        // Set in this process, from which the started scripts inherit it.
        qputenv("KALENDER_TEST_RECORD", QFile::encodeName(recordPath()));
    }

    void cleanupTestCase() {
        QDir::setCurrent(m_previousDir);
    }

    // Runs before each test function and each data row, so no record or program choice carries
    // over.
    void init() {
        QFile::remove(recordPath());
        qunsetenv("KALENDER_EDITOR");
        qunsetenv("KALENDER_VIEWER");
    }

    void programsComeFromTheEnvironment() {
#ifdef Q_OS_WIN
        const QString viewer = QStringLiteral("NOTEPAD.EXE"), editor = QStringLiteral("WRITE.EXE");
#else
        const QString viewer = QStringLiteral("xdg-open"), editor = viewer;
#endif
        QCOMPARE(HelpViewerProgram(), viewer);
        QCOMPARE(EditorProgram(), editor);

        // The space must not split the value into a program and an argument.
        qputenv("KALENDER_VIEWER", "/opt/my viewer");
        qputenv("KALENDER_EDITOR", "kate");
        QCOMPARE(HelpViewerProgram(), QStringLiteral("/opt/my viewer"));
        QCOMPARE(EditorProgram(), QStringLiteral("kate"));

        // Set but empty counts as not set.
        qputenv("KALENDER_VIEWER", "");
        qputenv("KALENDER_EDITOR", "");
        QCOMPARE(HelpViewerProgram(), viewer);
        QCOMPARE(EditorProgram(), editor);
    }

    void aPathArrivesAsOneArgument() {
        const QString editor = writeRecordingEditor();
        QVERIFY(!editor.isEmpty());
        const QString path = m_root.filePath(ShellyName + QStringLiteral("/INFO.TXT"));
        QVERIFY(StartProgram(editor, path));
        // A split name would give several lines, so comparing with the one-element list also
        // proves that it stayed whole.
        QTRY_COMPARE_WITH_TIMEOUT(recorded(), QStringList{path}, 5000);
    }

    void eachFileGetsItsOwnEditor() {
        const QString editor = writeRecordingEditor();
        QVERIFY(!editor.isEmpty());
        qputenv("KALENDER_EDITOR", QFile::encodeName(editor));
        const QStringList paths{
            QStringLiteral("CALENDAR.TXT"),
            m_root.filePath(ShellyName + QStringLiteral("/BIRTHDAY.TXT")),
            QStringLiteral("*.TXT 'quoted' \"twice\""),
        };
        QVERIFY(OpenFilesInEditor(paths));

        // The editors run side by side, so their lines may come in any order. A relative path
        // arrives made absolute against the working directory.
        QTRY_COMPARE_WITH_TIMEOUT(recorded().size(), paths.size(), 5000);
        QStringList lines = recorded();
        QStringList expected{m_root.filePath(paths[0]), paths[1], m_root.filePath(paths[2])};
        lines.sort();
        expected.sort();
        QCOMPARE(lines, expected);
        QVERIFY(!QFile::exists(m_root.filePath(QStringLiteral("x"))));
    }

    // A data directory named "-x" must not hand the program an option.
    void aPathThatLooksLikeAnOptionArrivesAbsolute() {
        const QString editor = writeRecordingEditor();
        QVERIFY(!editor.isEmpty());
        // Both names are relative, so each must arrive with the root directory in front and no
        // longer begin with a dash.
        QVERIFY(StartProgram(editor, QStringLiteral("-x/CALENDAR.TXT")));
        QVERIFY(StartProgram(editor, QStringLiteral("--help")));
        QTRY_COMPARE_WITH_TIMEOUT(recorded().size(), 2, 5000);
        QStringList lines = recorded();
        lines.sort();
        QCOMPARE(lines, (QStringList{m_root.filePath(QStringLiteral("--help")),
                                     m_root.filePath(QStringLiteral("-x/CALENDAR.TXT"))}));
    }

    void aProgramThatEndsWithAnErrorIsReported_data() {
        QTest::addColumn<QByteArray>("script"); // the body of a shell script
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QString>("lastErrorLine");
        QTest::addColumn<int>("exitCode");
        // The last echo writes a blank line, yet the line before it is expected: blank lines at
        // the end do not count.
        QTest::newRow("xdg-open without an application")
            << QByteArray("echo 'erste Zeile' >&2\necho 'xdg-open: no method available' >&2\n"
                          "echo >&2\nexit 3\n")
            << true << "xdg-open: no method available" << 3;
        QTest::newRow("an error without a line") << QByteArray("exit 4\n") << true << "" << 4;
        QTest::newRow("a line without an end")
            << QByteArray("printf 'kaputt' >&2\nexit 1\n") << true << "kaputt" << 1;
        // A process ended by a signal has no exit code of its own; -1 is expected in its place.
        QTest::newRow("killed") << QByteArray("kill -9 $$\n") << true << "" << -1;
        QTest::newRow("success with chatter")
            << QByteArray("echo 'Gtk-WARNING: nichts' >&2\nexit 0\n") << false << "" << 0;
    }

    void aProgramThatEndsWithAnErrorIsReported() {
        QFETCH(QByteArray, script);
        QFETCH(bool, reported);
        QFETCH(QString, lastErrorLine);
        QFETCH(int, exitCode);
        const QString path = m_root.filePath(QStringLiteral("failing.sh"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The touch marks that the script has run, which the row without a report needs as its
        // sign.
        file.write("#!/bin/sh\ntouch \"$KALENDER_TEST_RECORD\"\n" + script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        int reports = 0;
        QString line;
        int code = 0;
        QVERIFY(StartProgram(path, QStringLiteral("INFO.TXT"), [&](const QString& l, int c) {
            ++reports;
            line = l;
            code = c;
        }));
        if (reported) {
            QTRY_COMPARE_WITH_TIMEOUT(reports, 1, 5000);
            QCOMPARE(line, lastErrorLine);
            QCOMPARE(code, exitCode);
        } else {
            // A missing report cannot be polled for, so the test first makes sure that the script
            // ran and then gives a report time to come.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordPath()), 5000);
            QTest::qWait(300); // its end is seen, and no report follows
            QCOMPARE(reports, 0);
        }
    }

    void aMissingProgramIsReported() {
        const QString missing = m_root.filePath(QStringLiteral("no such editor"));
        QVERIFY(!StartProgram(missing, QStringLiteral("CALENDAR.TXT")));
        // An empty program name fails like a missing one.
        QVERIFY(!StartProgram(QString(), QStringLiteral("CALENDAR.TXT")));

        qputenv("KALENDER_EDITOR", QFile::encodeName(missing));
        QVERIFY(
            !OpenFilesInEditor({QStringLiteral("CALENDAR.TXT"), QStringLiteral("BIRTHDAY.TXT")}));
        QVERIFY(!QFile::exists(recordPath()));

        // A file that exists but cannot be run fails alike.
        const QString editor = writeRecordingEditor();
        // Takes away the execute right that writeRecordingEditor() has just given.
        QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("KALENDER_EDITOR", QFile::encodeName(editor));
        QVERIFY(!OpenFilesInEditor({QStringLiteral("CALENDAR.TXT")}));
        // Time for an editor started against expectation to leave its record.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(recordPath()));
    }
};

// Needs no display, as there are no widgets here.
QTEST_GUILESS_MAIN(ExternalProgramTest)
#include "test_externalprogram.moc"
