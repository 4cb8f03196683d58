#include "model/astronomysite.h"

namespace kalender {

namespace {

QString ZoneText(const AstronomyZone& zone) {
    if (!zone.unknownId.isEmpty())
        return QStringLiteral("Zeitzone UTC (%1 unbekannt)").arg(QString::fromUtf8(zone.unknownId));
    return QStringLiteral("Zeitzone ") + QString::fromUtf8(zone.zone.id());
}

} // namespace

QStringList AstronomySiteHeading(const AstronomySite& site) {
    QStringList lines{PlaceText(site.place) + QStringLiteral(", ") + ZoneText(site.zone)};
    if (site.placeLineUnreadable)
        lines << QStringLiteral("Zeile 3 von SETTING.TXT ist kein lesbarer Ort; genommen wurde ") +
                     DefaultPlace().name;
    return lines;
}

QStringList AstronomySiteWarnings(const AstronomySite& site) {
    QStringList warnings;
    if (const QString zone = UnknownZoneProblem(site.zone); !zone.isEmpty())
        warnings << zone;
    if (site.placeLineUnreadable)
        warnings << QStringLiteral("SETTING.TXT, Zeile 3 ist kein Ort \u201eName;Breite;L\u00e4nge"
                                   "\u201c; genommen wurde ") +
                        DefaultPlace().name;
    return warnings;
}

QString UnknownZoneProblem(const AstronomyZone& zone) {
    if (zone.unknownId.isEmpty())
        return QString();
    return QStringLiteral("Die Zeitzone \u201e%1\u201c ist unbekannt; die astronomischen Daten "
                          "gelten in UTC")
        .arg(QString::fromUtf8(zone.unknownId));
}

} // namespace kalender
