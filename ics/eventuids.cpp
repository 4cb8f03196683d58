#include "ics/eventuids.h"

#include <QCryptographicHash>

namespace kalender {

QString EventUids::next(const QString& lineContents) {
    const int earlier = seen_[lineContents]++;
    QByteArray contents = fileName_;
    contents += lineContents.toUtf8();
    contents += '\n';
    contents += QByteArray::number(earlier);
    return QString::fromLatin1(
        QCryptographicHash::hash(contents, QCryptographicHash::Sha1).toHex());
}

QString EventUids::Uid(const QString& key, int year) {
    return year == 0 ? key + QStringLiteral("@kalender")
                     : key + u'-' + QString::number(year) + QStringLiteral("@kalender");
}

} // namespace kalender
