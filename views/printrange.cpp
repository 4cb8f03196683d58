#include "views/printrange.h"

#include "model/datetext.h"
#include "model/germannames.h"

namespace kalender {

QString PrintListHeading(PrintListKind kind, const PrintRange& range) {
    QString name;
    switch (kind) {
    case PrintListKind::Appointments:
        name = QStringLiteral("Terminliste");
        break;
    case PrintListKind::Birthdays:
        name = QStringLiteral("Geburtstagsliste");
        break;
    case PrintListKind::Astronomy:
        name = QStringLiteral("Astronomische Daten");
        break;
    case PrintListKind::SpecialDays:
        name = QStringLiteral("Feiertagsliste");
        break;
    case PrintListKind::MonthSheet:
        name = QStringLiteral("Monatsblatt");
        break;
    }
    if (range.month != 0)
        name += u' ' + GermanMonthName(range.month);
    return name + u' ' + FourDigitYear(range.year); // as the dates of its rows write it
}

} // namespace kalender
