#include "files/systemzone.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

namespace kalender {

namespace {

// Where Qt looks for the zone files.
constexpr const char* ZoneDirectories[] = {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/",
                                           "/usr/share/lib/zoneinfo/"};

bool IsZoneFile(const QByteArray& id) {
    for (const char* directory : ZoneDirectories)
        if (QFileInfo(QString::fromLatin1(directory) + QString::fromUtf8(id)).isFile())
            return true;
    return false;
}

// A POSIX rule names its standard time, three letters or more or "<...>", then its offset.
bool IsPosixRule(const QByteArray& id) {
    static const QRegularExpression rule(QStringLiteral("^([A-Za-z]{3,}|<[^>]+>)[+-]?[0-9]"));
    return rule.match(QString::fromUtf8(id)).hasMatch();
}

// The zone a path into the zone data names; invalid for any other text.
QTimeZone ZoneOfPath(const QByteArray& id) {
    static const QByteArray marker = QByteArrayLiteral("/zoneinfo/");
    const qsizetype at = id.indexOf(marker);
    if (!id.startsWith('/') || at < 0)
        return QTimeZone();
    return QTimeZone(id.mid(at + marker.size()));
}

} // namespace

AstronomyZone ChooseAstronomyZone(const QTimeZone& system, const QByteArray& systemId) {
    // An id with a "/" that Qt could open is a file of the zone data; one without needs a look.
    if (system.isValid() &&
        (systemId.contains('/') || IsPosixRule(systemId) || IsZoneFile(systemId)))
        return AstronomyZone(system);
    if (const QTimeZone named = ZoneOfPath(systemId); named.isValid())
        return AstronomyZone(named);
    AstronomyZone utc(QTimeZone::utc());
    // A zone without a name is still named, so that line 2 and the messages say something.
    utc.unknownId = systemId.isEmpty() ? QByteArrayLiteral("(ohne Namen)") : systemId;
    return utc;
}

AstronomyZone SystemAstronomyZone() {
    return ChooseAstronomyZone(QTimeZone::systemTimeZone(), QTimeZone::systemTimeZoneId());
}

} // namespace kalender
