#include "calendarexport/eventuids.h"

#include <QCryptographicHash>

namespace kalender {

QString EventUids::next(const QString& lineContents) {
    const int earlier = seen_[lineContents]++;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(fileName_.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(lineContents.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(QByteArray::number(earlier));
    return QString::fromLatin1(hash.result().toHex());
}

QString EventUids::Uid(const QString& key, int year) {
    return year == 0 ? key + QStringLiteral("@kalender")
                     : key + u'-' + QString::number(year) + QStringLiteral("@kalender");
}

} // namespace kalender
