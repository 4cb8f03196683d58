#include "views/monthgrid.h"

#include "model/datetext.h"
#include "rules/calendarrules.h"
#include "views/reminders.h"

#include <QStringBuilder>

#include <algorithm>
#include <vector>

namespace kalender {

namespace {

// The entries that fall on each day of the month, in file order, with the date of each.
template <typename Entry, typename Dates>
std::array<std::vector<std::pair<int, QDate>>, 32> EntriesByDay(const std::vector<Entry>& entries,
                                                                int month, int year, Dates dates) {
    // The day of the month is the index, hence 32 slots with slot 0 left empty. An entry with
    // several occurrences in the month is stored once for each.
    std::array<std::vector<std::pair<int, QDate>>, 32> byDay;
    const QDate first(year, month, 1);
    const DateSpan days(first, QDate(year, month, first.daysInMonth()));
    std::vector<Occurrence> occurrences;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        occurrences.clear();
        // The occurrences must lie inside the span: the loop below turns them into array indices
        // without a check, the 1st into 1 and the 31st into 31.
        OccurrencesIn(dates(entries[i]), days, occurrences);
        for (const Occurrence& o : occurrences) // the day counted from the first, not split
            byDay[static_cast<std::size_t>(first.daysTo(o.date) + 1)].push_back(
                {static_cast<int>(i), o.date});
    }
    return byDay;
}

EntryDates SheetDates(const SpecialDay& entry) {
    return DatesOf(entry, OffsetReading::Sheet);
}

// A month-list item begins with the first three characters of the date as the lists write it:
// a fixed date as the file gives it.
QString DayPrefix(const DateRule& rule, QDate date) {
    if (rule.kind == RuleKind::Fixed) {
        QString prefix;
        // Zero characters are left out, so the result can be shorter than writtenPrefix.
        for (const char16_t c : rule.writtenPrefix)
            if (c != 0)
                prefix += QChar(c);
        return prefix;
    }
    // BuildDayHint finds a day's items by comparing their first two characters with the padded day
    // number, so this prefix has to begin with the day.
    return FormatDate(date).left(3);
}

// The weekday of the first column, as QDate counts it.
int FirstWeekday(WeekStart start) {
    return start == WeekStart::Monday ? 1 : 7;
}

} // namespace

int WeekdayOfColumn(WeekStart start, int column) {
    return (FirstWeekday(start) - 1 + column) % 7 + 1;
}

int ColumnOfWeekday(WeekStart start, int weekday) {
    return (weekday - FirstWeekday(start) + 7) % 7;
}

QString ColumnHead(WeekStart start, int column) {
    static const std::array<const char*, 7> Heads{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return QString::fromLatin1(Heads[static_cast<std::size_t>(WeekdayOfColumn(start, column) - 1)]);
}

bool IsWorkdayColumn(WeekStart start, int column) {
    return WeekdayOfColumn(start, column) <= 5;
}

QString RowWeekText(const RowWeek& week) {
    if (week.week == 0)
        return {};
    QString text = QStringLiteral("KW %1: %2 bis %3")
                       .arg(week.week)
                       .arg(FormatDate(week.from), FormatDate(week.to));
    if (week.outside.isValid())
        text +=
            QStringLiteral(" (So %1 in KW %2)").arg(FormatDate(week.outside)).arg(week.outsideWeek);
    return text;
}

MonthGrid LayOutMonthGrid(int month, int year, int day, const CalendarModel& model,
                          WeekStart start) {
    MonthGrid grid;
    grid.month = month;
    grid.year = year;
    grid.weekStart = start;
    for (DayCell& cell : grid.cells)
        cell = DayCell{};
    if (!IsSupportedMonth(month, year))
        return grid;
    grid.laidOut = true;

    const QDate first(year, month, 1);
    const int f = ColumnOfWeekday(start, first.dayOfWeek()); // [0, 6]
    const int n = first.daysInMonth();                       // [28, 31]
    grid.firstDayCell = f;
    grid.lastDayCell = f + n - 1; // [27, 36]
    for (int k = 0; k < CellCount; ++k) {
        DayCell& cell = grid.cells[static_cast<std::size_t>(k)];
        cell.date = first.addDays(k - f);
        cell.caption = QString::number(cell.date.day());
        cell.look = CellLook{};
        if (grid.inDisplayedMonth(k))
            cell.look.textColour = std::nullopt;
    }

    const auto specialDays = EntriesByDay(model.specialDays, month, year, SheetDates);
    // The month lists are built with QStringBuilder: one allocation per line.
    for (int i = 1; i <= n; ++i) {
        DayCell& cell = grid.cells[static_cast<std::size_t>(f + i - 1)];
        ItemRun& run = grid.itemsByDay[static_cast<std::size_t>(i)].specialDays;
        run.first = static_cast<int>(grid.specialDayItems.size());
        for (const auto& [index, date] : specialDays[static_cast<std::size_t>(i)]) {
            const SpecialDay& entry = model.specialDays[static_cast<std::size_t>(index)];
            if (const auto colour = KindColour(entry.kind))
                cell.look.textColour = colour;
            if (!HasBlankText(entry))
                grid.specialDayItems.append(FormatDate(date).left(3) % u' ' % entry.text);
        }
        run.count = static_cast<int>(grid.specialDayItems.size()) - run.first;
    }
    const auto birthdays =
        EntriesByDay(model.birthdays, month, year, [](const Birthday& e) { return DatesOf(e); });
    const auto appointments = EntriesByDay(model.appointments, month, year,
                                           [](const Appointment& e) { return DatesOf(e); });
    std::vector<std::pair<int, int>> ofTheDay; // time of day and entry, for the day's order
    for (int i = 1; i <= n; ++i) {
        CellLook& look = grid.cells[static_cast<std::size_t>(f + i - 1)].look;
        DayItemRuns& runs = grid.itemsByDay[static_cast<std::size_t>(i)];
        runs.birthdays.first = static_cast<int>(grid.birthdayItems.size());
        runs.appointments.first = static_cast<int>(grid.appointmentItems.size());
        for (const auto& [index, date] : birthdays[static_cast<std::size_t>(i)]) {
            const Birthday& entry = model.birthdays[static_cast<std::size_t>(index)];
            if (HasBlankText(entry))
                continue;
            const QString age = entry.birthYear ? QString::number(AgeOn(entry, date)) : QString();
            grid.birthdayItems.append(DayPrefix(entry.date, date) % u' ' % entry.text % u" [" %
                                      age % u']');
            MarkBirthday(look);
        }
        // Appointments of a day by time of day, those without one first, then in file order.
        ofTheDay.clear();
        for (const auto& [index, date] : appointments[static_cast<std::size_t>(i)]) {
            const Appointment& entry = model.appointments[static_cast<std::size_t>(index)];
            if (!HasBlankText(entry))
                ofTheDay.push_back({MinuteOfDay(entry), index});
        }
        std::stable_sort(ofTheDay.begin(), ofTheDay.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [minute, index] : ofTheDay) {
            const Appointment& entry = model.appointments[static_cast<std::size_t>(index)];
            grid.appointmentItems.append(DayPrefix(entry.date, QDate(year, month, i)) % u' ' %
                                         entry.text);
            MarkAppointment(look);
        }
        runs.birthdays.count = static_cast<int>(grid.birthdayItems.size()) - runs.birthdays.first;
        runs.appointments.count =
            static_cast<int>(grid.appointmentItems.size()) - runs.appointments.first;
    }

    // A row's number is the ISO week of its Monday: the whole row when Monday comes first,
    // Monday to Saturday when Sunday does.
    const int monday = ColumnOfWeekday(start, 1);
    for (int r = 0; r < RowCount; ++r) {
        RowWeek& week = grid.rowWeeks[static_cast<std::size_t>(r)];
        week.from = grid.cells[static_cast<std::size_t>(7 * r + monday)].date;
        week.week = week.from.weekNumber();
        week.to = week.from.addDays(6 - monday);
        if (monday > 0) {
            week.outside = grid.cells[static_cast<std::size_t>(7 * r)].date;
            week.outsideWeek = week.outside.weekNumber();
        }
        grid.weekNumbers[static_cast<std::size_t>(r)] = QString::number(week.week);
    }

    for (DayCell& cell : grid.cells)
        cell.markLook = cell.look;

    if (day != 0)
        grid.requestedCell = day >= 1 && day <= n ? f + day - 1 : f;
    return grid;
}

DayItems MonthGrid::itemsOn(QDate date) const {
    if (!laidOut || date.year() != year || date.month() != month)
        return {};
    const DayItemRuns& runs = itemsByDay[static_cast<std::size_t>(date.day())];
    return {specialDayItems.mid(runs.specialDays.first, runs.specialDays.count),
            birthdayItems.mid(runs.birthdays.first, runs.birthdays.count),
            appointmentItems.mid(runs.appointments.first, runs.appointments.count)};
}

void ApplySpecialDayColours(MonthGrid& grid, const CalendarModel& model) {
    if (!grid.laidOut)
        return;
    const auto specialDays = EntriesByDay(model.specialDays, grid.month, grid.year, SheetDates);
    for (int k = grid.firstDayCell; k <= grid.lastDayCell; ++k) {
        DayCell& cell = grid.cells[static_cast<std::size_t>(k)];
        for (const auto& [index, date] : specialDays[static_cast<std::size_t>(cell.date.day())]) {
            if (const auto colour =
                    KindColour(model.specialDays[static_cast<std::size_t>(index)].kind))
                cell.look.textColour = colour;
        }
    }
}

} // namespace kalender
