#include "views/monthgrid.h"

#include "files/programstate.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "views/movabledays.h"
#include "views/recurringdates.h"

#include <QStringBuilder>

#include <vector>

namespace kalender {

namespace {

// Whether a whole grid, its grey days included, lies inside the supported years.
bool CanLayOut(int month, int year) {
    if (month < 1 || month > 12)
        return false;
    if (year < FirstSupportedYear || year > LastSupportedYear)
        return false;
    return true;
}

// The day of the month (1..31) of a date in the month that begins on firstDay (a Julian day
// number) and has `days` days, 0 for any other date. Compared as day numbers: splitting every
// date into its parts costs more than the rest of the layout.
int DayInMonth(QDate date, qint64 firstDay, int days) {
    if (!date.isValid())
        return 0;
    const qint64 offset = date.toJulianDay() - firstDay;
    return offset >= 0 && offset < days ? static_cast<int>(offset) + 1 : 0;
}

QStringView DayPrefix(QStringView dateText) {
    return dateText.left(3);
}

// Entries that fall on each day of the month, in table order: every stored date is read once.
template <typename Entry, int Capacity, typename DateOf>
std::array<std::vector<int>, 32> EntriesByDay(const DateTable<Entry, Capacity>& table, int month,
                                              int year, DateOf dateOf) {
    std::array<std::vector<int>, 32> byDay;
    const QDate first(year, month, 1);
    const qint64 firstDay = first.toJulianDay();
    const int days = first.daysInMonth();
    for (int i = 1; i <= table.count; ++i) {
        const int day = DayInMonth(dateOf(table[i]), firstDay, days);
        if (day > 0)
            byDay[static_cast<std::size_t>(day)].push_back(i);
    }
    return byDay;
}

} // namespace

std::vector<EntryOccurrence> SpecialDaysInMonth(const SpecialDayTableType& table, int month,
                                                int year) {
    std::vector<EntryOccurrence> occurrences;
    if (!CanLayOut(month, year))
        return occurrences;
    const auto byDay = EntriesByDay(table, month, year, GridEffectiveDate);
    for (int day = 1; day < static_cast<int>(byDay.size()); ++day) {
        for (int index : byDay[static_cast<std::size_t>(day)]) {
            const QDate date(year, month, day);
            occurrences.push_back({index, date, FieldText(FormatDate(date))});
        }
    }
    return occurrences;
}

std::optional<Rgb> KindColour(QStringView kind) {
    const QStringView trimmed = kind.trimmed();
    if (trimmed == u"F")
        return colours::DarkRed;
    if (trimmed == u"D")
        return colours::Green;
    if (trimmed == u"A")
        return colours::Yellow;
    if (trimmed == u"B")
        return colours::Orange;
    if (trimmed == u"P")
        return colours::Cyan;
    return std::nullopt;
}

MonthGrid LayOutMonthGrid(int month, int year, int day, const DateTables& tables) {
    MonthGrid grid;
    grid.month = month;
    grid.year = year;
    for (DayCell& cell : grid.Days)
        cell = DayCell{};
    if (!CanLayOut(month, year))
        return grid;
    grid.laidOut = true;

    const QDate first(year, month, 1);
    const int f = first.dayOfWeek() % 7; // [0, 6], Sunday = 0
    const int n = first.daysInMonth();   // [28, 31]
    grid.FirstDayCell = f;
    grid.LastDayCell = f + n - 1; // [27, 36]
    for (int k = 0; k < CellCount; ++k) {
        DayCell& cell = grid.Days[static_cast<std::size_t>(k)];
        cell.date = first.addDays(k - f);
        cell.caption = QString::number(cell.date.day());
        cell.look = CellLook{};
        if (grid.inDisplayedMonth(k))
            cell.look.textColour = std::nullopt;
    }

    const auto specialDays = EntriesByDay(tables.SpecialDayTable, month, year, GridEffectiveDate);
    // The month lists are built with QStringBuilder: one allocation per line.
    for (int i = 1; i <= n; ++i) {
        DayCell& cell = grid.Days[static_cast<std::size_t>(f + i - 1)];
        for (int entryIndex : specialDays[static_cast<std::size_t>(i)]) {
            const SpecialDayEntry& entry = tables.SpecialDayTable[entryIndex];
            if (const auto colour = KindColour(entry.Kind))
                cell.look.textColour = colour;
            if (!QStringView(entry.Text).trimmed().isEmpty())
                grid.Combo1.append(DayPrefix(FormatDate(cell.date)) % u' ' % entry.Text);
        }
    }
    // Yearly and monthly entries fall on their day of the displayed month and year.
    for (const EntryOccurrence& occurrence : BirthdaysInMonth(tables.BirthdayTable, month, year)) {
        const BirthdayEntry& entry = tables.BirthdayTable[occurrence.index];
        const QString age = BeginsWithNumber(entry.BirthYear)
                                ? QString::number(year - LeadingInteger(entry.BirthYear))
                                : QString();
        grid.Combo2.append(DayPrefix(occurrence.dateText) % u' ' % entry.Text % u" [" % age % u']');
        MarkBirthday(grid.Days[static_cast<std::size_t>(f + occurrence.date.day() - 1)].look);
    }
    for (const EntryOccurrence& occurrence :
         AppointmentsInMonth(tables.AppointmentTable, month, year)) {
        const AppointmentEntry& entry = tables.AppointmentTable[occurrence.index];
        grid.Combo3.append(DayPrefix(occurrence.dateText) % u' ' % entry.Text);
        MarkAppointment(grid.Days[static_cast<std::size_t>(f + occurrence.date.day() - 1)].look);
    }

    for (int r = 0; r < RowCount; ++r)
        grid.CalendarWeek[static_cast<std::size_t>(r)] =
            QString::number(grid.Days[static_cast<std::size_t>(7 * r + 1)].date.weekNumber());

    for (DayCell& cell : grid.Days)
        cell.markLook = cell.look;

    if (day != 0)
        grid.requestedCell = day >= 1 && day <= n ? f + day - 1 : f;
    return grid;
}

MonthGrid BuildMonthGrid(int month, int year, int day, ProgramState& state) {
    if (CanLayOut(month, year))
        ResolveSpecialDays(year, state);
    return LayOutMonthGrid(month, year, day, state.tables);
}

void ApplySpecialDayColours(MonthGrid& grid, const DateTables& tables) {
    if (!grid.laidOut)
        return;
    const auto specialDays =
        EntriesByDay(tables.SpecialDayTable, grid.month, grid.year, GridEffectiveDate);
    for (int k = grid.FirstDayCell; k <= grid.LastDayCell; ++k) {
        DayCell& cell = grid.Days[static_cast<std::size_t>(k)];
        for (int entryIndex : specialDays[static_cast<std::size_t>(cell.date.day())]) {
            if (const auto colour = KindColour(tables.SpecialDayTable[entryIndex].Kind))
                cell.look.textColour = colour;
        }
    }
}

} // namespace kalender
