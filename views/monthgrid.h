#pragma once

#include "model/entries.h"
#include "model/settings.h"
#include "views/celllook.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>

namespace kalender {

struct CalendarModel;

inline constexpr int CellCount = 42;
inline constexpr int RowCount = 6;

struct DayCell {
    QString caption;   // the day number, "1" to "31"
    QDate date;        // the day the cell shows, also for grey days
    CellLook look;     // as the build leaves it
    CellLook markLook; // the build's look without any selection: what the cell returns to
};

// The items of one day in the three month lists.
struct DayItems {
    QStringList specialDays;
    QStringList birthdays;
    QStringList appointments;
};

// Where a day's items stand in a month list: the lists are made day by day, so a day's items are
// one run of each.
struct ItemRun {
    int first = 0;
    int count = 0;
};
struct DayItemRuns {
    ItemRun specialDays;
    ItemRun birthdays;
    ItemRun appointments;
};

// The weekday of column c (0..6) of a sheet beginning on `start`, as QDate counts it
// (1 = Monday ... 7 = Sunday).
int WeekdayOfColumn(WeekStart start, int column);
// The column of a weekday (1 = Monday ... 7 = Sunday).
int ColumnOfWeekday(WeekStart start, int weekday);
// "So", "Mo", ... as the header names column c.
QString ColumnHead(WeekStart start, int column);
// Monday to Friday are drawn in bold.
bool IsWorkdayColumn(WeekStart start, int column);

// The ISO week a row's number stands for and the days of the row that lie in it. Weeks begin on
// Monday: a Monday-first row is one whole week; a Sunday-first row holds the Sunday that ends the
// week before and then Monday to Saturday of its own week, which its number names (six of its
// seven days). Its Sunday is named with the week of the row above.
struct RowWeek {
    int week = 0;  // 1..53
    QDate from;    // the row's Monday
    QDate to;      // the last day of that week in the row: Saturday or Sunday
    QDate outside; // a day of the row in another week (a Sunday-first row's Sunday), or none
    int outsideWeek = 0;
};

// A month laid out in 42 cells, six rows of seven, Sunday or Monday first.
struct MonthGrid {
    int month = 0;
    int year = 0;
    WeekStart weekStart = WeekStart::Sunday;
    bool laidOut = false; // false for a month outside the supported years: all cells empty
    std::array<DayCell, CellCount> cells;
    std::array<QString, RowCount> weekNumbers; // the ISO week of each row's Monday
    std::array<RowWeek, RowCount> rowWeeks;
    int firstDayCell = 0;        // the cell of the month's first day
    int lastDayCell = 0;         // and of its last
    QStringList specialDayItems; // the month lists, by day
    QStringList birthdayItems;
    QStringList appointmentItems;
    std::array<DayItemRuns, 32> itemsByDay; // indexed by the day of the month
    int requestedCell = -1; // the cell of the requested day, -1 when day 0 was asked for

    bool inDisplayedMonth(int cell) const {
        return laidOut && cell >= firstDayCell && cell <= lastDayCell;
    }
    // The list items of a day of the displayed month; none for any other date.
    DayItems itemsOn(QDate date) const;
};

// Lays out month m of year y from the model, its first column the weekday `start`; no file is
// read. Day d (0 = none) names the cell to select: day 1 when the month has no day d.
MonthGrid LayOutMonthGrid(int month, int year, int day, const CalendarModel& model,
                          WeekStart start = WeekStart::Sunday);

// What a row's week number stands for, as its tooltip and a screen reader say it:
// "KW 1: 04.01.2027 bis 09.01.2027 (So 03.01.2027 in KW 53)"; empty for a row not laid out.
QString RowWeekText(const RowWeek& week);

// Gives every cell of the displayed month the colour of its special days again.
void ApplySpecialDayColours(MonthGrid& grid, const CalendarModel& model);

} // namespace kalender
