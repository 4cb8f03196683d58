#include "model/place.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace kalender {

namespace {

// A coordinate as the file writes it: an optional sign, digits, "." or the German "," as
// decimal point (the fields are separated by ";", so a comma can only be one); no exponent or
// group separator.
std::optional<double> ReadDegrees(const QString& field, double limit) {
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    QString text = field.trimmed();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    text.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

QString Hemisphere(double degrees, QChar positive, QChar negative) {
    const QString number = QString::number(std::fabs(degrees), 'f', 2);
    return number + u'\u00b0' + u' ' + (degrees < 0 && number != u"0.00" ? negative : positive);
}

} // namespace

Place DefaultPlace() {
    return Place{QStringLiteral("Frankfurt am Main"), 50.11, 8.68};
}

std::optional<Place> ParsePlace(const QString& line) {
    const QStringList fields = line.split(u';');
    if (fields.size() != 3)
        return std::nullopt;
    const QString name = fields[0].trimmed();
    const std::optional<double> latitude = ReadDegrees(fields[1], 90.0);
    const std::optional<double> longitude = ReadDegrees(fields[2], 180.0);
    if (name.isEmpty() || !latitude || !longitude)
        return std::nullopt;
    return Place{name, *latitude, *longitude};
}

QString PlaceText(const Place& place) {
    return place.name + QStringLiteral(", ") + Hemisphere(place.latitude, u'N', u'S') +
           QStringLiteral(", ") + Hemisphere(place.longitude, u'O', u'W');
}

} // namespace kalender
