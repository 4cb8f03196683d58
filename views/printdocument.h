#pragma once

#include "views/printrange.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace kalender {

struct MonthGrid;

// What a printout shows, free of any page or painter: the heading lines repeated at the top of
// every page, then sections of rows. A row is a list of fields; the page aligns the fields in
// columns, the text form separates them by two blanks.
struct PrintSection {
    PrintSection() = default;
    PrintSection(QString heading, QList<QStringList> rows)
        : heading(std::move(heading)), rows(std::move(rows)) {}

    QString heading; // empty: the section has no heading of its own
    QList<QStringList> rows;

    // What only the pages show.
    QStringList columnHeadings; // a header row over the rows, repeated on every page they reach
    QList<int> rightAligned;    // the columns whose fields stand flush right
    // The columns whose fields are lists joined by ", " (a day's events): on paper such a field
    // wraps between its items, never inside one.
    QList<int> itemLists;
    bool newPage = false;            // the section begins on a page of its own
    bool headingOnPaperOnly = false; // the text form leaves the heading out and runs the rows on
    std::shared_ptr<const MonthGrid> grid; // a month sheet over the rows
};

struct PrintDocument {
    QStringList heading; // line 1 the list's name and range; further lines below it
    QList<PrintSection> sections;
};

// The text form: the heading lines, an empty line, then one line per row with its fields joined
// by two blanks; a section's heading stands on a line of its own after an empty line. A section
// without a heading of the text form runs on after the one before it. Every line ends in a line
// feed.
QString FormatPrintText(const PrintDocument& document);

// A row of a list with the day it belongs to.
struct DatedRow {
    QDate date;
    QStringList fields;
};

// How the sections of a list look on paper.
struct ColumnLayout {
    QStringList headings;
    QList<int> rightAligned;
    QList<int> itemLists;      // as PrintSection::itemLists
    bool monthPerPage = false; // in a year's printout, each month on a page of its own
};

// The rows of a range, in order, as sections: one for a month's range; for a year one per month
// that has rows, headed by the month and year on paper only. A range without rows is one
// section without rows.
QList<PrintSection> MonthSections(const QList<DatedRow>& rows, const PrintRange& range,
                                  const ColumnLayout& layout);

} // namespace kalender
