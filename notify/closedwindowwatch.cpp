#include "notify/closedwindowwatch.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <utility>

namespace kalender {

ClosedWindowWatch::ClosedWindowWatch(const QString& windowName, std::function<void()> closed,
                                     QObject* parent)
    : QObject(parent), windowName_(windowName), closed_(std::move(closed)) {}

bool ClosedWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close || !closed_ || !watched->isWidgetType() ||
        watched->objectName() != windowName_)
        return false;
    // The window may still refuse the close; what it did shows once the event is handled.
    QTimer::singleShot(0, this, [this, window = QPointer<QObject>(watched)] {
        if (closed_ && (!window || !window->property("visible").toBool()))
            std::exchange(closed_, {})();
    });
    return false;
}

} // namespace kalender
