#include "windows/controls/zoom.h"

#include "windows/controls/twips.h"

#include <QApplication>
#include <QPointer>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include <utility>
#include <vector>

namespace kalender {

namespace {

const char* const TwipsGeometry = "twipsGeometry";
const char* const FollowsZoom = "followsZoom";

} // namespace

bool FollowsTheZoom(const QWidget* widget) {
    const QWidget* window = widget->window();
    return window && window->property(FollowsZoom).toBool();
}

ZoomNotifier* ZoomNotifier::instance() {
    static ZoomNotifier notifier;
    return &notifier;
}

void PlaceInTwips(QWidget* control, const QRect& twips) {
    control->setProperty(TwipsGeometry, twips);
    control->setGeometry(TwipsRect(twips));
}

void ZoomWithTheProgram(QWidget* window) {
    window->setProperty(FollowsZoom, true);
}

void SetZoomPercent(int percent) {
    const int old = ZoomPercent();
    if (percent == old || percent < 100) // below 100 % the fonts could not be sized back
        return;
    // Every font the program set was sized for the old zoom. All sizes are read before any is
    // changed, so that a size a child inherits is not scaled twice.
    std::vector<std::pair<QPointer<QWidget>, double>> fonts;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!FollowsTheZoom(widget) || !widget->testAttribute(Qt::WA_SetFont))
            continue;
        const double points = widget->font().pointSizeF();
        if (points > 0)
            fonts.emplace_back(widget, ZoomedPoints(DesignPoints(points, old), percent));
    }
    detail::zoomPercent = percent;
    for (const auto& [widget, points] : fonts) {
        if (!widget)
            continue;
        QFont font = widget->font();
        font.setPointSizeF(points);
        widget->setFont(font);
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        const QVariant twips = widget->property(TwipsGeometry);
        if (twips.isValid() && FollowsTheZoom(widget))
            widget->setGeometry(TwipsRect(twips.toRect()));
    }
    // Tooltips, such as a day's whole hint, are read at the size of the windows.
    static const QFont tooltipFont = QToolTip::font();
    QFont tooltip = tooltipFont;
    if (tooltipFont.pointSizeF() > 0)
        tooltip.setPointSizeF(ZoomedPoints(tooltipFont.pointSizeF(), percent));
    QToolTip::setFont(tooltip);
    emit ZoomNotifier::instance()->zoomChanged(percent);
}

} // namespace kalender
