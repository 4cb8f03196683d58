#include "controls/fonts.h"

#include <QStringList>

namespace kalender {

QFont DesignFont(const QString& family, qreal pointSize, bool bold) {
    QFont font(family);
    if (family == u"Courier New") {
        font.setFamilies(QStringList()
                         << family << QStringLiteral("Liberation Mono")
                         << QStringLiteral("Nimbus Mono PS") << QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else {
        font.setFamilies(QStringList()
                         << family << QStringLiteral("Microsoft Sans Serif")
                         << QStringLiteral("Arial") << QStringLiteral("Liberation Sans")
                         << QStringLiteral("Nimbus Sans"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace kalender
