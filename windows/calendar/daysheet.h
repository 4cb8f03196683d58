#pragma once

#include "views/celllook.h"
#include "views/monthgrid.h"

#include <QColor>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QPixmap>

namespace kalender {

// The 42 day cells and the six week numbers of the Calendar window, painted as one picture from
// what the window shows in them. Only a cell or week number that changes is painted again; the
// day numbers are laid out once per font, and the ground beneath comes from the window's picture
// of its surface. Each cell and week number is an accessible child of the sheet.
class DaySheet : public QWidget {
    Q_OBJECT
public:
    // The first week number's place to the last cell's lower right corner, in twips.
    static const QRect Twips;
    // A cell's and a week number's place in the window, in twips.
    static QRect CellTwips(int cell);
    static QRect WeekTwips(int row);

    // `ground` gives the window's surface beneath the sheet, drawn at window coordinates.
    DaySheet(std::function<const QPixmap&()> ground, QWidget* parent);

    // What a cell shows: its number, its look and the text colour of a plain day of the month.
    void showCell(int cell, const QString& caption, const CellLook& look, const QColor& ownText);
    void showWeekNumber(int row, const QString& number);
    void setCellBold(int cell, bool bold);
    void setCellToolTip(int cell, const QString& text);
    // Which days a week number stands for: "KW 1: 04.01.2027 bis 09.01.2027 ...", asked for
    // when a tooltip or a screen reader wants it.
    void setWeekToolTips(std::function<QString(int)> describe) {
        describeWeek_ = std::move(describe);
    }
    // Where the ground shows between the cells without being a surface the mouse clears or
    // clicks on (the version number beneath the grid), in the sheet's coordinates.
    void setQuietArea(const QRect& area) { quietArea_ = area; }
    // The accessible description of a cell: its date and its marks.
    void setCellDescription(std::function<QString(int)> describe) {
        describe_ = std::move(describe);
    }

    QRect cellRect(int cell) const; // in the sheet's coordinates
    QRect weekRect(int row) const;
    QString cellCaption(int cell) const { return cells_[std::size_t(cell)].caption; }
    const CellLook& cellLook(int cell) const { return cells_[std::size_t(cell)].look; }
    QColor cellTextColour(int cell) const;
    QFont cellFont(int cell) const;
    QString cellToolTip(int cell) const { return cells_[std::size_t(cell)].toolTip; }
    QString cellDescription(int cell) const;
    QString weekNumber(int row) const { return weeks_[std::size_t(row)]; }
    QString weekToolTip(int row) const { return describeWeek_ ? describeWeek_(row) : QString(); }
    QColor weekNumberColour(int row) const;
    // The cell or the week row under a point of the sheet, -1 for none.
    int cellAt(QPoint at) const;
    int weekAt(QPoint at) const;

signals:
    void dayClicked(int cell);
    void dayHovered(int cell);
    // The mouse over the ground between the cells or over a week number, which clear the hint.
    void surfaceHovered();
    // A click on the ground between the cells (not on a week number).
    void surfaceClicked();

protected:
    bool event(QEvent* event) override; // the cells' tooltips
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToZoom();
    struct Cell {
        QString caption;
        int day = 0; // the caption's number
        CellLook look;
        QColor ownText;
        bool bold = false;
        QString toolTip;
    };
    // The laid-out number of a cell's caption in its font, made when first shown.
    const QStaticText* numberOf(const Cell& cell);
    const QStaticText* weekNumberText(int row);
    // The drawn fill and frame of a marked cell, one picture per look at the cells' size.
    const QPixmap& markedGround(const CellLook& look, QSize size);
    void announceName(int child);
    // A cell coming into or out of the selection, and a cell whose description changed: only
    // while a reader listens (QAccessible::isActive()).
    void announceSelection(int cell);
    void announceDescription(int cell, bool lookChanged);
    // Schedules the part's repaint. A month step changes most cells: past a few, the whole
    // sheet is painted, which costs less than clipping to many small rectangles.
    void Repaint(const QRect& part);

    std::function<const QPixmap&()> ground_;
    std::function<QString(int)> describe_;
    std::function<QString(int)> describeWeek_;
    std::array<Cell, CellCount> cells_;
    std::array<QString, RowCount> weeks_;
    // Each cell's description as last told to a reader; none before a reader listened.
    std::array<std::optional<QString>, CellCount> toldDescriptions_;
    // Day numbers 1 to 31, regular and bold, and week numbers 1 to 53 in the sheet's font.
    std::array<std::array<QStaticText, 32>, 2> numbers_;
    std::array<QStaticText, 54> weekNumbers_;
    struct MarkedGround {
        CellLook look;
        QSize size;
        qreal ratio = 0;
        QPixmap picture;
    };
    std::vector<MarkedGround> markedGrounds_; // a handful: the marks and the selection
    QRect quietArea_;
    int pressed_ = -1;     // the cell a left button went down on
    int pendingParts_ = 0; // parts changed since the last paint
};

} // namespace kalender
