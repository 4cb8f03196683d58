#pragma once

#include "views/printdocument.h"

#include <QList>
#include <QRectF>

class QFont;
class QPaintDevice;
class QPainter;

namespace kalender {

// Where the fields of a section's rows stand across the printable width, in device units.
struct ColumnPlan {
    QList<qreal> lefts;
    QList<qreal> widths; // the last column reaches to the right edge
    QList<bool> rightAligned;
};

// The columns of the document's sections, shared so that a field stands in the same place in
// every section: each column as wide as its widest field or heading in any section. Where that
// is wider than the line, the widest column gives up what is missing (down to a quarter of the
// line) and its fields wrap.
ColumnPlan PlanColumns(const QList<PrintSection>& sections, const QFont& body,
                       const QFont& headings, const QPaintDevice& device, qreal lineWidth,
                       qreal gap);

// The shared columns as one section uses them: as many as its fields, the last reaching to the
// right edge, flush right where the section says so.
ColumnPlan SectionColumns(const ColumnPlan& shared, const PrintSection& section, qreal lineWidth);

// The height of a field wrapped into its width: at word boundaries, a word longer than the
// column anywhere.
qreal FieldHeight(const QString& text, const QFont& font, const QPaintDevice& device, qreal width);

// Draws the field wrapped as FieldHeight measures it, from the top of `room`.
void DrawField(QPainter& painter, const QRectF& room, const QString& text, const QFont& font,
               bool rightAligned);

} // namespace kalender
