#include "painting/cellpainter.h"

#include <QPainter>
#include <QPolygon>

namespace kalender {

QColor DayNumberColour(const CellLook& look, const QColor& ownText) {
    return look.textColour ? ToColor(ShownTextColour(*look.textColour)) : ownText;
}

void PaintDayCellGround(QPainter& painter, const QRect& area, const CellLook& look, int line) {
    if (!look.background && !look.frame)
        return; // the ground beneath shows through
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

void PaintDayCell(QPainter& painter, const QRect& area, const CellLook& look,
                  const QString& caption, const QColor& ownText, int line) {
    PaintDayCellGround(painter, area, look, line);
    painter.save();
    painter.setPen(DayNumberColour(look, ownText));
    painter.drawText(area, Qt::AlignCenter, caption);
    painter.restore();
}

} // namespace kalender
