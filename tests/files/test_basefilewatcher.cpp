#include "files/basefilewatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kalender;

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class BaseFileWatcherTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    std::unique_ptr<BaseFileWatcher> watch() {
        auto watcher = std::make_unique<BaseFileWatcher>(
            dir.path(), QStringList{"CALENDAR.TXT", "BIRTHDAY.TXT", "XTRADATE.TXT"});
        watcher->setSettleTime(150);
        return watcher;
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        Write(path("CALENDAR.TXT"), "01.01.2000;;;A\r\n");
        Write(path("BIRTHDAY.TXT"), "01.01.xx;;1960;B\r\n");
    }

    void writingInPlaceIsReportedOnceAfterSettling() {
        const auto watcher = watch();
        QSignalSpy spy(watcher.get(), &BaseFileWatcher::changed);
        Write(path("CALENDAR.TXT"), "01.01.2000;;;A\r\n02.01.2000;;;B\r\n");
        QTest::qWait(40);
        Write(path("CALENDAR.TXT"), "01.01.2000;;;A\r\n02.01.2000;;;B\r\n03.01.2000;;;C\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 3000);
        QTest::qWait(400);
        QCOMPARE(spy.count(), 1);
    }

    void savingByRenameIsNoticedAndWatchedAgain() {
        const auto watcher = watch();
        QSignalSpy spy(watcher.get(), &BaseFileWatcher::changed);
        Write(path("new.tmp"), "05.05.xx;;2005;Neu gespeichert\r\n");
        QVERIFY(QFile::remove(path("BIRTHDAY.TXT")));
        QVERIFY(QFile::rename(path("new.tmp"), path("BIRTHDAY.TXT")));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 3000);
        // The replaced file is watched again.
        Write(path("BIRTHDAY.TXT"), "06.06.xx;;1970;Noch einmal\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 3000);
    }

    void fileThatVanishesForAMomentIsWaitedFor() {
        const auto watcher = watch();
        bool presentWhenReported = false;
        connect(watcher.get(), &BaseFileWatcher::changed, this,
                [&] { presentWhenReported = QFileInfo(path("CALENDAR.TXT")).isFile(); });
        QSignalSpy spy(watcher.get(), &BaseFileWatcher::changed);
        QVERIFY(QFile::remove(path("CALENDAR.TXT")));
        QTest::qWait(350); // longer than the settle time
        QCOMPARE(spy.count(), 0);
        Write(path("CALENDAR.TXT"), "09.09.2009;;;Zurück\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 3000);
        QVERIFY(presentWhenReported);
    }

    void fileThatStaysAwayIsReportedInTheEnd() {
        const auto watcher = watch();
        QSignalSpy spy(watcher.get(), &BaseFileWatcher::changed);
        QVERIFY(QFile::remove(path("BIRTHDAY.TXT")));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    }

    void newBaseFileIsNoticedOtherFilesAreNot() {
        const auto watcher = watch();
        QSignalSpy spy(watcher.get(), &BaseFileWatcher::changed);
        Write(path("notes.txt"), "nichts\r\n");
        QTest::qWait(400);
        QCOMPARE(spy.count(), 0);
        Write(path("XTRADATE.TXT"), "01.01.xx;;0000;F;Neujahr\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 3000);
    }
};

QTEST_GUILESS_MAIN(BaseFileWatcherTest)
#include "test_basefilewatcher.moc"
