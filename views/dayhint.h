#pragma once

#include "views/celllook.h"
#include "views/monthgrid.h"

#include <QString>

namespace kalender {

// The hint line for the mouse over a day cell, read from the cell's look and the items of its
// day: special days, birthdays and appointments. Each group is put in front of the text found so
// far, its items in the lists' order, each followed by a carriage return; "gesetztes Datum" ends
// the text of the selected cell (white text). A cell without background shows only its special
// days; a grey cell (another month) shows none.
QString BuildDayHint(const CellLook& look, const DayItems& items);

// The hint of cell k of the grid, its items found by the cell's date.
QString BuildDayHint(const MonthGrid& grid, int k);

} // namespace kalender
