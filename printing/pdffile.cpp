#include "printing/pdffile.h"

#include "printing/pagepainter.h"
#include "files/wholefile.h"

#include <QBuffer>
#include <QPdfWriter>

namespace kalender {

QString WritePdfFile(const QString& path, const PrintDocument& document, QDate printed,
                     const QPageLayout& layout) {
    // The pages are made in memory first, so that a failure leaves no partial file.
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pages);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Kalender"));
        writer.setTitle(document.heading.value(0));
        PaintDocument(document, printed, writer);
    }
    const QString problem = WriteWholeFile(path, pages.data());
    if (problem.isEmpty())
        return QString();
    return QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: ") + path +
           QStringLiteral(": ") + problem;
}

} // namespace kalender
