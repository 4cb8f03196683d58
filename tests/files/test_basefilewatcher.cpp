#include "files/basefilewatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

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
        watcher->setLookInterval(300);
        return watcher;
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        Write(path("CALENDAR.TXT"), "01.01.2000;;;A\r\n");
        Write(path("BIRTHDAY.TXT"), "01.01.xx;;1960;B\r\n");
    }

    // A case that moved the directory away and failed leaves none for the next one.
    void cleanup() {
        QDir().mkpath(dir.path());
        QDir(dir.path() + QStringLiteral(".weg")).removeRecursively();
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

    // Each way a file can change behind the watcher's back, then an ordinary edit: both are
    // reported, so the watching goes on.
    void everyReplacementIsNoticedAndWatchingGoesOn_data() {
        QTest::addColumn<int>("replacement");
        QTest::newRow("file deleted and made again") << 0;
        QTest::newRow("directory moved away and made again") << 1;
        QTest::newRow("same size and time, renamed over") << 2;
        QTest::newRow("file becomes readable") << 3;
        QTest::newRow("directory removed and made again") << 4;
    }

    void everyReplacementIsNoticedAndWatchingGoesOn() {
        QFETCH(int, replacement);
        const QString calendar = path("CALENDAR.TXT");
        if (replacement == 3)
            QVERIFY(QFile::setPermissions(calendar, QFileDevice::WriteOwner));
        const auto watcher = watch();
        QSignalSpy spy(watcher.get(), &BaseFileWatcher::changed);
        switch (replacement) {
        case 0:
            QVERIFY(QFile::remove(calendar));
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
            Write(calendar, "02.02.2002;;;Wieder da\r\n");
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
            break;
        case 1:
        case 4: {
            const QString moved = dir.path() + QStringLiteral(".weg");
            if (replacement == 1)
                QVERIFY(QDir().rename(dir.path(), moved));
            else
                QVERIFY(QDir(dir.path()).removeRecursively());
            QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
            QVERIFY(QDir().mkdir(dir.path()));
            Write(calendar, "03.03.2003;;;Neues Verzeichnis\r\n");
            QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 2, 5000);
            QDir(moved).removeRecursively();
            break;
        }
        case 2: {
            const QDateTime time = QFileInfo(calendar).lastModified();
            const QString copy = path("copy.tmp");
            Write(copy, "01.01.2000;;;Z\r\n"); // as long as the old text
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
            file.close();
            QCOMPARE(QFileInfo(copy).size(), QFileInfo(calendar).size());
            // Renamed over the old file in one step, as rsync and editors do.
            QCOMPARE(std::rename(QFile::encodeName(copy).constData(),
                                 QFile::encodeName(calendar).constData()),
                     0);
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
            break;
        }
        case 3:
            QTest::qWait(50);
            QVERIFY(
                QFile::setPermissions(calendar, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
            break;
        }
        const int before = static_cast<int>(spy.count());
        QTest::qWait(300);
        Write(calendar, "04.04.2004;;;Danach bearbeitet, l\xc3\xa4nger als zuvor\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(spy.count()), before + 1, 5000);
    }
};

QTEST_GUILESS_MAIN(BaseFileWatcherTest)
#include "test_basefilewatcher.moc"
