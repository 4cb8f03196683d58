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
    QList<bool> itemLists; // the field is a list joined by ", ", wrapped between its items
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

// How a field wraps when it is wider than its column: at word boundaries (a word longer than the
// column anywhere), or, for a list joined by ", ", between its items, each line as many whole
// items as fit; only an item wider than the column wraps inside itself.
enum class FieldWrap { Words, Items };

// The height of a field wrapped into its width.
qreal FieldHeight(const QString& text, const QFont& font, const QPaintDevice& device, qreal width,
                  FieldWrap wrap = FieldWrap::Words);

// Draws the field wrapped as FieldHeight measures it, from the top of `room`.
void DrawField(QPainter& painter, const QRectF& room, const QString& text, const QFont& font,
               bool rightAligned, FieldWrap wrap = FieldWrap::Words);

} // namespace kalender
