#include "files/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include "files/fileattributes.h"
#include "files/pathwalk.h"
#include "files/systemreason.h"

#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalender {

#ifdef Q_OS_UNIX

namespace {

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

// The temporary file of `name`: ".NAME." and six letters or digits, as mkstemp() makes them.
constexpr int TemporaryLetters = 6;
QByteArray TemporaryPrefix(const QByteArray& name) {
    return '.' + name + '.';
}

bool IsTemporaryOf(const char* entry, const QByteArray& prefix) {
    const QByteArrayView text(entry);
    if (!text.startsWith(prefix) || text.size() != prefix.size() + TemporaryLetters)
        return false;
    for (const char c : text.sliced(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A temporary file of a run that was killed while it wrote is removed at the next write of the
// same name: only the user's own, of one name, left alone for more than a day (a run that
// writes now is younger).
void RemoveStaleTemporaries(int directory, const QByteArray& name) {
    const int listing = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    const QByteArray prefix = TemporaryPrefix(name);
    const time_t dayAgo = std::time(nullptr) - 24 * 60 * 60;
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryOf(entry->d_name, prefix))
            continue;
        struct stat found {};
        if (::fstatat(directory, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(found.st_mode) && found.st_uid == ::geteuid() && found.st_nlink == 1 &&
            found.st_mtime < dayAgo)
            ::unlinkat(directory, entry->d_name, 0);
    }
    ::closedir(entries);
}

// Makes the temporary file, private until it is complete; returns its descriptor or -1.
int MakeTemporary(int directory, const QByteArray& name, QByteArray& temporary) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryPrefix(name);
        for (int i = 0; i < TemporaryLetters; ++i)
            temporary += Letters[QRandomGenerator::system()->bounded(62)];
        const int fd = ::openat(directory, temporary.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    // The path is followed one step at a time, so that what is checked is what is replaced:
    // the new file goes into the directory the last link led to, under that name.
    const PathEnd end = WalkPath(QFile::encodeName(path));
    if (!end.problem.isEmpty())
        return end.problem;
    const int directory = end.directory;
    const QByteArray& name = end.name;
    struct stat old {};
    const bool exists = ::fstatat(directory, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return SystemReason(errno);
    if (exists && !S_ISREG(old.st_mode))
        return QStringLiteral("keine gew\u00f6hnliche Datei (ein Verzeichnis, eine FIFO, ein "
                              "Ger\u00e4t oder ein Socket), sie wird nicht ersetzt");
    if (exists && old.st_nlink > 1)
        return QStringLiteral("die Datei hat %1 Namen (harte Verkn\u00fcpfungen), sie wird nicht "
                              "ersetzt")
            .arg(old.st_nlink);

    RemoveStaleTemporaries(directory, name);
    QByteArray temporary;
    const int fd = MakeTemporary(directory, name, temporary);
    if (fd < 0)
        return SystemReason(errno);
    int error = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0 && ::fchmod(fd, exists ? old.st_mode & 07777 : NewFileMode()) != 0)
        error = errno;
    // The ACL after the mode: setting it sets the group bits to its mask again.
    bool attributesKept = true;
    if (error == 0 && exists && CopyExtendedAttributes(directory, name, fd) != 0)
        attributesKept = false;
    // Another user's file stays theirs; a group that cannot be kept is no reason to stop.
    if (error == 0 && exists && old.st_uid != ::geteuid() &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        error = -1;
    if (error == 0 && exists && old.st_uid == ::geteuid() && old.st_gid != ::getegid())
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && attributesKept &&
        ::renameat(directory, temporary.constData(), directory, name.constData()) != 0)
        error = errno;
    if (error == 0 && attributesKept)
        return QString();
    ::unlinkat(directory, temporary.constData(), 0);
    if (!attributesKept)
        return QStringLiteral("die Zugriffsrechte der Datei (ihre ACL) lassen sich nicht "
                              "\u00fcbernehmen, sie wird nicht ersetzt");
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
