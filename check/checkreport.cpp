#include "check/checkreport.h"

namespace kalender {

QString ReportLine(const QString& fileName, qint64 lineNumber, const QString& line,
                   const QStringList& reasons) {
    return QStringLiteral("%1, Zeile %2: %3 \u2013 %4\n")
        .arg(fileName)
        .arg(lineNumber)
        .arg(Quoted(ShownLine(line)), reasons.join(QStringLiteral("; ")));
}

QString OpenProblem(FileOpenStatus status) {
    switch (status) {
    case FileOpenStatus::Opened:
        break;
    case FileOpenStatus::Missing:
        return QStringLiteral("nicht vorhanden");
    case FileOpenStatus::NotRegularFile:
        return QStringLiteral("keine gew\u00f6hnliche Datei (ein Verzeichnis, eine FIFO, ein "
                              "Ger\u00e4t oder ein Socket), wird nicht gelesen");
    case FileOpenStatus::Unreadable:
        return QStringLiteral("nicht lesbar");
    }
    return QString();
}

QString OpenProblem(FileReading reading) {
    switch (reading) {
    case FileReading::Read:
        break;
    case FileReading::Missing:
        return OpenProblem(FileOpenStatus::Missing);
    case FileReading::NotRegularFile:
        return OpenProblem(FileOpenStatus::NotRegularFile);
    case FileReading::Unreadable:
        return OpenProblem(FileOpenStatus::Unreadable);
    }
    return QString();
}

} // namespace kalender
