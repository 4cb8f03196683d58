#include "windows/application/firstpaintreport.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace kalender {

namespace {

QString WidgetName(const QWindow* window) {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget->objectName();
    return {};
}

} // namespace

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() != QEvent::Expose || !window)
        return false;
    const QString name = WidgetName(window);
    if (!unreported_.contains(name))
        return false;
    static_cast<QObject*>(window)->event(event); // paints and flushes the window
    if (window->isExposed()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-paint %.6f %s\n", std::chrono::duration<double>(now).count(),
                     qPrintable(name));
        std::fflush(stderr);
        unreported_.removeAll(name);
        if (unreported_.isEmpty())
            qApp->removeEventFilter(this);
    }
    return true;
}

} // namespace kalender
