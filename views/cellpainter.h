#pragma once

// Draws a day cell of the month sheet, for the Calendar window and for the printed month alike.
// Header only: it needs QtGui, which only its users link, not the GUI-free views library.

#include "views/celllook.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QString>

namespace kalender {

inline QColor ToColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The colour a cell's number is drawn in: the shade of its colour; `ownText` stands for a text
// colour of std::nullopt, the colour of a day of the displayed month without a special day.
inline QColor DayNumberColour(const CellLook& look, const QColor& ownText) {
    return look.textColour ? ToColor(ShownTextColour(*look.textColour)) : ownText;
}

// The cell's background (nothing when transparent; split diagonally when the day carries two
// marks) and its frame of `line` pixels.
inline void PaintDayCellGround(QPainter& painter, const QRect& area, const CellLook& look,
                               int line) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false); // crisp edges at every zoom
    if (look.background) {
        if (look.splitBackground) {
            painter.fillRect(area, ToColor(*look.splitBackground));
            const QPolygon upperLeft{area.topLeft(), area.topRight(), area.bottomLeft()};
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToColor(*look.background));
            painter.drawPolygon(upperLeft);
        } else {
            painter.fillRect(area, ToColor(*look.background));
        }
    }
    if (look.frame) {
        const QColor frame = ToColor(colours::Frame);
        painter.fillRect(QRect(area.left(), area.top(), area.width(), line), frame);
        painter.fillRect(QRect(area.left(), area.bottom() - line + 1, area.width(), line), frame);
        painter.fillRect(QRect(area.left(), area.top(), line, area.height()), frame);
        painter.fillRect(QRect(area.right() - line + 1, area.top(), line, area.height()), frame);
    }
    painter.restore();
}

// The whole cell: its ground, and its number centred in the painter's font.
inline void PaintDayCell(QPainter& painter, const QRect& area, const CellLook& look,
                         const QString& caption, const QColor& ownText, int line) {
    PaintDayCellGround(painter, area, look, line);
    painter.save();
    painter.setPen(DayNumberColour(look, ownText));
    painter.drawText(area, Qt::AlignCenter, caption);
    painter.restore();
}

} // namespace kalender
