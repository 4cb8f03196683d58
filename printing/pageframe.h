#pragma once

#include <QMarginsF>
#include <QPageLayout>

namespace kalender::pageframe {

// The frame every printed page shares, in points (1/72 inch): the heading at the top, a rule
// under it, the body, a rule and the foot line. The margins around it belong to the printer's
// page layout, which the page set-up changes.
inline constexpr qreal HeadingPoints = 14;    // the list's name and range, bold
inline constexpr qreal SubheadingPoints = 10; // further heading lines (the place)
inline constexpr qreal BodyPoints = 10;       // rows and section headings
inline constexpr qreal FootPoints = 8;        // date of printing and page number
inline constexpr qreal RuleGapPoints = 6;     // between a rule and the text beside it
inline constexpr qreal SectionGapPoints = 10; // above a section heading after another section
inline constexpr qreal ColumnGapPoints = 16;  // between aligned columns
inline constexpr qreal RuleWidthPoints = 0.5;

// A4 portrait with 15 mm on every side: the program's printer starts with it and --pdf uses it.
inline constexpr qreal DefaultMarginMillimetres = 15;
QPageLayout DefaultPageLayout();

// The faces of the page; a sans-serif face with wide coverage of German text.
inline constexpr const char* PageFontFamily = "DejaVu Sans";

} // namespace kalender::pageframe
