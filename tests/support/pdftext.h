#pragma once

// Reading printed pages back: the text of a PDF file as pdftotext lays it out, and its page
// size as pdfinfo reports it.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kalender::pdftext {

inline QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages' text, laid out; pages are separated by form feeds.
inline QString PdfText(const QString& path) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// "595 x 842 pts (A4)" and the like; empty when the file cannot be read.
inline QString PdfPageSize(const QString& path) {
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(u'\n')) {
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).trimmed();
    }
    return QString();
}

// The lines of the text with runs of blanks shortened to two, so that a check does not depend
// on how wide pdftotext makes a column.
inline QStringList PdfLines(const QString& path) {
    QStringList lines;
    for (QString line : PdfText(path).split(u'\n')) {
        line.replace(u'\f', QString());
        line = line.trimmed();
        static const QRegularExpression blanks(QStringLiteral(" {2,}"));
        line.replace(blanks, QStringLiteral("  "));
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace kalender::pdftext
