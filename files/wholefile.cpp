/*
 * Replaces a file's contents by building a new file beside it and swapping that in at the end. On
 * Unix, WriteWholeFile resolves a link, checks what stands at the path, then writes, syncs and
 * sets the mode and owner on a temporary file before renaming it over the target. The first
 * failure is kept in one error value, which skips the steps after it and leads to the temporary
 * file's removal. Elsewhere QSaveFile does the writing and the swap.
 */
#include "files/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalender {

#ifdef Q_OS_UNIX

namespace {

QString SystemReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("kein Platz mehr auf dem Ger\u00e4t");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("das Verzeichnis gibt es nicht");
    case EROFS:
        return QStringLiteral("das Dateisystem ist schreibgesch\u00fctzt");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken: with 4 of 10
// written, 6 are left. Empty input succeeds without a call.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// The mode a file made by open() would get: the temporary file is made private at first.
mode_t NewFileMode() {
    // umask() tells the old mask only by setting a new one, so the old one is put back at once.
    // With mask 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty())
        return QStringLiteral("kein Dateiname");
    // A link is followed to the file it names: that file is the one replaced.
    QString target = path;
    if (QFileInfo(path).isSymLink()) {
        target = QFileInfo(path).canonicalFilePath();
        if (target.isEmpty())
            return QStringLiteral("die symbolische Verkn\u00fcpfung f\u00fchrt ins Leere");
    }
    const QByteArray name = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::lstat(name.constData(), &old) == 0;
    // ENOENT means a new file is to be made; after another error it is unknown what stands there,
    // so nothing is written.
    if (!exists && errno != ENOENT)
        return SystemReason(errno);
    if (exists && !S_ISREG(old.st_mode))
        return QStringLiteral("keine gew\u00f6hnliche Datei (ein Verzeichnis, eine FIFO, ein "
                              "Ger\u00e4t oder ein Socket), sie wird nicht ersetzt");
    // The rename would change this one name only, and the other names would keep the old contents.
    if (exists && old.st_nlink > 1)
        return QStringLiteral("die Datei hat %1 Namen (harte Verkn\u00fcpfungen), sie wird nicht "
                              "ersetzt")
            .arg(old.st_nlink);

    const QFileInfo info(target);
    // rename() cannot cross file systems, hence the same directory: "/a/b.txt" gives
    // "/a/.b.txt.XXXXXX". mkostemp() fills in the X's in place, so this array then holds the name
    // to rename or unlink.
    QByteArray temporary = QFile::encodeName(info.absolutePath() + u'/' + u'.' + info.fileName() +
                                             QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    int error = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0 && ::fchmod(fd, exists ? old.st_mode & 07777 : NewFileMode()) != 0)
        error = errno;
    // Another user's file stays theirs; a group that cannot be kept is no reason to stop.
    if (error == 0 && exists && old.st_uid != ::geteuid() &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        error = -1;
    if (error == 0 && exists && old.st_uid == ::geteuid() && old.st_gid != ::getegid())
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    // The descriptor is closed after a failure too, but an earlier error keeps its place as the
    // reason.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), name.constData()) != 0)
        error = errno;
    if (error == 0)
        return QString();
    ::unlink(temporary.constData());
    // -1 is no errno value; it marks the owner that could not be kept.
    if (error == -1)
        return QStringLiteral("die Datei geh\u00f6rt einem anderen Benutzer, sie wird nicht "
                              "ersetzt");
    return SystemReason(error);
}

#else

// Windows has no FIFOs or devices under a file's name to be wary of: the save file replaces the
// old file once it is complete.
QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("keine gew\u00f6hnliche Datei, sie wird nicht ersetzt");
    QSaveFile file(path);
    // The order matters: commit() runs only after a full write, and without it the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

#endif

} // namespace kalender
