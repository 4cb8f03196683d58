#include "views/monthtext.h"

#include "model/datetext.h"
#include "model/germannames.h"

namespace kalender {

namespace {

// The blank line belongs to the heading, so an empty list leaves no gap behind.
void AppendList(QStringList& lines, const QString& heading, const QStringList& items) {
    if (items.isEmpty())
        return;
    lines << QString() << heading << items;
}

} // namespace

QString FormatMonthText(const MonthGrid& grid) {
    QStringList lines;
    lines << GermanMonthName(grid.month) + u' ' + FourDigitYear(grid.year);
    QString header = QStringLiteral(" KW ");
    for (int c = 0; c < 7; ++c)
        header += u' ' + ColumnHead(grid.weekStart, c);
    lines << header;
    for (int r = 0; r < RowCount; ++r) {
        QString row = grid.weekNumbers[static_cast<std::size_t>(r)].rightJustified(3) + u' ';
        for (int c = 0; c < 7; ++c) {
            const int k = 7 * r + c;
            row += grid.inDisplayedMonth(k)
                       ? grid.cells[static_cast<std::size_t>(k)].caption.rightJustified(3)
                       : QStringLiteral("   ");
        }
        while (row.endsWith(u' '))
            row.chop(1);
        lines << row;
    }
    AppendList(lines, QStringLiteral("Feiertage, besondere Tage"), grid.specialDayItems);
    AppendList(lines, QStringLiteral("Geburtstage"), grid.birthdayItems);
    AppendList(lines, QStringLiteral("Termine"), grid.appointmentItems);
    return lines.join(u'\n') + u'\n';
}

} // namespace kalender
