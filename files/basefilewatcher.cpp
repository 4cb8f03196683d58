#include "files/basefilewatcher.h"

#include "files/datalocation.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalender {

namespace {

// The file's number on its device and the time of its last change of any kind in nanoseconds;
// zeros when there is none (or the system has none).
struct Identity {
    quint64 inode = 0;
    qint64 changed = 0;
};

Identity IdentityOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        return {static_cast<quint64>(status.st_ino),
                static_cast<qint64>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
#else
    Q_UNUSED(path);
#endif
    return {};
}

quint64 Inode(const QString& path) {
    return IdentityOf(path).inode;
}

bool Readable(const QString& path) {
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(path).constData(), R_OK) == 0;
#else
    return QFileInfo(path).isReadable();
#endif
}

// A file that was there and is missing when writing seems to have settled is waited for this
// many more settle times: editors that replace a file remove the old one first.
constexpr int WaitsForMissingFile = 4;

} // namespace

BaseFileWatcher::BaseFileWatcher(const QString& directory, const QStringList& fileNames,
                                 QObject* parent)
    : QObject(parent), directory_(directory) {
    for (const QString& name : fileNames)
        paths_ << FilePathIn(directory, name);
    watchedFiles_.assign(static_cast<std::size_t>(paths_.size()), 0);
    settle_.setSingleShot(true);
    settle_.setInterval(500);
    connect(&settle_, &QTimer::timeout, this, &BaseFileWatcher::settled);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &BaseFileWatcher::noticeChange);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &BaseFileWatcher::noticeChange);
    // A stat of four names every two seconds costs nothing beside the clock's tick.
    look_.setInterval(2000);
    connect(&look_, &QTimer::timeout, this, &BaseFileWatcher::look);
    look_.start();
    watchDirectory();
    watchFiles();
    known_ = currentSignatures();
}

void BaseFileWatcher::watchDirectory() {
    // A directory moved away is still watched under its old name: watch the one there now.
    const quint64 inode = QFileInfo(directory_).isDir() ? Inode(directory_) : 0;
    if (inode == watchedDirectory_ && (inode == 0 || watcher_.directories().contains(directory_)))
        return;
    if (watcher_.directories().contains(directory_))
        watcher_.removePath(directory_);
    watchedDirectory_ = inode != 0 && watcher_.addPath(directory_) ? inode : 0;
}

void BaseFileWatcher::look() {
    watchDirectory();
    noticeChange();
}

std::vector<BaseFileWatcher::Signature> BaseFileWatcher::currentSignatures() const {
    std::vector<Signature> signatures;
    for (const QString& path : paths_) {
        const QFileInfo info(path);
        // The time stamp has milliseconds: a save after an edit always shows in it or the size.
        const Identity identity = IdentityOf(path);
        signatures.push_back(info.isFile()
                                 ? Signature{true, info.size(), info.lastModified(),
                                             identity.changed, identity.inode, Readable(path)}
                                 : Signature{});
    }
    return signatures;
}

void BaseFileWatcher::watchFiles() {
    // A file replaced by a rename drops out of the watch list, or stays in it as the old file:
    // watch the one there now.
    const QStringList watched = watcher_.files();
    for (qsizetype i = 0; i < paths_.size(); ++i) {
        const QString& path = paths_[i];
        const quint64 inode = QFileInfo(path).isFile() ? Inode(path) : 0;
        auto& known = watchedFiles_[static_cast<std::size_t>(i)];
        if (inode == known && (inode == 0 || watched.contains(path)))
            continue;
        if (watched.contains(path))
            watcher_.removePath(path);
        known = inode != 0 && watcher_.addPath(path) ? inode : 0;
    }
}

void BaseFileWatcher::noticeChange() {
    watchDirectory();
    watchFiles();
    if (currentSignatures() == known_ && !settle_.isActive())
        return; // another file of the directory changed
    settle_.start();
}

void BaseFileWatcher::settled() {
    watchDirectory();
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
