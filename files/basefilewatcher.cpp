#include "files/basefilewatcher.h"

#include "files/datalocation.h"

#include <QFileInfo>

namespace kalender {

namespace {

// A file that was there and is missing when writing seems to have settled is waited for this
// many more settle times: editors that replace a file remove the old one first.
constexpr int WaitsForMissingFile = 4;

} // namespace

BaseFileWatcher::BaseFileWatcher(const QString& directory, const QStringList& fileNames,
                                 QObject* parent)
    : QObject(parent), directory_(directory) {
    for (const QString& name : fileNames)
        paths_ << ProgramFilePath(directory, name);
    settle_.setSingleShot(true);
    settle_.setInterval(500);
    connect(&settle_, &QTimer::timeout, this, &BaseFileWatcher::settled);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &BaseFileWatcher::noticeChange);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &BaseFileWatcher::noticeChange);
    if (QFileInfo(directory).isDir())
        watcher_.addPath(directory);
    watchFiles();
    known_ = currentSignatures();
}

std::vector<BaseFileWatcher::Signature> BaseFileWatcher::currentSignatures() const {
    std::vector<Signature> signatures;
    for (const QString& path : paths_) {
        const QFileInfo info(path);
        // The time stamp has milliseconds: a save after an edit always shows in it or the size.
        signatures.push_back(info.isFile() ? Signature{true, info.size(), info.lastModified()}
                                           : Signature{});
    }
    return signatures;
}

void BaseFileWatcher::watchFiles() {
    // A file replaced by a rename drops out of the watch list; add it again.
    const QStringList watched = watcher_.files();
    for (const QString& path : paths_) {
        if (!watched.contains(path) && QFileInfo(path).isFile())
            watcher_.addPath(path);
    }
}

void BaseFileWatcher::noticeChange() {
    watchFiles();
    if (currentSignatures() == known_ && !settle_.isActive())
        return; // another file of the directory changed
    settle_.start();
}

void BaseFileWatcher::settled() {
    watchFiles();
    const std::vector<Signature> now = currentSignatures();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (known_[i].exists && !now[i].exists && waitsForMissing_ < WaitsForMissingFile) {
            ++waitsForMissing_;
            settle_.start();
            return;
        }
    }
    waitsForMissing_ = 0;
    if (now == known_)
        return;
    known_ = now;
    emit changed();
}

} // namespace kalender
