#pragma once

#include <QString>

#include <optional>

namespace kalender {

// Where the astronomical data are computed for; degrees, north and east positive.
struct Place {
    QString name;
    double latitude = 0;
    double longitude = 0;
};

// "Frankfurt am Main", 50.11, 8.68.
Place DefaultPlace();

// "Name;Breite;Länge" with "." or "," as decimal point, e.g. "Hamburg;53.55;9.99" or
// "Hamburg;53,55;9,99"; std::nullopt when it
// cannot be read (latitude outside -90..90, longitude outside -180..180, missing fields, empty
// name...).
std::optional<Place> ParsePlace(const QString& line);

// "Frankfurt am Main, 50.11° N, 8.68° O"; south and west as "33.92° S", "70.40° W".
QString PlaceText(const Place& place);

} // namespace kalender
