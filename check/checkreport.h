#pragma once

#include "files/linefindings.h"
#include "files/textfile.h"
#include "model/diagnostics.h"

#include <QString>
#include <QStringList>

namespace kalender {

// The German texts shared by the checks of SETTING.TXT and the base files.

// "NAME, Zeile N: „line“ – reason; reason\n"
QString ReportLine(const QString& fileName, qint64 lineNumber, const QString& line,
                   const QStringList& reasons);

// Why a file that could not be opened is not read, as "nicht vorhanden" and the like.
QString OpenProblem(FileOpenStatus status);
QString OpenProblem(FileReading reading);

} // namespace kalender
