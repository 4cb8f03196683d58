#pragma once

#include "views/celllook.h"
#include "views/monthgrid.h"

#include <QString>
#include <QStringList>

namespace kalender {

// The hint line for the mouse over a day cell, read only from the cell's look and caption and
// the month lists: special days (combo1), birthdays (combo2) and appointments (combo3), each item
// beginning with the two-digit day. Each group is put in front of the text found so far, its
// entries in the lists' order, each followed by a carriage return; "gesetztes Datum" ends the
// text of the selected cell (white text). A cell without background shows only its special days;
// a grey cell (another month) shows none.
QString BuildDayHint(const CellLook& look, const QString& caption, const QStringList& combo1,
                     const QStringList& combo2, const QStringList& combo3);

inline QString BuildDayHint(const DayCell& cell, const QStringList& combo1,
                            const QStringList& combo2, const QStringList& combo3) {
    return BuildDayHint(cell.look, cell.caption, combo1, combo2, combo3);
}

} // namespace kalender
