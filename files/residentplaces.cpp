#include "files/residentplaces.h"

#include "files/privatedirectory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalender {

ResidentPlaces ResidentPlacesFor(const QString& dataDirectory,
                                 const QProcessEnvironment& environment) {
    QString directory = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!QDir::isAbsolutePath(directory) || !IsPrivateDirectory(directory)) {
        // Not in a runtime directory that others may write to, where a file planted under the
        // name would stand for a resident process: a directory of the program's own under the
        // temporary one, as the windows' socket takes.
        QString temporary = environment.value(QStringLiteral("TMPDIR"));
        if (!QDir::isAbsolutePath(temporary))
            temporary = QStringLiteral("/tmp");
#ifdef Q_OS_UNIX
        directory =
            QDir(temporary).filePath(QStringLiteral("kalender-") + QString::number(::getuid()));
#else
        directory = QDir(temporary).filePath(QStringLiteral("kalender"));
#endif
        if (!MakePrivateDirectory(directory).isEmpty())
            directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = environment.value(QStringLiteral("USERNAME"));
#endif
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(QFileInfo(dataDirectory).absoluteFilePath()),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const QString stem =
        QStringLiteral("kalender-%1-erinnern-%2").arg(user, QString::fromLatin1(hash));
    const QDir runtime(directory);
    return {runtime.filePath(stem + QStringLiteral(".lock")),
            runtime.filePath(stem + QStringLiteral(".gesehen"))};
}

void NoteReminderWindowShown(const ResidentPlaces& places) {
    QFile file;
#ifdef Q_OS_UNIX
    // O_NOFOLLOW and O_NONBLOCK: a link planted in its place is not followed, a FIFO never
    // waited on; anything but a regular file is left unwritten.
    const int fd =
        ::open(QFile::encodeName(places.seen).constData(),
               O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
#else
    file.setFileName(places.seen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
#endif
    // A line per showing, kept short.
    if (file.size() > 4096)
        file.resize(0);
    file.write("gesehen\n");
}

ResidentLock::ResidentLock(const QString& path) {
#ifdef Q_OS_UNIX
    fd_ = ::open(QFile::encodeName(path).constData(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat status {};
    if (fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode))
        held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(path);
    held_ = true;
#endif
}

void ResidentLock::mark(const QByteArray& holder) {
#ifdef Q_OS_UNIX
    if (!held_ || ::ftruncate(fd_, 0) != 0)
        return;
    (void)!::pwrite(fd_, holder.constData(), static_cast<std::size_t>(holder.size()), 0);
#else
    Q_UNUSED(holder);
#endif
}

QByteArray ResidentLock::holder() const {
#ifdef Q_OS_UNIX
    char buffer[32] = {};
    if (fd_ < 0)
        return {};
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, 0);
    return n > 0 ? QByteArray(buffer, n).trimmed() : QByteArray();
#else
    return {};
#endif
}

bool ResidentLock::waitUntilHeld() {
#ifdef Q_OS_UNIX
    if (fd_ < 0)
        return false;
    int result;
    do
        result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    held_ = result == 0;
#endif
    return held_;
}

ResidentLock::~ResidentLock() {
#ifdef Q_OS_UNIX
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

} // namespace kalender
