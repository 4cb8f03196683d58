#pragma once

#include "printing/pagecolumns.h"
#include "views/printdocument.h"

#include <QDate>
#include <QList>

class QPagedPaintDevice;

namespace kalender {

// Where each part of the body lies on which page, measured on the device before anything is
// drawn, so that every page can say how many pages there are.
struct PagePlan {
    // The columns of a line and the size of its type: the body's, or a month sheet's lists in a
    // smaller type where they must be to fit beside or under its grid.
    struct Layout {
        ColumnPlan columns; // from the line's left
        qreal points = 0;
    };
    struct Line {
        // Nothing: "Keine Einträge"; ColumnHeadings: the header row; Grid: the month sheet.
        enum class Kind { SectionHeading, ColumnHeadings, Row, Nothing, Grid };
        Kind kind = Kind::Row;
        int section = 0;
        int row = 0;
        qreal top = 0; // device units from the top of the printable area
        qreal height = 0;
        bool continued = false; // a section heading again on the next page: "(Fortsetzung)"
        qreal left = 0;         // device units from the left of the printable area
        qreal width = 0;
        int layout = 0; // in layouts
    };
    QList<QList<Line>> pages; // at least one page
    QList<Layout> layouts;
};

// Lays the document out on the device's printable area (its page layout and resolution).
PagePlan PlanPages(const PrintDocument& document, const QPagedPaintDevice& device);

// Draws the pages onto the device: the shared frame (heading, rules, "Gedruckt am dd.mm.yyyy"
// and "Seite n von m") around each page's body. Pages firstPage..lastPage only (1-based,
// 0 for all); returns the number of pages of the whole document.
int PaintDocument(const PrintDocument& document, QDate printed, QPagedPaintDevice& device,
                  int firstPage = 0, int lastPage = 0);

} // namespace kalender
