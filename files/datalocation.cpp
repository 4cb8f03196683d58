#include "files/datalocation.h"

namespace kalender {

QString ProgramFilePath(const QString& directory, const QString& fileName) {
    return FilePathIn(directory.trimmed(), fileName.trimmed());
}

QString FilePathIn(const QString& directory, const QString& fileName) {
    QString path = directory;
    // Both separators count, so a Windows drive root such as "C:\" gets no second one.
    if (!path.isEmpty() && !path.endsWith(u'\\') && !path.endsWith(u'/'))
        path += u'/';
    return path + fileName;
}

} // namespace kalender
