#include "model/federalstate.h"

#include <array>

namespace kalender {

namespace {

constexpr std::array<const char*, FederalStateCount> Codes = {
    "BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH",
};

} // namespace

QString FederalStateCode(FederalState state) {
    return QString::fromLatin1(Codes[static_cast<std::size_t>(state)]);
}

std::optional<FederalState> FederalStateFromCode(const QString& code) {
    const QString wanted = code.trimmed();
    for (std::size_t i = 0; i < Codes.size(); ++i)
        if (wanted.compare(QLatin1StringView(Codes[i]), Qt::CaseInsensitive) == 0)
            return static_cast<FederalState>(i);
    return std::nullopt;
}

QString FederalStateCodeList() {
    QString list;
    for (std::size_t i = 0; i < Codes.size(); ++i) {
        if (i > 0)
            list += i + 1 == Codes.size() ? QStringLiteral(" oder ") : QStringLiteral(", ");
        list += QLatin1StringView(Codes[i]);
    }
    return list;
}

} // namespace kalender
