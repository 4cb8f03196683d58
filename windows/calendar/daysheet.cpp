#include "windows/calendar/daysheet.h"

#include "painting/cellpainter.h"
#include "windows/calendar/daysheetaccessible.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <algorithm>

namespace kalender {

namespace {

constexpr std::array<int, 7> ColumnLefts{1125, 1500, 1920, 2340, 2715, 3135, 3555};
constexpr std::array<int, RowCount> RowTops{450, 810, 1170, 1530, 1890, 2250};
constexpr int CellSize = 270;
constexpr int WeekLeft = 720;
constexpr int WeekSize = 240;

} // namespace

const QRect DaySheet::Twips(WeekLeft, RowTops.front(), ColumnLefts.back() + CellSize - WeekLeft,
                            RowTops.back() + CellSize - RowTops.front());

QRect DaySheet::CellTwips(int cell) {
    return QRect(ColumnLefts[std::size_t(cell % 7)], RowTops[std::size_t(cell / 7)], CellSize,
                 CellSize);
}

QRect DaySheet::WeekTwips(int row) {
    return QRect(WeekLeft, RowTops[std::size_t(row)], WeekSize, WeekSize);
}

DaySheet::DaySheet(std::function<const QPixmap&()> ground, QWidget* parent)
    : QWidget(parent), ground_(std::move(ground)) {
    setObjectName(QStringLiteral("DaySheet"));
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted: nothing beneath is
    setMouseTracking(true);
    InstallDaySheetAccessibility();
    FitToZoom();
    connect(ZoomNotifier::instance(), &ZoomNotifier::zoomChanged, this, &DaySheet::FitToZoom);
}

void DaySheet::FitToZoom() {
    // From the first week number to the last cell, each part rounded as its own control would be.
    setGeometry(TwipsRect(WeekTwips(0)) | TwipsRect(CellTwips(CellCount - 1)));
}

QRect DaySheet::cellRect(int cell) const {
    // Each cell is placed by its own twips, as a control of the design would be.
    return TwipsRect(CellTwips(cell)).translated(-TwipsRect(Twips).topLeft());
}

QRect DaySheet::weekRect(int row) const {
    return TwipsRect(WeekTwips(row)).translated(-TwipsRect(Twips).topLeft());
}

int DaySheet::cellAt(QPoint at) const {
    for (int k = 0; k < CellCount; ++k)
        if (cellRect(k).contains(at))
            return k;
    return -1;
}

int DaySheet::weekAt(QPoint at) const {
    for (int r = 0; r < RowCount; ++r)
        if (weekRect(r).contains(at))
            return r;
    return -1;
}

QColor DaySheet::cellTextColour(int cell) const {
    const Cell& shown = cells_[std::size_t(cell)];
    return DayNumberColour(shown.look, shown.ownText.isValid()
                                           ? shown.ownText
                                           : palette().color(QPalette::ButtonText));
}

QFont DaySheet::cellFont(int cell) const {
    QFont f = font();
    f.setBold(cells_[std::size_t(cell)].bold);
    return f;
}

QColor DaySheet::weekNumberColour(int row) const {
    // The first row's number is black by design, the others in the window's text colour.
    return row == 0 ? QColor(Qt::black) : palette().color(QPalette::WindowText);
}

QString DaySheet::cellDescription(int cell) const {
    return describe_ ? describe_(cell) : QString();
}

void DaySheet::announceName(int child) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    changed.setChild(child);
    QAccessible::updateAccessibility(&changed);
}

void DaySheet::announceSelection(int child) {
    // The reader asks the cell for its new state.
    QAccessible::State changes;
    changes.selected = true;
    QAccessibleStateChangeEvent changed(this, changes);
    changed.setChild(child);
    QAccessible::updateAccessibility(&changed);
}

void DaySheet::announceDescription(int cell, bool lookChanged) {
    // Only with a reader listening: describing a day looks up its marks.
    if (!QAccessible::isActive() || !describe_)
        return;
    std::optional<QString>& told = toldDescriptions_[std::size_t(cell)];
    QString now = describe_(cell);
    // Before the first reading, a new look stands for a new description.
    const bool differs = told ? *told != now : lookChanged;
    told = std::move(now);
    if (!differs)
        return;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    changed.setChild(cell);
    QAccessible::updateAccessibility(&changed);
}

void DaySheet::showCell(int cell, const QString& caption, const CellLook& look,
                        const QColor& ownText) {
    Cell& shown = cells_[std::size_t(cell)];
    // Most cells of a month step keep their look: only a change is painted again. Their
    // description may still change (another appointment's text under the same mark).
    if (shown.caption == caption && shown.look == look && shown.ownText == ownText) {
        announceDescription(cell, false);
        return;
    }
    const bool renamed = shown.caption != caption;
    const bool reselected = shown.look.isSelected() != look.isSelected();
    shown.caption = caption;
    shown.day = caption.toInt();
    shown.look = look;
    shown.ownText = ownText;
    Repaint(cellRect(cell));
    if (renamed)
        announceName(cell);
    if (reselected && QAccessible::isActive())
        announceSelection(cell);
    announceDescription(cell, true);
}

void DaySheet::showWeekNumber(int row, const QString& number) {
    QString& shown = weeks_[std::size_t(row)];
    if (shown == number)
        return;
    shown = number;
    Repaint(weekRect(row));
    announceName(CellCount + row);
}

void DaySheet::setCellBold(int cell, bool bold) {
    Cell& shown = cells_[std::size_t(cell)];
    if (shown.bold == bold)
        return;
    shown.bold = bold;
    Repaint(cellRect(cell));
}

void DaySheet::setCellToolTip(int cell, const QString& text) {
    cells_[std::size_t(cell)].toolTip = text;
}

void DaySheet::Repaint(const QRect& part) {
    constexpr int FewParts = 6;
    ++pendingParts_;
    if (pendingParts_ < FewParts)
        update(part);
    else if (pendingParts_ == FewParts)
        update();
}

const QStaticText* DaySheet::numberOf(const Cell& cell) {
    const int day = cell.day;
    if (day < 1 || day >= int(numbers_[0].size()))
        return nullptr;
    QStaticText& number = numbers_[cell.bold ? 1 : 0][std::size_t(day)];
    if (number.text().isEmpty()) {
        QFont f = font();
        f.setBold(cell.bold);
        number.setText(cell.caption);
        number.prepare(QTransform(), f);
    }
    return &number;
}

const QPixmap& DaySheet::markedGround(const CellLook& look, QSize size) {
    const qreal ratio = devicePixelRatioF();
    for (const MarkedGround& ground : markedGrounds_)
        if (ground.look == look && ground.size == size && ground.ratio == ratio)
            return ground.picture;
    if (markedGrounds_.size() >= 16) // looks of another zoom or screen
        markedGrounds_.clear();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        PaintDayCellGround(painter, QRect(QPoint(0, 0), size), look, ZoomedPixels(1));
    }
    markedGrounds_.push_back({look, size, ratio, std::move(picture)});
    return markedGrounds_.back().picture;
}

const QStaticText* DaySheet::weekNumberText(int row) {
    const int week = weeks_[std::size_t(row)].toInt();
    if (week < 1 || week >= int(weekNumbers_.size()))
        return nullptr;
    QStaticText& number = weekNumbers_[std::size_t(week)];
    if (number.text().isEmpty()) {
        number.setText(weeks_[std::size_t(row)]);
        number.prepare(QTransform(), font());
    }
    return &number;
}

void DaySheet::paintEvent(QPaintEvent* event) {
    pendingParts_ = 0;
    QPainter painter(this);
    const QRect dirty = event->rect();
    {
        // The ground beneath, as the window's surface shows it at this place. It is copied in
        // bands: Qt hands a large copy to a pool of threads, whose hand-over costs more than
        // the copy of a few thousand pixels.
        const QPixmap& ground = ground_();
        const qreal ratio = ground.devicePixelRatio();
        constexpr int BandPixels = 4096;
        const int bandHeight = std::max(1, BandPixels / std::max(1, dirty.width()));
        for (int top = dirty.top(); top <= dirty.bottom(); top += bandHeight) {
            const QRect band(dirty.left(), top, dirty.width(),
                             std::min(bandHeight, dirty.bottom() + 1 - top));
            painter.drawPixmap(
                QRectF(band), ground,
                QRectF(QPointF(pos() + band.topLeft()) * ratio, QSizeF(band.size()) * ratio));
        }
    }
    const QRegion& region = event->region();
    const QColor ownText = palette().color(QPalette::ButtonText);
    QFont regular = font();
    QFont bold = regular;
    bold.setBold(true);
    for (int k = 0; k < CellCount; ++k) {
        const QRect area = cellRect(k);
        if (!region.intersects(area))
            continue;
        const Cell& cell = cells_[std::size_t(k)];
        if (cell.look.background || cell.look.frame)
            painter.drawPixmap(area.topLeft(), markedGround(cell.look, area.size()));
        const QStaticText* number = numberOf(cell);
        if (!number)
            continue;
        painter.setFont(cell.bold ? bold : regular);
        painter.setPen(DayNumberColour(cell.look, cell.ownText.isValid() ? cell.ownText : ownText));
        const QSizeF size = number->size();
        painter.drawStaticText(QPointF(area.center()) + QPointF(0.5, 0.5) -
                                   QPointF(size.width() / 2, size.height() / 2),
                               *number);
    }
    painter.setFont(regular);
    for (int r = 0; r < RowCount; ++r) {
        const QRect area = weekRect(r);
        if (!region.intersects(area))
            continue;
        const QStaticText* number = weekNumberText(r);
        if (!number)
            continue;
        painter.setPen(weekNumberColour(r));
        // Right-aligned at the top, as a label would show it.
        painter.drawStaticText(QPointF(area.right() + 1 - number->size().width(), area.top()),
                               *number);
    }
}

void DaySheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) { // another zoom: the numbers are laid out anew
        for (auto& numbers : numbers_)
            for (QStaticText& number : numbers)
                number = QStaticText();
        for (QStaticText& number : weekNumbers_)
            number = QStaticText();
        update();
    }
    QWidget::changeEvent(event);
}

bool DaySheet::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int k = cellAt(help->pos());
        const int r = weekAt(help->pos());
        if (k >= 0 && !cells_[std::size_t(k)].toolTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), cells_[std::size_t(k)].toolTip, this,
                               cellRect(k));
        } else if (const QString week = r >= 0 ? weekToolTip(r) : QString(); !week.isEmpty()) {
            QToolTip::showText(help->globalPos(), week, this, weekRect(r));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void DaySheet::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int k = cellAt(at);
    if (k >= 0)
        emit dayHovered(k);
    else if (weekAt(at) >= 0 || !quietArea_.contains(at))
        emit surfaceHovered();
    event->accept();
}

void DaySheet::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = cellAt(event->position().toPoint());
    event->accept();
}

void DaySheet::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int k = cellAt(at);
    const int pressed = pressed_;
    pressed_ = -1;
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (k >= 0) {
        if (k == pressed) // a click begins and ends on the same cell
            emit dayClicked(k);
    } else if (weekAt(at) < 0 && !quietArea_.contains(at)) {
        emit surfaceClicked();
    }
}

} // namespace kalender
