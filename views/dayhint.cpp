#include "views/dayhint.h"

namespace kalender {

namespace {

// Puts prefix + each item of the list that begins with dd in front of the hint, each ended by a
// carriage return, in the list's order (by time of day, then file order).
void PrependMatching(QString& hint, const QStringList& items, const QString& dd,
                     QLatin1String prefix) {
    QString group;
    for (const QString& item : items)
        if (item.left(2) == dd)
            group += prefix + item + QLatin1Char('\r');
    hint = group + hint;
}

} // namespace

QString BuildDayHint(const CellLook& look, const QString& caption, const QStringList& combo1,
                     const QStringList& combo2, const QStringList& combo3) {
    const QString dd = caption.trimmed().rightJustified(2, QLatin1Char('0'));
    QString hint;
    if (look.background) {
        if (look.isSelected())
            hint = QStringLiteral("gesetztes Datum");
        PrependMatching(hint, combo3, dd, QLatin1String("Termin "));
        PrependMatching(hint, combo2, dd, QLatin1String("Geb. "));
    }
    // A grey day belongs to another month: the month's special days are not its own.
    if (look.textColour == colours::Grey || combo1.isEmpty())
        return hint;
    PrependMatching(hint, combo1, dd, QLatin1String(""));
    return hint;
}

} // namespace kalender
