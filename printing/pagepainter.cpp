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

// The month sheet on its page. Portrait: the grid across the line, at most this share of the
// body high, the lists under it. Landscape: the grid this share of the line wide, the lists
// beside it. Its size depends on the page alone, so a year's sheets are all of one size.
constexpr qreal SheetShareOfBody = 0.5;
constexpr qreal SheetShareOfLandscapeLine = 0.6;
// A sheet's lists that do not fit beside or under the grid in the body's type are set smaller,
// in these steps down to the smallest size; only what does not fit then goes on to the next
// page.
constexpr qreal ListPointsStep = 0.5;
constexpr qreal SmallestListPoints = 7;

// The measures of one layout's type on the device.
struct TypeMeasures {
    TypeMeasures(qreal points, const Frame& frame, const QPaintDevice& device)
        : body(PageFont(points)), heading(PageFont(points, true)),
          line(QFontMetricsF(body, &device).lineSpacing()),
          headingLine(QFontMetricsF(heading, &device).lineSpacing()),
          columnHeadings(line + frame.points(RuleGapPoints) * points / BodyPoints),
          sectionGap(frame.points(SectionGapPoints) * points / BodyPoints) {}

    QFont body;
    QFont heading;
    qreal line;
    qreal headingLine;
    qreal columnHeadings;
    qreal sectionGap;
};

// A part of the body that lines fill from the top, in device units.
struct Area {
    qreal left = 0;
    qreal width = 0;
    qreal top = 0;
    qreal bottom = 0;
};

class Planner {
public:
    Planner(const PrintDocument& document, const QPagedPaintDevice& device)
        : document_(document), device_(device),
          frame_(device), body_{0, frame_.width, frame_.headerHeight(document, device),
                                frame_.height - frame_.footHeight(device)},
          area_(body_), y_(body_.top) {
        plan_.pages.append(QList<PagePlan::Line>());
    }

    PagePlan plan() {
        const ColumnPlan shared =
            PlanColumns(document_.sections, frame_.body, frame_.sectionHeading, device_,
                        frame_.width, frame_.points(ColumnGapPoints));
        for (qsizetype s = 0; s < document_.sections.size(); ++s) {
            const PrintSection& section = document_.sections[s];
            if (section.grid) {
                s = sheet(s) - 1;
                continue;
            }
            const int layout = addLayout(SectionColumns(shared, section, frame_.width), BodyPoints);
            if (section.newPage && !pageEmpty())
                newPage();
            flow(s, layout, layout);
        }
        return plan_;
    }

private:
    bool pageEmpty() const { return plan_.pages.back().isEmpty(); }

    void newPage() {
        plan_.pages.append(QList<PagePlan::Line>());
        area_ = body_;
        y_ = body_.top;
        areaEmpty_ = true;
    }

    // Whether a line of that height (and what must stay with it) fits in the area; an empty page
    // takes any line.
    bool fits(qreal height) const {
        // Half a device unit of slack: lists measured to fit must not lose their last line to
        // rounding.
        return y_ + height <= area_.bottom + 0.5 || pageEmpty();
    }

    void put(PagePlan::Line::Kind kind, int section, int row, qreal height, int layout,
             bool continued = false) {
        PagePlan::Line line;
        line.kind = kind;
        line.section = section;
        line.row = row;
        line.top = y_;
        line.height = height;
        line.continued = continued;
        line.left = area_.left;
        line.width = area_.width;
        line.layout = layout;
        plan_.pages.back().append(line);
        y_ += height;
        areaEmpty_ = false;
    }

    int addLayout(ColumnPlan columns, qreal points) {
        plan_.layouts.append({std::move(columns), points});
        return static_cast<int>(plan_.layouts.size() - 1);
    }

    qreal rowHeight(const QStringList& row, int layout, const TypeMeasures& type) const {
        return RowHeight(row, plan_.layouts[layout].columns, type.body, device_, type.line);
    }

    // The height a section takes in an area of its own, starting after what stands there.
    qreal sectionHeight(const PrintSection& section, int layout, bool first) const {
        const TypeMeasures type(plan_.layouts[layout].points, frame_, device_);
        qreal height = (first ? 0 : type.sectionGap) +
                       (section.heading.isEmpty() ? 0 : type.headingLine) +
                       (section.columnHeadings.isEmpty() ? 0 : type.columnHeadings);
        for (const QStringList& row : section.rows)
            height += rowHeight(row, layout, type);
        return section.rows.isEmpty() ? height + type.line : height;
    }

    // A section's heading, header row and rows into the area and on as far as they reach; a row
    // that goes on to a new page takes the layout `continued` there.
    void flow(qsizetype s, int layout, int continued) {
        const PrintSection& section = document_.sections[s];
        const int index = static_cast<int>(s);
        const bool headed = !section.columnHeadings.isEmpty();
        TypeMeasures type(plan_.layouts[layout].points, frame_, device_);
        if (!areaEmpty_)
            y_ += type.sectionGap;
        const auto goOn = [&] {
            newPage();
            layout = continued;
            type = TypeMeasures(plan_.layouts[layout].points, frame_, device_);
            if (continuedSheet_.section >= 0)
                put(PagePlan::Line::Kind::SectionHeading, continuedSheet_.section, 0,
                    continuedSheet_.height, continuedSheet_.layout, true);
        };
        // The heading and the header row stay with the first row.
        const auto keep = [&] {
            return (section.heading.isEmpty() ? 0 : type.headingLine) +
                   (headed ? type.columnHeadings : 0) +
                   (section.rows.isEmpty() ? type.line : rowHeight(section.rows[0], layout, type));
        };
        if (!fits(keep()))
            goOn();
        if (!section.heading.isEmpty())
            put(PagePlan::Line::Kind::SectionHeading, index, 0, type.headingLine, layout);
        if (headed)
            put(PagePlan::Line::Kind::ColumnHeadings, index, 0, type.columnHeadings, layout);
        if (section.rows.isEmpty()) {
            put(PagePlan::Line::Kind::Nothing, index, 0, type.line, layout);
            return;
        }
        for (qsizetype r = 0; r < section.rows.size(); ++r) {
            qreal height = rowHeight(section.rows[r], layout, type);
            if (!fits(height)) {
                goOn();
                height = rowHeight(section.rows[r], layout, type);
                if (!section.heading.isEmpty())
                    put(PagePlan::Line::Kind::SectionHeading, index, 0, type.headingLine, layout,
                        true);
                if (headed) // the header row again on every page the rows reach
                    put(PagePlan::Line::Kind::ColumnHeadings, index, 0, type.columnHeadings,
                        layout);
            }
            put(PagePlan::Line::Kind::Row, index, static_cast<int>(r), height, layout);
        }
    }

    // The month sheet of section `s` and its lists, the sections after it up to the next that
    // begins a page; returns the section after them.
    qsizetype sheet(qsizetype s) {
        const PrintSection& section = document_.sections[s];
        qsizetype end = s + 1;
        while (end < document_.sections.size() && !document_.sections[end].newPage &&
               !document_.sections[end].grid)
            ++end;
        const QList<PrintSection> lists = document_.sections.mid(s + 1, end - s - 1);

        if (!pageEmpty())
            newPage();
        const int bodyLayout = addLayout(ColumnPlan(), BodyPoints);
        const TypeMeasures bodyType(BodyPoints, frame_, device_);
        if (!section.heading.isEmpty())
            put(PagePlan::Line::Kind::SectionHeading, static_cast<int>(s), 0, bodyType.headingLine,
                bodyLayout);

        const bool landscape = frame_.width > frame_.height;
        const qreal top = y_;
        Area grid{0, frame_.width, top, 0};
        Area listArea{0, frame_.width, top, body_.bottom};
        if (landscape) {
            grid.width = frame_.width * SheetShareOfLandscapeLine;
            grid.bottom = top + MonthSheetHeight(grid.width, body_.bottom - top, frame_.unit);
            listArea.left = grid.width + frame_.points(ColumnGapPoints);
            listArea.width = frame_.width - listArea.left;
        } else {
            grid.bottom =
                top + MonthSheetHeight(grid.width, (body_.bottom - body_.top) * SheetShareOfBody,
                                       frame_.unit);
            listArea.top = grid.bottom + bodyType.sectionGap;
        }
        area_ = grid;
        put(PagePlan::Line::Kind::Grid, static_cast<int>(s), 0, grid.bottom - grid.top, bodyLayout);

        // The largest type in which the lists fit beside or under the grid.
        qreal points = BodyPoints;
        QList<int> layouts;
        for (;; points -= ListPointsStep) {
            layouts = listLayouts(lists, listArea.width, points);
            qreal height = 0;
            for (qsizetype i = 0; i < lists.size(); ++i)
                height += sectionHeight(lists[i], layouts[i], i == 0);
            if (height <= listArea.bottom - listArea.top + 0.5 ||
                points - ListPointsStep < SmallestListPoints)
                break;
            plan_.layouts.resize(plan_.layouts.size() - lists.size());
        }
        // On the pages after the sheet the lists take the whole line.
        const QList<int> continued =
            listArea.width < frame_.width ? listLayouts(lists, frame_.width, points) : layouts;
        area_ = listArea;
        y_ = listArea.top;
        areaEmpty_ = true;
        // A page the lists go on to names the month again: "Juni 2026 (Fortsetzung)".
        if (!section.heading.isEmpty())
            continuedSheet_ = {static_cast<int>(s), bodyType.headingLine, bodyLayout};
        for (qsizetype i = 0; i < lists.size(); ++i)
            flow(s + 1 + i, layouts[i], continued[i]);
        continuedSheet_ = ContinuedSheet();
        return end;
    }

    // The lists' layouts for that width and type, their fields in columns shared among them.
    QList<int> listLayouts(const QList<PrintSection>& lists, qreal width, qreal points) {
        const ColumnPlan shared =
            PlanColumns(lists, PageFont(points), PageFont(points, true), device_, width,
                        frame_.points(ColumnGapPoints) * points / BodyPoints);
        QList<int> layouts;
        for (const PrintSection& list : lists)
            layouts << addLayout(SectionColumns(shared, list, width), points);
        return layouts;
    }

    const PrintDocument& document_;
    const QPagedPaintDevice& device_;
    const Frame frame_;
    const Area body_;
    PagePlan plan_;
    Area area_;
    qreal y_;
    bool areaEmpty_ = true;
    // The sheet whose heading stands again over its lists on the pages they go on to.
    struct ContinuedSheet {
        int section = -1; // none
        qreal height = 0;
        int layout = 0;
    } continuedSheet_;
};

} // namespace

PagePlan PlanPages(const PrintDocument& document, const QPagedPaintDevice& device) {
    return Planner(document, device).plan();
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
            const PagePlan::Layout& layout = plan.layouts[line.layout];
            const ColumnPlan& columns = layout.columns;
            const QFont body = PageFont(layout.points);
            const QFont bold = PageFont(layout.points, true);
            const QRectF whole(line.left, line.top, line.width, line.height);
            const auto field = [&](qsizetype i) {
                return QRectF(line.left + columns.lefts[i], line.top, columns.widths[i],
                              line.height);
            };
            switch (line.kind) {
            case PagePlan::Line::Kind::SectionHeading:
                painter.setFont(bold);
                painter.drawText(whole, Qt::AlignLeft | Qt::AlignTop,
                                 line.continued ? section.heading + ContinuedText
                                                : section.heading);
                break;
            case PagePlan::Line::Kind::Nothing:
                painter.setFont(body);
                painter.drawText(whole, Qt::AlignLeft | Qt::AlignTop, NothingText);
                break;
            case PagePlan::Line::Kind::Grid:
                PaintMonthSheet(painter, whole, *section.grid, frame.unit);
                break;
            case PagePlan::Line::Kind::ColumnHeadings: {
                for (qsizetype i = 0; i < section.columnHeadings.size() && i < columns.lefts.size();
                     ++i)
                    DrawField(painter, field(i), section.columnHeadings[i], bold,
                              columns.rightAligned[i]);
                const qreal under = line.top + line.height -
                                    frame.points(RuleGapPoints) * layout.points / BodyPoints / 2;
                painter.setPen(rule);
                painter.drawLine(QPointF(whole.left(), under), QPointF(whole.right(), under));
                break;
            }
            case PagePlan::Line::Kind::Row: {
                const QStringList& row = section.rows[line.row];
                for (qsizetype i = 0; i < row.size() && i < columns.lefts.size(); ++i)
                    DrawField(painter, field(i), row[i], body, columns.rightAligned[i],
                              WrapOf(columns, i));
                break;
            }
            }
        }
    }
    return pageCount;
}

} // namespace kalender
