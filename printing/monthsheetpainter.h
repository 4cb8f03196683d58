#pragma once

#include <QRectF>

class QPainter;

namespace kalender {

struct MonthGrid;

// The month's grid on paper as the Calendar window shows it: the weekday header, the week
// numbers in front of the rows, and the 42 day cells with their marks (a grid laid out without a
// selected day), drawn across the printable width.

// The height the grid takes for that width, at most `most`; `unit` is device units per point.
qreal MonthSheetHeight(qreal width, qreal most, qreal unit);

// Draws the grid into `area` (its width, and its height as MonthSheetHeight gave it).
void PaintMonthSheet(QPainter& painter, const QRectF& area, const MonthGrid& grid, qreal unit);

} // namespace kalender
