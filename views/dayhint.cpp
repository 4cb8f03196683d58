#include "views/dayhint.h"

namespace kalender {

namespace {

// The hint line shows one line and the tooltip a screenful: an item is shown up to this many
// characters, and a day's hint up to this many items. Measuring and laying out a text of
// megabytes on every move of the mouse would freeze the window.
constexpr qsizetype ShownItemLength = 300;
constexpr int ShownItems = 60;

// Puts prefix + each item in front of the hint, each ended by a carriage return, in the list's
// order (by time of day, then file order).
void PrependItems(QString& hint, int& shown, const QStringList& items, QLatin1String prefix) {
    QString group;
    for (const QString& item : items) {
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

QString BuildDayHint(const CellLook& look, const DayItems& items) {
    QString hint;
    int shown = 0;
    if (look.background) {
        if (look.isSelected())
            hint = QStringLiteral("gesetztes Datum");
        PrependItems(hint, shown, items.appointments, QLatin1String("Termin "));
        PrependItems(hint, shown, items.birthdays, QLatin1String("Geb. "));
    }
    // A grey day belongs to another month: the month's special days are not its own.
    if (look.textColour == colours::Grey)
        return hint;
    PrependItems(hint, shown, items.specialDays, QLatin1String(""));
    return hint;
}

QString BuildDayHint(const MonthGrid& grid, int k) {
    if (k < 0 || k >= CellCount)
        return QString();
    const DayCell& cell = grid.cells[static_cast<std::size_t>(k)];
    return BuildDayHint(cell.look, grid.itemsOn(cell.date));
}

} // namespace kalender
