#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kalender {

// The sixteen German Länder, by their usual two-letter codes.
enum class FederalState : std::uint8_t {
    BW, // Baden-Württemberg
    BY, // Bayern
    BE, // Berlin
    BB, // Brandenburg
    HB, // Bremen
    HH, // Hamburg
    HE, // Hessen
    MV, // Mecklenburg-Vorpommern
    NI, // Niedersachsen
    NW, // Nordrhein-Westfalen
    RP, // Rheinland-Pfalz
    SL, // Saarland
    SN, // Sachsen
    ST, // Sachsen-Anhalt
    SH, // Schleswig-Holstein
    TH, // Thüringen
};

constexpr int FederalStateCount = 16;

// "HE" for Hessen; upper case.
QString FederalStateCode(FederalState state);

// The Land of a code in any letter case ("he", "He", "HE"), blanks around it ignored;
// std::nullopt for any other text.
std::optional<FederalState> FederalStateFromCode(const QString& code);

// "BW, BY, BE, … oder TH": every code, for messages.
QString FederalStateCodeList();

} // namespace kalender
