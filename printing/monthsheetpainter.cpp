#include "printing/monthsheetpainter.h"

#include "painting/cellpainter.h"
#include "printing/pageframe.h"
#include "views/monthgrid.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kalender {

namespace {

using namespace pageframe;

// The window's proportions: a week-number column a little narrower than a day's, cells square
// and smaller than their place, so that the marks stand apart as on the screen.
constexpr qreal WeekColumnShare = 0.8;            // of a day column
constexpr qreal DayColumns = 7 + WeekColumnShare; // the width in day columns
constexpr qreal RowShare = 0.75;                  // a row's height, of a day column's width
constexpr qreal CellShare = 0.82;                 // a cell's side, of a row's height
constexpr qreal NumberShare = 0.42;               // the day number's size, of a cell's side
constexpr qreal HeaderPoints = 22;                // the weekday header's height
constexpr qreal CellFramePoints = 1;
constexpr qreal SheetRulePoints = 0.75;

QFont SheetFont(qreal points, qreal unit, bool bold) {
    QFont font(QString::fromLatin1(PageFontFamily));
    // In device units, so that the sizes do not depend on the device's idea of a point.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * unit))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

qreal MonthSheetHeight(qreal width, qreal most, qreal unit) {
    const qreal header = HeaderPoints * unit;
    const qreal row = std::min(width / DayColumns * RowShare, (most - header) / RowCount);
    return header + RowCount * std::max<qreal>(row, 0);
}

void PaintMonthSheet(QPainter& painter, const QRectF& area, const MonthGrid& grid, qreal unit) {
    const qreal column = area.width() / DayColumns;
    const qreal weekColumn = column * WeekColumnShare;
    const qreal header = HeaderPoints * unit;
    const qreal row = (area.height() - header) / RowCount;
    const qreal side = row * CellShare;
    const auto columnLeft = [&](int c) { return area.left() + weekColumn + c * column; };

    painter.save();
    QPen rule(QColor(0x80, 0x80, 0x80));
    rule.setWidthF(SheetRulePoints * unit);
    painter.setPen(rule);
    // The window's engraved lines: under the header, right of the week numbers, under the rows.
    const qreal underHeader = area.top() + header;
    painter.drawLine(QPointF(area.left(), underHeader), QPointF(area.right(), underHeader));
    painter.drawLine(QPointF(area.left() + weekColumn, area.top()),
                     QPointF(area.left() + weekColumn, area.bottom()));
    painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));

    painter.setPen(Qt::black);
    painter.setFont(SheetFont(BodyPoints, unit, true));
    painter.drawText(QRectF(area.left(), area.top(), weekColumn, header), Qt::AlignCenter,
                     QStringLiteral("KW"));
    for (int c = 0; c < 7; ++c)
        painter.drawText(QRectF(columnLeft(c), area.top(), column, header), Qt::AlignCenter,
                         ColumnHead(grid.weekStart, c));

    painter.setFont(SheetFont(BodyPoints, unit, false));
    for (int r = 0; r < RowCount; ++r)
        painter.drawText(QRectF(area.left(), underHeader + r * row, weekColumn, row),
                         Qt::AlignCenter, grid.weekNumbers[static_cast<std::size_t>(r)]);

    // Monday to Friday in bold, as the window shows them.
    const QFont weekday = SheetFont(side * NumberShare / unit, unit, true);
    const QFont weekend = SheetFont(side * NumberShare / unit, unit, false);
    const int line = std::max(1, static_cast<int>(std::lround(CellFramePoints * unit)));
    for (int k = 0; k < CellCount; ++k) {
        const int c = k % 7;
        const int r = k / 7;
        const QRectF slot(columnLeft(c), underHeader + r * row, column, row);
        const QRectF cell(slot.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        const DayCell& day = grid.cells[static_cast<std::size_t>(k)];
        painter.setFont(IsWorkdayColumn(grid.weekStart, c) ? weekday : weekend);
        PaintDayCell(painter, cell.toRect(), day.markLook, day.caption, Qt::black, line);
    }
    painter.restore();
}

} // namespace kalender
