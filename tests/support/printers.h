#pragma once

// Readable failure messages for Qt's text types in GoogleTest.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << '}';
}

#include <QDateTime>
#include <QTime>

inline void PrintTo(const QTime& time, std::ostream* out) {
    *out << time.toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QDateTime& instant, std::ostream* out) {
    *out << instant.toString(Qt::ISODateWithMs).toStdString();
}

#include "model/fieldtext.h"

namespace kalender {

inline void PrintTo(const FieldText& text, std::ostream* out) {
    *out << '"' << text.toString().toStdString() << '"';
}

} // namespace kalender
