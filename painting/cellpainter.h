#pragma once

// Draws a day cell of the month sheet, for the Calendar window and for the printed month alike.

#include "views/celllook.h"

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace kalender {

inline QColor ToColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The colour a cell's number is drawn in: the shade of its colour; `ownText` stands for a text
// colour of std::nullopt, the colour of a day of the displayed month without a special day.
QColor DayNumberColour(const CellLook& look, const QColor& ownText);

// The cell's background (nothing when transparent; split diagonally when the day carries two
// marks) and its frame of `line` pixels.
void PaintDayCellGround(QPainter& painter, const QRect& area, const CellLook& look, int line);

// The whole cell: its ground, and its number centred in the painter's font.
void PaintDayCell(QPainter& painter, const QRect& area, const CellLook& look,
                  const QString& caption, const QColor& ownText, int line);

} // namespace kalender
