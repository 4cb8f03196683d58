#pragma once

#include <QHash>
#include <QString>

namespace kalender {

// Keys that stay the same from run to run for an unchanged line, so that a calendar which
// subscribes to the export does not duplicate its events: a hash of the file's name, the line's
// contents and the number of identical lines before it. Editing or adding other lines leaves a
// key alone.
class EventUids {
public:
    explicit EventUids(const QString& fileName) : fileName_(fileName.toUtf8() + '\n') {}

    // The key of the next line with these contents.
    QString next(const QString& lineContents);

    // The UID of a line's event; a line that gives one event per year adds the year.
    static QString Uid(const QString& key, int year = 0);

private:
    QByteArray fileName_; // with the line end that separates it from the contents
    QHash<QString, int> seen_;
};

} // namespace kalender
