/*
 * Times the calendar window's first paint by delivering the expose event itself: the filter hands
 * it to the window, prints the time once that call returns, and then swallows the original.
 */
#include "startup/firstpaintreport.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace kalender {

namespace {

bool IsCalendar(const QWindow* window) {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget->objectName() == QStringLiteral("Calendar");
    return false;
}

} // namespace

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() != QEvent::Expose || !window || !IsCalendar(window))
        return false;
    static_cast<QObject*>(window)->event(event); // paints and flushes the window
    // Expose events also arrive when a window becomes hidden; after those the filter stays
    // installed and waits.
    if (window->isExposed()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-paint %.6f\n", std::chrono::duration<double>(now).count());
        std::fflush(stderr);
        qApp->removeEventFilter(this);
    }
    // The window has had the event already; false would deliver it a second time.
    return true;
}

} // namespace kalender
