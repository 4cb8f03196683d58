#pragma once

// The day cells and week numbers of the Calendar window, painted by its one day sheet, as the
// window tests reach them: their place, their look and what they show, and the mouse on them.

#include "painting/cellpainter.h"
#include "windows/calendar/daysheet.h"

#include <QAccessible>
#include <QImage>
#include <QTest>

#include <optional>
#include <tuple>

namespace kalender::windowtests {

// Day cell `cell` (0 to 41) or, with a row, week number `week` (0 to 5) of the sheet.
struct SheetPart {
    DaySheet* sheet = nullptr;
    int cell = -1;
    int week = -1;

    // In the sheet's coordinates, and in the window's.
    QRect rect() const { return cell >= 0 ? sheet->cellRect(cell) : sheet->weekRect(week); }
    QRect geometry() const { return rect().translated(sheet->pos()); }
    QSize size() const { return rect().size(); }
    QPoint centre() const { return rect().center(); }
    QPixmap grab() const { return sheet->grab(rect()); }
    QString caption() const {
        return cell >= 0 ? sheet->cellCaption(cell) : sheet->weekNumber(week);
    }
    QColor textColour() const {
        return cell >= 0 ? sheet->cellTextColour(cell) : sheet->weekNumberColour(week);
    }
    // A cell's background; invalid when the ground shows through.
    QColor background() const {
        const CellLook& look = sheet->cellLook(cell);
        return look.background ? ToColor(*look.background) : QColor();
    }
    bool frame() const { return sheet->cellLook(cell).frame; }
    QFont font() const { return sheet->cellFont(cell); }
    void setFont(const QFont& font) const { sheet->setCellBold(cell, font.bold()); }
    QString toolTip() const { return sheet->cellToolTip(cell); }
    // What a screen reader finds for the part.
    QAccessibleInterface* accessible() const {
        QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(sheet);
        return whole ? whole->child(cell >= 0 ? cell : CellCount + week) : nullptr;
    }
};

inline DaySheet* SheetOf(const QWidget* window) {
    auto* sheet = window->findChild<DaySheet*>();
    if (!sheet)
        qFatal("no day sheet");
    return sheet;
}

inline SheetPart DayCellOf(const QWidget* window, int cell) {
    return {SheetOf(window), cell, -1};
}

inline SheetPart WeekNumberOf(const QWidget* window, int row) {
    return {SheetOf(window), -1, row};
}

// The part of its designed control name, "Days(k)" or "CalendarWeek(r)"; none for another name.
inline std::optional<SheetPart> SheetPartNamed(const QWidget* window, const QString& name) {
    for (const auto& [prefix, count, isDay] :
         {std::tuple{QStringLiteral("Days("), CellCount, true},
          std::tuple{QStringLiteral("CalendarWeek("), RowCount, false}}) {
        if (!name.startsWith(prefix) || !name.endsWith(u')'))
            continue;
        bool ok = false;
        const int index = name.mid(prefix.size(), name.size() - prefix.size() - 1).toInt(&ok);
        if (!ok || index < 0 || index >= count)
            return std::nullopt;
        return isDay ? DayCellOf(window, index) : WeekNumberOf(window, index);
    }
    return std::nullopt;
}

inline void ClickPart(const SheetPart& part, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(part.sheet, button, {}, part.centre());
}

inline void ClickDayCell(const QWidget* window, int cell) {
    ClickPart(DayCellOf(window, cell));
}

} // namespace kalender::windowtests
