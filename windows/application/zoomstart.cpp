#include "windows/application/zoomstart.h"

#include "files/keptzoom.h"
#include "model/zoomlevel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kalender {

ZoomKeys::ZoomKeys(const QString& keptIn, QObject* parent) : QObject(parent), keptIn_(keptIn) {}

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
    const int percent = ApplyZoomCommand(ZoomPercent(), command);
    SetZoomPercent(percent);
    if (!keptIn_.isEmpty())
        KeepZoom(keptIn_, percent); // a zoom that cannot be kept still holds for the run
    return true;
}

ZoomKeys* StartZoom(std::optional<int> zoomForRun, const QString& keptIn) {
    SetZoomPercent(zoomForRun.value_or(ReadKeptZoom(keptIn)));
    auto* keys = new ZoomKeys(zoomForRun ? QString() : keptIn, QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
    return keys;
}

} // namespace kalender
