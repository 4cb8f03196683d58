#include "views/monthsheet.h"

#include "model/datetext.h"
#include "model/germannames.h"
#include "views/monthgrid.h"
#include "views/printlists.h"

namespace kalender {

namespace {

// Joins the rows of all sections in order and drops the sections' own headings.
PrintSection ListSection(const QString& heading, const PrintDocument& list) {
    PrintSection section{heading, {}};
    for (const PrintSection& part : list.sections)
        section.rows << part.rows;
    return section;
}

} // namespace

PrintDocument BuildMonthSheet(const CalendarModel& model, const PrintRange& range,
                              WeekStart start) {
    PrintDocument document{{PrintListHeading(PrintListKind::MonthSheet, range)}, {}};
    for (int month = range.firstMonth(); month <= range.lastMonth(); ++month) {
        const PrintRange ofMonth{range.year, month};
        PrintSection sheet;
        sheet.grid =
            std::make_shared<const MonthGrid>(LayOutMonthGrid(month, range.year, 0, model, start));
        sheet.newPage = true;
        if (range.month == 0) {
            sheet.heading = GermanMonthName(month) + u' ' + FourDigitYear(range.year);
            sheet.headingOnPaperOnly = true;
        }
        document.sections << sheet
                          << ListSection(QStringLiteral("Feiertage, besondere Tage"),
                                         BuildSpecialDayList(model, ofMonth))
                          << ListSection(QStringLiteral("Geburtstage"),
                                         BuildBirthdayList(model, ofMonth))
                          << ListSection(QStringLiteral("Termine"),
                                         BuildAppointmentList(model, ofMonth));
    }
    return document;
}

} // namespace kalender
