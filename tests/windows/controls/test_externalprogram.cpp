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
        const QStringList viewer{QStringLiteral("NOTEPAD.EXE")},
            editor{QStringLiteral("WRITE.EXE")};
#else
        const QStringList viewer{QStringLiteral("xdg-open")}, editor = viewer;
#endif
        QCOMPARE(HelpViewerCommand(), viewer);
        QCOMPARE(EditorCommand(), editor);

        // Words as a shell splits them: blanks part them, double quotes keep them together.
        qputenv("KALENDER_VIEWER", "xmessage -file");
        qputenv("KALENDER_EDITOR", "\"/opt/my editor/edit\"  --new-window  ");
        QCOMPARE(HelpViewerCommand(), (QStringList{"xmessage", "-file"}));
        QCOMPARE(EditorCommand(), (QStringList{"/opt/my editor/edit", "--new-window"}));

        // Set but empty, or only blanks, counts as not set.
        qputenv("KALENDER_VIEWER", "");
        qputenv("KALENDER_EDITOR", "   ");
        QCOMPARE(HelpViewerCommand(), viewer);
        QCOMPARE(EditorCommand(), editor);
    }

    // A command with arguments: they come first, the file's path last and in one piece, and no
    // shell runs anything of them.
    void aCommandsArgumentsComeBeforeThePath() {
        const QString editor = writeRecordingEditor();
        QVERIFY(!editor.isEmpty());
        qputenv("KALENDER_VIEWER",
                QFile::encodeName(u'"' + editor +
                                  QStringLiteral("\" -file \"zwei Worte\" $(touch x)")));
        const QString path = m_root.filePath(ShellyName + QStringLiteral("/INFO.TXT"));
        QVERIFY(StartProgram(HelpViewerCommand(), path));
        QTRY_COMPARE_WITH_TIMEOUT(
            recorded(), (QStringList{"-file", "zwei Worte", "$(touch", "x)", path}), 5000);
        QVERIFY(!QFile::exists(m_root.filePath(QStringLiteral("x"))));
    }

    void aPathArrivesAsOneArgument() {
        const QString editor = writeRecordingEditor();
        QVERIFY(!editor.isEmpty());
        const QString path = m_root.filePath(ShellyName + QStringLiteral("/INFO.TXT"));
        QVERIFY(StartProgram({editor}, path));
        QTRY_COMPARE_WITH_TIMEOUT(recorded(), QStringList{path}, 5000);
    }

    void eachFileGetsItsOwnEditor() {
        const QString editor = writeRecordingEditor();
        QVERIFY(!editor.isEmpty());
        // Quoted, as a shell would need it: the editor's path has a blank.
        qputenv("KALENDER_EDITOR", QFile::encodeName(u'"' + editor + u'"'));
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
        QVERIFY(StartProgram({editor}, QStringLiteral("-x/CALENDAR.TXT")));
        QVERIFY(StartProgram({editor}, QStringLiteral("--help")));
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
        QTest::addColumn<bool>("bySignal");
        QTest::addColumn<int>("number");
        QTest::newRow("xdg-open without an application")
            << QByteArray("echo 'erste Zeile' >&2\necho 'xdg-open: no method available' >&2\n"
                          "echo >&2\nexit 3\n")
            << true << "xdg-open: no method available" << false << 3;
        QTest::newRow("an error without a line")
            << QByteArray("exit 4\n") << true << "" << false << 4;
        QTest::newRow("a line without an end")
            << QByteArray("printf 'kaputt' >&2\nexit 1\n") << true << "kaputt" << false << 1;
        QTest::newRow("killed") << QByteArray("kill -9 $$\n") << true << "" << true << 9;
        QTest::newRow("terminated") << QByteArray("kill -TERM $$\n") << true << "" << true << 15;
        QTest::newRow("success with chatter")
            << QByteArray("echo 'Gtk-WARNING: nichts' >&2\nexit 0\n") << false << "" << false << 0;
    }

    void aProgramThatEndsWithAnErrorIsReported() {
        QFETCH(QByteArray, script);
        QFETCH(bool, reported);
        QFETCH(QString, lastErrorLine);
        QFETCH(bool, bySignal);
        QFETCH(int, number);
        const QString path = m_root.filePath(QStringLiteral("failing.sh"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\ntouch \"$KALENDER_TEST_RECORD\"\n" + script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        int reports = 0;
        ProgramEnd end;
        QVERIFY(StartProgram({path}, QStringLiteral("INFO.TXT"), [&](const ProgramEnd& e) {
            ++reports;
            end = e;
        }));
        if (reported) {
            QTRY_COMPARE_WITH_TIMEOUT(reports, 1, 5000);
            QCOMPARE(end.lastErrorLine, lastErrorLine);
            QCOMPARE(end.bySignal, bySignal);
            QCOMPARE(end.number, number);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordPath()), 5000);
            QTest::qWait(300); // its end is seen, and no report follows
            QCOMPARE(reports, 0);
        }
    }

    // The box's texts for a program that started and did not succeed: German, the way it ended,
    // and none of the program's own words.
    void theEndOfAProgramIsToldInGerman_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("bySignal");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstDetail");
        QTest::newRow("terminated")
            << "xmessage" << true << 15
            << QStringLiteral("Das Programm \u201exmessage\u201c wurde beendet (Signal 15).")
            << QStringLiteral("Es wurde von au\u00dfen beendet oder ist abgest\u00fcrzt.");
        QTest::newRow("an error status")
            << "xmessage" << false << 1
            << QStringLiteral("Das Programm \u201exmessage\u201c meldete den Fehler 1.")
            << QStringLiteral("Ein anderes Programm w\u00e4hlt die Umgebungsvariable "
                              "KALENDER_VIEWER, zum Beispiel:");
        QTest::newRow("xdg-open without an application")
            << "/usr/bin/xdg-open" << false << 3
            << QStringLiteral("Das Programm \u201e/usr/bin/xdg-open\u201c meldete den Fehler 3.")
            << QStringLiteral("Es fand kein Programm, das diese Art Datei \u00f6ffnet.");
    }

    void theEndOfAProgramIsToldInGerman() {
        QFETCH(QString, program);
        QFETCH(bool, bySignal);
        QFETCH(int, number);
        QFETCH(QString, heading);
        QFETCH(QString, firstDetail);
        const ProgramEnd end{bySignal, number, QStringLiteral("Failed to connect to socket")};
        QCOMPARE(ProgramEndText(QStringLiteral("Das Programm"), program, end), heading);
        const QString details = ProgramEndDetails(program, end, QStringLiteral("KALENDER_VIEWER"));
        QCOMPARE(details.split(u'\n').first(), firstDetail);
        QVERIFY(details.endsWith(QStringLiteral("KALENDER_VIEWER=mousepad kalender")));
        QVERIFY2(!details.contains(QStringLiteral("socket")), qPrintable(details));
    }

    void aMissingProgramIsReported() {
        const QString missing = m_root.filePath(QStringLiteral("no such editor"));
        QVERIFY(!StartProgram({missing}, QStringLiteral("CALENDAR.TXT")));
        QVERIFY(!StartProgram({}, QStringLiteral("CALENDAR.TXT")));
        QVERIFY(!StartProgram({QString()}, QStringLiteral("CALENDAR.TXT")));

        qputenv("KALENDER_EDITOR", QFile::encodeName(u'"' + missing + u'"'));
        QVERIFY(
            !OpenFilesInEditor({QStringLiteral("CALENDAR.TXT"), QStringLiteral("BIRTHDAY.TXT")}));
        QVERIFY(!QFile::exists(recordPath()));

        // A file that exists but cannot be run fails alike.
        const QString editor = writeRecordingEditor();
        QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("KALENDER_EDITOR", QFile::encodeName(u'"' + editor + u'"'));
        QVERIFY(!OpenFilesInEditor({QStringLiteral("CALENDAR.TXT")}));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(recordPath()));
    }
};

// Needs no display, as there are no widgets here.
QTEST_GUILESS_MAIN(ExternalProgramTest)
#include "test_externalprogram.moc"
