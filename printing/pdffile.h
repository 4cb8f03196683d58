#pragma once

#include "views/printdocument.h"

#include <QDate>
#include <QPageLayout>
#include <QString>

namespace kalender {

// Writes the printed pages of the document as a PDF file at `path`. The file appears only when
// it is complete: nothing is left behind on failure. Returns an empty text on success, else a
// German message naming the file. Needs a QGuiApplication.
QString WritePdfFile(const QString& path, const PrintDocument& document, QDate printed,
                     const QPageLayout& layout);

} // namespace kalender
