#include "views/printdocument.h"

#include "model/datetext.h"
#include "model/germannames.h"

namespace kalender {

QString FormatPrintText(const PrintDocument& document) {
    QString text;
    for (const QString& line : document.heading)
        text += line + u'\n';
    text += u'\n';
    for (qsizetype i = 0; i < document.sections.size(); ++i) {
        const PrintSection& section = document.sections[i];
        const bool headed = !section.heading.isEmpty() && !section.headingOnPaperOnly;
        if (headed) {
            if (i > 0)
                text += u'\n';
            text += section.heading + u'\n';
        }
        for (const QStringList& row : section.rows)
            text += row.join(QStringLiteral("  ")) + u'\n';
    }
    return text;
}

QList<PrintSection> MonthSections(const QList<DatedRow>& rows, const PrintRange& range,
                                  const ColumnLayout& layout) {
    const auto section = [&](int month) {
        PrintSection made;
        made.columnHeadings = layout.headings;
        made.rightAligned = layout.rightAligned;
        made.itemLists = layout.itemLists;
        if (range.month == 0 && month != 0) {
            made.heading = GermanMonthName(month) + u' ' + FourDigitYear(range.year);
            made.headingOnPaperOnly = true;
            made.newPage = layout.monthPerPage;
        }
        return made;
    };
    QList<PrintSection> sections;
    int month = 0; // the month of the last section; 0 before the first
    for (const DatedRow& row : rows) {
        if (sections.isEmpty() || (range.month == 0 && row.date.month() != month)) {
            month = row.date.month();
            sections.append(section(month));
        }
        sections.last().rows.append(row.fields);
    }
    if (sections.isEmpty())
        sections.append(section(0));
    return sections;
}

} // namespace kalender
