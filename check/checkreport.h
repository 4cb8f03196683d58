#pragma once

#include "files/textfile.h"

#include <QString>
#include <QStringList>

namespace kalender {

// The German texts shared by the checks of SETTING.TXT and the base files.

// „text“
QString Quoted(const QString& text);

// The line as a report shows it: control characters made visible, long lines cut.
QString ShownLine(const QString& line);

// "NAME, Zeile N: „line“ – reason; reason\n"
QString ReportLine(const QString& fileName, qint64 lineNumber, const QString& line,
                   const QStringList& reasons);

// Why a file that could not be opened is not read, as "nicht vorhanden" and the like.
QString OpenProblem(FileOpenStatus status);

} // namespace kalender
