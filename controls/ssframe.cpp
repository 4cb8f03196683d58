#include "controls/ssframe.h"

namespace kalender {

SSFrame::SSFrame(QWidget* parent) : QGroupBox(parent) {}

SSFrame::SSFrame(const QString& objectName, QWidget* parent) : SSFrame(parent) {
    setObjectName(objectName);
}

void SSFrame::setCaption(const QString& caption) {
    setTitle(caption);
}

} // namespace kalender
