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
// during a save is waited for rather than read as missing.
class BaseFileWatcher : public QObject {
    Q_OBJECT
public:
    BaseFileWatcher(const QString& directory, const QStringList& fileNames,
                    QObject* parent = nullptr);

    // How long the files must stay unchanged before changed() is emitted.
    void setSettleTime(int milliseconds) { settle_.setInterval(milliseconds); }

signals:
    void changed();

private:
    struct Signature {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        friend bool operator==(const Signature&, const Signature&) = default;
    };

    void noticeChange();
    void settled();
    std::vector<Signature> currentSignatures() const;
    void watchFiles();

    QString directory_;
    QStringList paths_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::vector<Signature> known_;
    int waitsForMissing_ = 0;
};

} // namespace kalender
