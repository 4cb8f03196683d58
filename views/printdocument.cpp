#include "views/printdocument.h"

namespace kalender {

QString FormatPrintText(const PrintDocument& document) {
    QString text;
    for (const QString& line : document.heading)
        text += line + u'\n';
    text += u'\n';
    for (qsizetype i = 0; i < document.sections.size(); ++i) {
        const PrintSection& section = document.sections[i];
        if (i > 0)
            text += u'\n';
        if (!section.heading.isEmpty())
            text += section.heading + u'\n';
        for (const QStringList& row : section.rows)
            text += row.join(QStringLiteral("  ")) + u'\n';
    }
    return text;
}

} // namespace kalender
