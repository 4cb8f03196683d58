#include "check/checkreport.h"

namespace kalender {

namespace {

// A report line shows at most this much of the line itself.
constexpr int ShownLineLength = 60;

} // namespace

QString Quoted(const QString& text) {
    return u'\u201e' + text + u'\u201c';
}

QString ShownLine(const QString& line) {
    QString shown = line.left(ShownLineLength);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    if (line.size() > ShownLineLength)
        shown += u'\u2026';
    return shown;
}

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

} // namespace kalender
