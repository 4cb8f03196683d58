// The sheet's ground: the window's surface beneath the day cells, with the version number on
// it, kept as a picture; and a light surface where the desktop's theme is dark.

#include "windows/calendar/calendarwindow.h"

#include "painting/cellpainter.h"

#include <QLabel>
#include <QPainter>

namespace kalender {

const QPixmap& CalendarWindow::SheetGround() {
    // Made again whenever anything it shows may have changed: the window's size or surface, or
    // the version number's text, place, font or colour.
    GroundKey key{size(),
                  devicePixelRatioF(),
                  palette().cacheKey(),
                  versionLabel_->palette().cacheKey(),
                  versionLabel_->geometry(),
                  versionLabel_->text(),
                  versionLabel_->font()};
    if (!sheetGround_.isNull() && key == groundKey_)
        return sheetGround_;
    groundKey_ = std::move(key);
    QPixmap ground(size() * devicePixelRatioF());
    ground.setDevicePixelRatio(devicePixelRatioF());
    {
        QPainter painter(&ground);
        painter.fillRect(rect(), palette().brush(QPalette::Window));
        versionLabel_->render(&painter, versionLabel_->pos(), QRegion(), QWidget::DrawChildren);
    }
    sheetGround_ = std::move(ground);
    return sheetGround_;
}

void CalendarWindow::UseLightSurface() {
    const QColor window = palette().color(QPalette::Window);
    const Rgb own{static_cast<std::uint8_t>(window.red()),
                  static_cast<std::uint8_t>(window.green()),
                  static_cast<std::uint8_t>(window.blue())};
    const Rgb surface = SheetSurface(own);
    if (surface != own)
        setPalette(QPalette(ToColor(surface))); // a light palette with dark text
}

} // namespace kalender
