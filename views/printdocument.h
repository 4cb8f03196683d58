#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kalender {

// What a printout shows, free of any page or painter: the heading lines repeated at the top of
// every page, then sections of rows. A row is a list of fields; the page aligns the fields in
// columns, the text form separates them by two blanks.
struct PrintSection {
    QString heading; // empty: the section has no heading of its own
    QList<QStringList> rows;
};

struct PrintDocument {
    QStringList heading; // line 1 the list's name and range; further lines below it
    QList<PrintSection> sections;
};

// The text form: the heading lines, an empty line, then one line per row with its fields joined
// by two blanks; a section's heading stands on a line of its own, after an empty line between
// sections. Every line ends in a line feed.
QString FormatPrintText(const PrintDocument& document);

} // namespace kalender
