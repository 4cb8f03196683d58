#include "files/federalholidays.h"

#include "files/datalocation.h"

#include <QDir>
#include <QFileInfo>

namespace kalender {

QString FederalHolidayFolderName() {
    return QStringLiteral("feiertage");
}

QString FederalHolidayDirectory(const QString& programDirectory) {
    const QString beside = FilePathIn(programDirectory, FederalHolidayFolderName());
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(FilePathIn(programDirectory, QStringLiteral("../share/kalender/")) +
                           FederalHolidayFolderName());
}

QString FederalHolidayFile(const QString& directory, FederalState state) {
    if (directory.isEmpty())
        return {};
    return FilePathIn(directory, FederalStateCode(state) + QStringLiteral(".TXT"));
}

QString FederalHolidayDirectoryText(const QString& directory) {
    QString line = QStringLiteral("Feiertage der Bundesländer: ") + directory;
    if (!QFileInfo(directory).isDir())
        line += QStringLiteral(" (fehlt)");
    return line;
}

} // namespace kalender
