#include "files/systemreason.h"

#include <cerrno>
#include <cstring>

namespace kalender {

QString SystemReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("kein Platz mehr auf dem Ger\u00e4t");
    case EFBIG:
        return QStringLiteral("die Datei wird zu gro\u00df (Grenze der Dateigr\u00f6\u00dfe)");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("das Kontingent ist ersch\u00f6pft");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("das Verzeichnis gibt es nicht");
    case ELOOP:
        return QStringLiteral("zu viele symbolische Verkn\u00fcpfungen hintereinander");
    case EROFS:
        return QStringLiteral("das Dateisystem ist schreibgesch\u00fctzt");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace kalender
