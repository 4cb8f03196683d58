#include "calendarexport/eventuids.h"

namespace kalender {

QString EventUids::next(const QString& lineContents) {
    const int earlier = seen_[lineContents]++;
    hash_.reset();
    hash_.addData(fileName_);
    hash_.addData(lineContents.toUtf8());
    hash_.addData(QByteArrayView("\n"));
    hash_.addData(QByteArray::number(earlier));
    return QString::fromLatin1(hash_.resultView().toByteArray().toHex());
}

QString EventUids::Uid(const QString& key, int year) {
    return year == 0 ? key + QStringLiteral("@kalender")
                     : key + u'-' + QString::number(year) + QStringLiteral("@kalender");
}

} // namespace kalender
