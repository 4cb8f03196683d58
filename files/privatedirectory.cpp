#include "files/privatedirectory.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalender {

#ifdef Q_OS_UNIX

bool IsPrivateDirectory(const QString& directory) {
    struct stat status {};
    return ::stat(QFile::encodeName(directory).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
           (status.st_mode & 0777) == 0700;
}

QString MakePrivateDirectory(const QString& directory) {
    const QByteArray name = QFile::encodeName(directory);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("%1 lässt sich nicht anlegen").arg(directory);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid())
        return QStringLiteral("%1 ist kein Verzeichnis des Benutzers").arg(directory);
    if ((status.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return QStringLiteral("%1 lässt sich nicht auf 0700 setzen").arg(directory);
    return {};
}

#else

bool IsPrivateDirectory(const QString&) {
    return false;
}

QString MakePrivateDirectory(const QString& directory) {
    return QStringLiteral("%1 lässt sich auf diesem System nicht schützen").arg(directory);
}

#endif

} // namespace kalender
