/*
 * Wraps each built-in pixel array in a QImage without copying it and adds it to one icon.
 */
#include "windows/controls/programicon.h"

#include <QImage>
#include <QPixmap>

namespace kalender {

QIcon ProgramIcon() {
    QIcon icon;
    for (const WindowIconImage& image : WindowIconImages)
        icon.addPixmap(QPixmap::fromImage(
            QImage(image.pixels, image.size, image.size, QImage::Format_ARGB32_Premultiplied)));
    return icon;
}

} // namespace kalender
