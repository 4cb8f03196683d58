#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace kalender {

// Watches the three base files of the data directory and tells, once writing has settled, that
// one of them changed. The directory is watched too, so that an editor that saves by writing a
// new file and renaming it over the old one is noticed, and a file that vanishes for a moment
// during a save is waited for rather than read as missing. A slow look at the files and the
// directory besides catches what the system's notifications miss: a directory moved away and
// made again, a file whose permissions change, a file replaced by one of the same size and time.
class BaseFileWatcher : public QObject {
    Q_OBJECT
public:
    BaseFileWatcher(const QString& directory, const QStringList& fileNames,
                    QObject* parent = nullptr);

    // How long the files must stay unchanged before changed() is emitted.
    void setSettleTime(int milliseconds) { settle_.setInterval(milliseconds); }
    // How often the files are looked at without a notification; 0 or less: never, so that only
    // the system's notifications wake the process.
    void setLookInterval(int milliseconds) {
        if (milliseconds <= 0)
            look_.stop();
        else
            look_.start(milliseconds);
    }

signals:
    void changed();

private:
    // A replacement shows in the file's number and its change time even where size and time
    // of modification are kept.
    struct Signature {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        qint64 changed = 0; // nanoseconds
        quint64 inode = 0;
        bool readable = false;
        friend bool operator==(const Signature&, const Signature&) = default;
    };

    void noticeChange();
    void settled();
    void look();
    std::vector<Signature> currentSignatures() const;
    void watchFiles();
    void watchDirectory();

    QString directory_;
    QStringList paths_;
    QFileSystemWatcher watcher_;
    quint64 watchedDirectory_ = 0; // the inode of the directory being watched
    std::vector<quint64> watchedFiles_;
    QTimer settle_;
    QTimer look_;
    std::vector<Signature> known_;
    int waitsForMissing_ = 0;
};

} // namespace kalender
