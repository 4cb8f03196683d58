#include "views/dayhint.h"

namespace kalender {

namespace {

// The hint line shows one line and the tooltip a screenful: an item is shown up to this many
// characters, and a day's hint up to this many items. Measuring and laying out a text of
// megabytes on every move of the mouse would freeze the window.
constexpr qsizetype ShownItemLength = 300;
constexpr int ShownItems = 60;

// Puts prefix + each item of the list that begins with dd in front of the hint, each ended by a
// carriage return, in the list's order (by time of day, then file order).
void PrependMatching(QString& hint, int& shown, const QStringList& items, const QString& dd,
                     QLatin1String prefix) {
    QString group;
    for (const QString& item : items) {
        if (item.left(2) != dd)
            continue;
        if (shown++ == ShownItems) {
            group += QStringLiteral("\u2026\r");
            break;
        }
        if (shown > ShownItems)
            break;
        group += prefix +
                 (item.size() > ShownItemLength ? item.left(ShownItemLength) + u'\u2026' : item) +
                 QLatin1Char('\r');
    }
    hint = group + hint;
}

} // namespace

QString BuildDayHint(const CellLook& look, const QString& caption, const QStringList& combo1,
                     const QStringList& combo2, const QStringList& combo3) {
    const QString dd = caption.trimmed().rightJustified(2, QLatin1Char('0'));
    QString hint;
    int shown = 0;
    if (look.background) {
        if (look.isSelected())
            hint = QStringLiteral("gesetztes Datum");
        PrependMatching(hint, shown, combo3, dd, QLatin1String("Termin "));
        PrependMatching(hint, shown, combo2, dd, QLatin1String("Geb. "));
    }
    // A grey day belongs to another month: the month's special days are not its own.
    if (look.textColour == colours::Grey || combo1.isEmpty())
        return hint;
    PrependMatching(hint, shown, combo1, dd, QLatin1String(""));
    return hint;
}

} // namespace kalender
