#include "windows/controls/ssframe.h"

#include "windows/controls/accessiblename.h"

namespace kalender {

SSFrame::SSFrame(QWidget* parent) : QGroupBox(parent) {
    // A frame may lie over other controls, as the direct input lies over the grid: it hides
    // them behind the window's background.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

SSFrame::SSFrame(const QString& objectName, QWidget* parent) : SSFrame(parent) {
    setObjectName(objectName);
}

void SSFrame::setCaption(const QString& caption) {
    setTitle(caption);
    setAccessibleName(WithoutAccessKeyMarks(caption)); // what the frame shows
}

} // namespace kalender
