#include "printing/pagepainter.h"

#include "model/datetext.h"
#include "printing/monthsheetpainter.h"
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
const QString ContinuedText = QStringLiteral(" (Fortsetzung)");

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

FieldWrap WrapOf(const ColumnPlan& columns, qsizetype column) {
    return columns.itemLists.value(column) ? FieldWrap::Items : FieldWrap::Words;
}

// The fields of a row, each wrapped into its column: the height of the tallest.
qreal RowHeight(const QStringList& row, const ColumnPlan& columns, const QFont& font,
                const QPaintDevice& device, qreal lineHeight) {
    qreal height = lineHeight;
    for (qsizetype i = 0; i < row.size() && i < columns.widths.size(); ++i)
        height = std::max(height,
                          FieldHeight(row[i], font, device, columns.widths[i], WrapOf(columns, i)));
    return height;
}

// The month sheet takes at most this share of the body, so that the lists have room beside it,
// and at least the smaller share.
constexpr qreal SheetShareOfBody = 0.5;
constexpr qreal SmallSheetShare = 0.3;

} // namespace

PagePlan PlanPages(const PrintDocument& document, const QPagedPaintDevice& device) {
    const Frame frame(device);
    const QFontMetricsF body(frame.body, &device);
    const qreal bodyTop = frame.headerHeight(document, device);
    const qreal bodyBottom = frame.height - frame.footHeight(device);
    const qreal lineHeight = body.lineSpacing();
    const qreal headingHeight = frame.lineHeight(frame.sectionHeading, device);
    const qreal columnHeadingsHeight = lineHeight + frame.points(RuleGapPoints);

    const ColumnPlan shared = PlanColumns(document.sections, frame.body, frame.sectionHeading,
                                          device, frame.width, frame.points(ColumnGapPoints));
    PagePlan plan;
    plan.pages.append(QList<PagePlan::Line>());
    qreal y = bodyTop;
    const auto newPage = [&] {
        plan.pages.append(QList<PagePlan::Line>());
        y = bodyTop;
    };
    // Whether a line of that height (and what must stay with it) fits on the page; an empty page
    // takes any line.
    const auto fits = [&](qreal height) {
        // Half a device unit of slack: a sheet sized to leave just the room its lists take must
        // not lose their last line to rounding.
        return y + height <= bodyBottom + 0.5 || plan.pages.back().isEmpty();
    };
    // The height of the sections from `first` up to the next that begins a page: a sheet's
    // lists.
    const auto ListsHeight = [&](const PrintDocument& shown, qsizetype first) {
        qreal height = 0;
        for (qsizetype i = first; i < shown.sections.size(); ++i) {
            const PrintSection& next = shown.sections[i];
            if (next.newPage || next.grid)
                break;
            const ColumnPlan columns = SectionColumns(shared, next, frame.width);
            height += frame.points(SectionGapPoints) +
                      (next.heading.isEmpty() ? 0 : headingHeight) +
                      (next.columnHeadings.isEmpty() ? 0 : columnHeadingsHeight);
            for (const QStringList& row : next.rows)
                height += RowHeight(row, columns, frame.body, device, lineHeight);
            if (next.rows.isEmpty())
                height += lineHeight;
        }
        return height;
    };
    const auto put = [&](PagePlan::Line line) {
        line.top = y;
        y += line.height;
        plan.pages.back().append(line);
    };

    for (qsizetype s = 0; s < document.sections.size(); ++s) {
        const PrintSection& section = document.sections[s];
        const int sectionIndex = static_cast<int>(s);
        const ColumnPlan columns = SectionColumns(shared, section, frame.width);
        plan.columns.append(columns);
        const bool headed = !section.columnHeadings.isEmpty();
        const PagePlan::Line headings{PagePlan::Line::Kind::ColumnHeadings, sectionIndex, 0, 0,
                                      columnHeadingsHeight};

        if (section.newPage && !plan.pages.back().isEmpty())
            newPage();
        else if (s > 0 && !plan.pages.back().isEmpty())
            y += frame.points(SectionGapPoints);

        // The heading, the sheet and the header row stay with what follows them.
        const qreal firstRow = section.rows.isEmpty() ? lineHeight
                                                      : RowHeight(section.rows[0], columns,
                                                                  frame.body, device, lineHeight);
        qreal sheet = 0;
        if (section.grid) {
            // The sheet gives up height, down to a smaller share, so that its month's lists fit
            // on its page.
            const qreal body = bodyBottom - bodyTop;
            const qreal room = body - (section.heading.isEmpty() ? 0 : headingHeight) -
                               ListsHeight(document, s + 1);
            sheet = MonthSheetHeight(
                frame.width, std::clamp(room, body * SmallSheetShare, body * SheetShareOfBody),
                frame.unit);
        }
        const qreal headingsHeight = headed ? columnHeadingsHeight : 0;
        const qreal keep = (section.heading.isEmpty() ? 0 : headingHeight) + sheet +
                           headingsHeight + (section.grid ? 0 : firstRow);
        if (!fits(keep))
            newPage();
        if (!section.heading.isEmpty())
            put({PagePlan::Line::Kind::SectionHeading, sectionIndex, 0, 0, headingHeight});
        if (section.grid) {
            put({PagePlan::Line::Kind::Grid, sectionIndex, 0, 0, sheet});
            if (section.rows.isEmpty() && !headed)
                continue; // a sheet alone says "Keine Einträge" for nothing
        }
        if (headed)
            put(headings);
        if (section.rows.isEmpty()) {
            put({PagePlan::Line::Kind::Nothing, sectionIndex, 0, 0, lineHeight});
            continue;
        }
        for (qsizetype r = 0; r < section.rows.size(); ++r) {
            const qreal height =
                RowHeight(section.rows[r], columns, frame.body, device, lineHeight);
            if (!fits(height)) {
                newPage();
                if (!section.heading.isEmpty())
                    put({PagePlan::Line::Kind::SectionHeading, sectionIndex, 0, 0, headingHeight,
                         true});
                if (headed)
                    put(headings); // the header row again on every page the rows reach
            }
            put({PagePlan::Line::Kind::Row, sectionIndex, static_cast<int>(r), 0, height});
        }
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
            const ColumnPlan& columns = plan.columns[line.section];
            const QRectF whole(0, line.top, frame.width, line.height);
            switch (line.kind) {
            case PagePlan::Line::Kind::SectionHeading:
                painter.setFont(frame.sectionHeading);
                painter.drawText(whole, Qt::AlignLeft | Qt::AlignTop,
                                 line.continued ? section.heading + ContinuedText
                                                : section.heading);
                break;
            case PagePlan::Line::Kind::Nothing:
                painter.setFont(frame.body);
                painter.drawText(whole, Qt::AlignLeft | Qt::AlignTop, NothingText);
                break;
            case PagePlan::Line::Kind::Grid:
                PaintMonthSheet(painter, whole, *section.grid, frame.unit);
                break;
            case PagePlan::Line::Kind::ColumnHeadings: {
                for (qsizetype i = 0; i < section.columnHeadings.size() && i < columns.lefts.size();
                     ++i)
                    DrawField(
                        painter, QRectF(columns.lefts[i], line.top, columns.widths[i], line.height),
                        section.columnHeadings[i], frame.sectionHeading, columns.rightAligned[i]);
                const qreal under = line.top + line.height - frame.points(RuleGapPoints) / 2;
                painter.setPen(rule);
                painter.drawLine(QPointF(0, under), QPointF(frame.width, under));
                break;
            }
            case PagePlan::Line::Kind::Row: {
                const QStringList& row = section.rows[line.row];
                for (qsizetype i = 0; i < row.size() && i < columns.lefts.size(); ++i)
                    DrawField(painter,
                              QRectF(columns.lefts[i], line.top, columns.widths[i], line.height),
                              row[i], frame.body, columns.rightAligned[i], WrapOf(columns, i));
                break;
            }
            }
        }
    }
    return pageCount;
}

} // namespace kalender
