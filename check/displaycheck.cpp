#include "check/displaycheck.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace kalender {

bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.trimmed().isEmpty())
        return x11 || wayland;
    // A list such as "wayland;xcb" is tried in its order: one usable entry is enough.
    for (const QByteArray& entry : platforms.split(';')) {
        const qsizetype colon = entry.indexOf(':'); // "xcb:option=value"
        const QByteArray name = (colon < 0 ? entry : entry.first(colon)).trimmed();
        if (name.isEmpty())
            continue;
        if (name != "xcb" || x11)
            return true;
    }
    return false;
#else
    return true;
#endif
}

QString NoDisplayMessage() {
    return QStringLiteral("kalender: keine grafische Anzeige gefunden. Im Terminal zeigt "
                          "\u201ekalender --list\u201c die Erinnerungen.\n");
}

} // namespace kalender
