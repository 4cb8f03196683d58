#include "printing/pagecolumns.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kalender {

namespace {

// Lays the text out in lines of `width`, one line spacing apart; returns their height.
qreal LayOut(QTextLayout& layout, qreal width, qreal lineSpacing, bool rightAligned) {
    QTextOption option(rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += lineSpacing;
    }
    layout.endLayout();
    return height;
}

// The lines of a list wrapped between its items: whole items, each but the last with its comma,
// as many to a line as fit; an item wider than the column stands on a line of its own.
QStringList ItemLines(const QString& text, const QFontMetricsF& metrics, qreal width) {
    const QString separator = QStringLiteral(", ");
    const QStringList items = text.split(separator);
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = i + 1 < items.size() ? items[i] + u',' : items[i];
        const QString longer = line.isEmpty() ? item : line + u' ' + item;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = item;
        }
    }
    lines << line;
    return lines;
}

qreal WordsHeight(const QString& text, const QFont& font, const QPaintDevice& device, qreal width) {
    const QFontMetricsF metrics(font, &device);
    if (metrics.horizontalAdvance(text) <= width)
        return metrics.lineSpacing();
    QTextLayout layout(text, font, &device);
    return std::max(LayOut(layout, width, metrics.lineSpacing(), false), metrics.lineSpacing());
}

void DrawWords(QPainter& painter, const QRectF& room, const QString& text, const QFont& font,
               bool rightAligned) {
    const QFontMetricsF metrics(font, painter.device());
    if (metrics.horizontalAdvance(text) <= room.width()) {
        painter.setFont(font);
        painter.drawText(room,
                         (rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop |
                             Qt::TextSingleLine,
                         text);
        return;
    }
    QTextLayout layout(text, font, painter.device());
    LayOut(layout, room.width(), metrics.lineSpacing(), rightAligned);
    layout.draw(&painter, room.topLeft());
}

} // namespace

ColumnPlan PlanColumns(const QList<PrintSection>& sections, const QFont& body,
                       const QFont& headings, const QPaintDevice& device, qreal lineWidth,
                       qreal gap) {
    const QFontMetricsF bodyMetrics(body, &device);
    const QFontMetricsF headingMetrics(headings, &device);
    QList<qreal> natural;
    const auto widen = [&natural](qsizetype column, qreal width) {
        if (natural.size() <= column)
            natural.resize(column + 1, 0);
        natural[column] = std::max(natural[column], width);
    };
    for (const PrintSection& section : sections) {
        for (const QStringList& row : section.rows)
            for (qsizetype i = 0; i < row.size(); ++i)
                widen(i, bodyMetrics.horizontalAdvance(row[i]));
        for (qsizetype i = 0; i < section.columnHeadings.size(); ++i)
            widen(i, headingMetrics.horizontalAdvance(section.columnHeadings[i]));
    }

    ColumnPlan plan;
    if (natural.isEmpty())
        return plan;
    // A little room, so that a field as wide as its column is not wrapped by rounding.
    for (qreal& width : natural)
        width = std::ceil(width) + 1;
    const qreal gaps = gap * static_cast<qreal>(natural.size() - 1);
    const qreal total = std::accumulate(natural.begin(), natural.end(), qreal(0)) + gaps;
    if (total > lineWidth) {
        const auto widest = std::max_element(natural.begin(), natural.end());
        *widest = std::max(*widest - (total - lineWidth), lineWidth / 4);
    }
    qreal left = 0;
    for (const qreal width : natural) {
        plan.lefts.append(left);
        plan.widths.append(width);
        plan.rightAligned.append(false);
        plan.itemLists.append(false);
        left += width + gap;
    }
    return plan;
}

ColumnPlan SectionColumns(const ColumnPlan& shared, const PrintSection& section, qreal lineWidth) {
    qsizetype count = section.columnHeadings.size();
    for (const QStringList& row : section.rows)
        count = std::max(count, row.size());
    count = std::min(count, shared.lefts.size());
    ColumnPlan plan;
    for (qsizetype i = 0; i < count; ++i) {
        plan.lefts.append(shared.lefts[i]);
        const bool last = i + 1 == count;
        plan.widths.append(last ? std::max<qreal>(lineWidth - shared.lefts[i], 1)
                                : shared.widths[i]);
        plan.rightAligned.append(section.rightAligned.contains(static_cast<int>(i)));
        plan.itemLists.append(section.itemLists.contains(static_cast<int>(i)));
    }
    return plan;
}

qreal FieldHeight(const QString& text, const QFont& font, const QPaintDevice& device, qreal width,
                  FieldWrap wrap) {
    if (wrap == FieldWrap::Words)
        return WordsHeight(text, font, device, width);
    qreal height = 0;
    for (const QString& line : ItemLines(text, QFontMetricsF(font, &device), width))
        height += WordsHeight(line, font, device, width);
    return height;
}

void DrawField(QPainter& painter, const QRectF& room, const QString& text, const QFont& font,
               bool rightAligned, FieldWrap wrap) {
    if (wrap == FieldWrap::Words) {
        DrawWords(painter, room, text, font, rightAligned);
        return;
    }
    const QPaintDevice& device = *painter.device();
    qreal top = room.top();
    for (const QString& line : ItemLines(text, QFontMetricsF(font, &device), room.width())) {
        const qreal height = WordsHeight(line, font, device, room.width());
        DrawWords(painter, QRectF(room.left(), top, room.width(), height), line, font,
                  rightAligned);
        top += height;
    }
}

} // namespace kalender
