#pragma once

#include "model/entries.h"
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

// A month laid out in 42 cells, six rows of seven, Sunday first.
struct MonthGrid {
    int month = 0;
    int year = 0;
    bool laidOut = false; // false for a month outside the supported years: all cells empty
    std::array<DayCell, CellCount> cells;
    std::array<QString, RowCount> weekNumbers; // of each row's Monday
    int firstDayCell = 0;                      // the cell of the month's first day
    int lastDayCell = 0;                       // and of its last
    QStringList specialDayItems;               // the month lists, by day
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

// Lays out month m of year y from the model; no file is read. Day d (0 = none) names the cell to
// select: day 1 when the month has no day d.
MonthGrid LayOutMonthGrid(int month, int year, int day, const CalendarModel& model);

// Gives every cell of the displayed month the colour of its special days again.
void ApplySpecialDayColours(MonthGrid& grid, const CalendarModel& model);

} // namespace kalender
