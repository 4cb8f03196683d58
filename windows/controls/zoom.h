#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace kalender {

// The program's zoom at run time. Windows place their controls with PlaceInTwips and join with
// ZoomWithTheProgram; a change of the zoom then lays them out again, scales their fonts and lets
// them fix what else depends on the zoom (their outer size) on zoomChanged.
class ZoomNotifier : public QObject {
    Q_OBJECT
public:
    static ZoomNotifier* instance();

signals:
    void zoomChanged(int percent);
};

// Sets the zoom; every window that joined is laid out at the new zoom at once.
void SetZoomPercent(int percent);

// Places the control at a rectangle given in twips, and again there after every zoom change.
void PlaceInTwips(QWidget* control, const QRect& twips);

// Marks a window as one of the program's: its controls and fonts follow the zoom.
void ZoomWithTheProgram(QWidget* window);

// Whether the widget lies in a window that follows the zoom.
bool FollowsTheZoom(const QWidget* widget);

} // namespace kalender
