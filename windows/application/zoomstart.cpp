#include "windows/application/zoomstart.h"

#include "files/keptzoom.h"
#include "model/zoomlevel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"

#include "windows/calendar/calendarwindow.h"
#include "windows/printmenu/printmenue.h"
#include "windows/reminder/reminderwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace kalender {

namespace {

// The frame the window system draws around the program's windows: that of a shown window when
// there is one, else the usual one.
QSize FrameOfTheWindows() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && FollowsTheZoom(window)) {
            const QSize frame = window->frameGeometry().size() - window->geometry().size();
            // QSize::isEmpty is true when either side is zero or less, so a frame with height but
            // no width also falls through to the next window or the assumed frame.
            if (!frame.isEmpty())
                return frame;
        }
    return AssumedFrame;
}

} // namespace

// Tries the steps from the top down, so the first that fits is the largest. One design too wide or
// too high rules a step out; an empty list fits at once and gives the highest zoom.
int LargestFittingZoom(QSize available, QSize frame, const std::vector<QSize>& designs) {
    for (int percent = HighestZoomPercent; percent > LowestZoomPercent;
         percent -= ZoomStepPercent) {
        bool fits = true;
        for (const QSize& design : designs)
            fits = fits &&
                   TwipsToPixels(design.width(), percent) + frame.width() <= available.width() &&
                   TwipsToPixels(design.height(), percent) + frame.height() <= available.height();
        if (fits)
            return percent;
    }
    // The lowest step is returned untested, so callers get a usable zoom even on a tiny screen.
    return LowestZoomPercent;
}

int ZoomCeiling(const QScreen* screen) {
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return HighestZoomPercent;
    return LargestFittingZoom(
        screen->availableGeometry().size(), FrameOfTheWindows(),
        {CalendarWindow::DesignedSize(), CalMsgWindow::DesignedSize(), PrintMenu::DesignedSize()});
}

ZoomKeys::ZoomKeys(const QString& keptIn, QObject* parent) : QObject(parent), keptIn_(keptIn) {}

// Installed on the application, this sees the events of every object, hence the cheap type test
// first. Returning true consumes the key, so the focused widget never gets it.
bool ZoomKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FollowsTheZoom(widget))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const ZoomCommand command = ZoomCommandForKey(key->key(), key->modifiers());
    if (command == ZoomCommand::None)
        return false;
    int percent = ApplyZoomCommand(ZoomPercent(), command);
    // No step beyond the one at which the windows still fit the window's screen.
    if (command == ZoomCommand::In && percent > ZoomCeiling(widget->screen()))
        percent = ZoomPercent();
    SetZoomPercent(percent);
    // An empty path marks a run with its own zoom, whose key changes must not reach the file.
    if (!keptIn_.isEmpty())
        KeepZoom(keptIn_, percent); // a zoom that cannot be kept still holds for the run
    return true;
}

ZoomKeys* StartZoom(std::optional<int> zoomForRun, const QString& keptIn) {
    const int wanted = zoomForRun.value_or(ReadKeptZoom(keptIn));
    const int ceiling = ZoomCeiling();
    if (wanted > ceiling) {
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        const QByteArray note =
            QStringLiteral("kalender: Bei %1 % passen die Fenster nicht auf den Bildschirm (%2 "
                           "\u00d7 %3 Pixel frei); dieser Lauf zeigt %4 %.\n")
                .arg(wanted)
                .arg(available.width())
                .arg(available.height())
                .arg(ceiling)
                .toUtf8();
        std::fwrite(note.constData(), 1, static_cast<std::size_t>(note.size()), stderr);
    }
    // With 200 wanted and a ceiling of 150, the run starts at 150; nothing is written to the file
    // here.
    SetZoomPercent(std::min(wanted, ceiling));
    auto* keys = new ZoomKeys(zoomForRun ? QString() : keptIn, QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
    return keys;
}

} // namespace kalender
