#include "printing/pagepainter.h"

#include "model/datetext.h"
#include "printing/pageframe.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace kalender {

QPageLayout pageframe::DefaultPageLayout() {
    const qreal m = DefaultMarginMillimetres;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                       QPageLayout::Millimeter);
}

namespace {

using namespace pageframe;

const QString NothingText = QStringLiteral("Keine Einträge");

QFont PageFont(qreal points, bool bold = false) {
    QFont font(QString::fromLatin1(PageFontFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: the text read back from the file ("fl", not "ﬂ") is the text of the list.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The measures of the frame on one device, in its units.
struct Frame {
    explicit Frame(const QPaintDevice& device)
        : unit(device.logicalDpiY() / 72.0), width(device.width()), height(device.height()),
          heading(PageFont(HeadingPoints, true)), subheading(PageFont(SubheadingPoints)),
          body(PageFont(BodyPoints)), sectionHeading(PageFont(BodyPoints, true)),
          foot(PageFont(FootPoints)) {}

    qreal points(qreal value) const { return value * unit; }
    qreal lineHeight(const QFont& font, const QPaintDevice& device) const {
        return QFontMetricsF(font, &device).lineSpacing();
    }
    qreal headerHeight(const PrintDocument& document, const QPaintDevice& device) const {
        qreal h = 0;
        for (qsizetype i = 0; i < document.heading.size(); ++i)
            h += lineHeight(i == 0 ? heading : subheading, device);
        return h + 2 * points(RuleGapPoints) + points(RuleWidthPoints);
    }
    qreal footHeight(const QPaintDevice& device) const {
        return 2 * points(RuleGapPoints) + points(RuleWidthPoints) + lineHeight(foot, device);
    }

    qreal unit;
    qreal width;
    qreal height;
    QFont heading;
    QFont subheading;
    QFont body;
    QFont sectionHeading;
    QFont foot;
};

QList<qreal> ColumnLefts(const PrintSection& section, const QFontMetricsF& metrics, qreal gap) {
    QList<qreal> widths;
    for (const QStringList& row : section.rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths.append(0);
            widths[i] = std::max(widths[i], metrics.horizontalAdvance(row[i]));
        }
    }
    QList<qreal> lefts{0};
    for (qsizetype i = 0; i + 1 < widths.size(); ++i)
        lefts.append(lefts.back() + widths[i] + gap);
    return lefts;
}

// The last field of a row takes the rest of the line and wraps there.
QRectF LastFieldRect(qreal left, qreal top, qreal width) {
    return QRectF(left, top, std::max<qreal>(width - left, 1), 1e9);
}

constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

PagePlan PlanPages(const PrintDocument& document, const QPagedPaintDevice& device) {
    const Frame frame(device);
    const QFontMetricsF body(frame.body, &device);
    const qreal bodyTop = frame.headerHeight(document, device);
    const qreal bodyBottom = frame.height - frame.footHeight(device);
    const qreal lineHeight = body.lineSpacing();
    const qreal headingHeight = frame.lineHeight(frame.sectionHeading, device);

    PagePlan plan;
    plan.pages.append(QList<PagePlan::Line>());
    qreal y = bodyTop;
    const auto place = [&](PagePlan::Line line, qreal keepWithNext = 0) {
        // A line that does not fit begins a new page, unless the page is still empty.
        if (y + line.height + keepWithNext > bodyBottom && !plan.pages.back().isEmpty()) {
            plan.pages.append(QList<PagePlan::Line>());
            y = bodyTop;
        }
        line.top = y;
        y += line.height;
        plan.pages.back().append(line);
    };

    for (qsizetype s = 0; s < document.sections.size(); ++s) {
        const PrintSection& section = document.sections[s];
        const QList<qreal> lefts = ColumnLefts(section, body, frame.points(ColumnGapPoints));
        plan.columnLefts.append(lefts);
        const auto rowHeight = [&](const QStringList& row) {
            if (row.isEmpty())
                return lineHeight;
            const QRectF room = LastFieldRect(lefts[row.size() - 1], 0, frame.width);
            return std::max(lineHeight, body.boundingRect(room, WrapFlags, row.back()).height());
        };
        if (s > 0 && !plan.pages.back().isEmpty())
            y += frame.points(SectionGapPoints);
        const int sectionIndex = static_cast<int>(s);
        if (!section.heading.isEmpty()) {
            const qreal first = section.rows.isEmpty() ? lineHeight : rowHeight(section.rows[0]);
            place({PagePlan::Line::Kind::SectionHeading, sectionIndex, 0, 0, headingHeight}, first);
        }
        if (section.rows.isEmpty())
            place({PagePlan::Line::Kind::Nothing, sectionIndex, 0, 0, lineHeight});
        for (qsizetype r = 0; r < section.rows.size(); ++r)
            place({PagePlan::Line::Kind::Row, sectionIndex, static_cast<int>(r), 0,
                   rowHeight(section.rows[r])});
    }
    return plan;
}

int PaintDocument(const PrintDocument& document, QDate printed, QPagedPaintDevice& device,
                  int firstPage, int lastPage) {
    const PagePlan plan = PlanPages(document, device);
    const int pageCount = static_cast<int>(plan.pages.size());
    const int from = firstPage > 0 ? std::min(firstPage, pageCount) : 1;
    const int to = lastPage > 0 ? std::clamp(lastPage, from, pageCount) : pageCount;

    const Frame frame(device);
    QPainter painter(&device);
    if (!painter.isActive())
        return pageCount;
    QPen rule(Qt::black);
    rule.setWidthF(frame.points(RuleWidthPoints));
    const qreal footTop = frame.height - frame.footHeight(device);
    const QString printedText = QStringLiteral("Gedruckt am ") + FormatDate(printed);

    for (int page = from; page <= to; ++page) {
        if (page > from)
            device.newPage();
        // The heading.
        qreal y = 0;
        for (qsizetype i = 0; i < document.heading.size(); ++i) {
            const QFont& font = i == 0 ? frame.heading : frame.subheading;
            painter.setFont(font);
            const qreal h = frame.lineHeight(font, device);
            painter.drawText(QRectF(0, y, frame.width, h), Qt::AlignLeft | Qt::AlignTop,
                             document.heading[i]);
            y += h;
        }
        y += frame.points(RuleGapPoints);
        painter.setPen(rule);
        painter.drawLine(QPointF(0, y), QPointF(frame.width, y));

        // The foot.
        const qreal footRule = footTop + frame.points(RuleGapPoints);
        painter.drawLine(QPointF(0, footRule), QPointF(frame.width, footRule));
        painter.setFont(frame.foot);
        const QRectF footLine(0, footRule + frame.points(RuleGapPoints), frame.width,
                              frame.lineHeight(frame.foot, device));
        painter.drawText(footLine, Qt::AlignLeft | Qt::AlignTop, printedText);
        painter.drawText(footLine, Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount));

        // The body.
        for (const PagePlan::Line& line : plan.pages[page - 1]) {
            const PrintSection& section = document.sections[line.section];
            switch (line.kind) {
            case PagePlan::Line::Kind::SectionHeading:
                painter.setFont(frame.sectionHeading);
                painter.drawText(QRectF(0, line.top, frame.width, line.height),
                                 Qt::AlignLeft | Qt::AlignTop, section.heading);
                break;
            case PagePlan::Line::Kind::Nothing:
                painter.setFont(frame.body);
                painter.drawText(QRectF(0, line.top, frame.width, line.height),
                                 Qt::AlignLeft | Qt::AlignTop, NothingText);
                break;
            case PagePlan::Line::Kind::Row: {
                painter.setFont(frame.body);
                const QStringList& row = section.rows[line.row];
                const QList<qreal>& lefts = plan.columnLefts[line.section];
                for (qsizetype i = 0; i < row.size(); ++i) {
                    if (i + 1 == row.size()) {
                        QRectF room = LastFieldRect(lefts[i], line.top, frame.width);
                        room.setHeight(line.height);
                        painter.drawText(room, WrapFlags, row[i]);
                    } else {
                        painter.drawText(
                            QRectF(lefts[i], line.top, lefts[i + 1] - lefts[i], line.height),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, row[i]);
                    }
                }
                break;
            }
            }
        }
    }
    return pageCount;
}

} // namespace kalender
