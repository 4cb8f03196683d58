#include "windows/controls/fonts.h"

#include "windows/controls/twips.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace kalender {

namespace {

QStringList Candidates(const QString& family) {
    if (family == u"Courier New")
        return {family, QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                QStringLiteral("DejaVu Sans Mono")};
    return {family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")};
}

// The first candidate the system has, looked up once per family: handing the whole list to
// every font makes Qt match each face again, which costs milliseconds at start-up.
QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> chosen;
    const auto found = chosen.constFind(family);
    if (found != chosen.constEnd())
        return *found;
    // Looking names up in the list is cheap; hasFamily() runs fontconfig's substitution.
    static const QStringList installed = QFontDatabase::families();
    QString result;
    for (const QString& candidate : Candidates(family)) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            result = candidate;
            break;
        }
    }
    chosen.insert(family, result);
    return result;
}

} // namespace

QFont DesignFont(const QString& family, qreal pointSize, bool bold) {
    const QString installed = InstalledFamily(family);
    QFont font(installed.isEmpty() ? family : installed);
    const bool fixedPitch = family == u"Courier New";
    font.setStyleHint(fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    font.setFixedPitch(fixedPitch);
    font.setPointSizeF(ZoomedPoints(pointSize));
    font.setBold(bold);
    return font;
}

} // namespace kalender
