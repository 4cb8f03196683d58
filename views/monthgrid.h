#pragma once

#include "model/entries.h"
#include "views/celllook.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>

namespace kalender {

struct ProgramState;
struct CalendarModel;

inline constexpr int CellCount = 42;
inline constexpr int RowCount = 6;

struct DayCell {
    QString caption;   // the day number, "1" to "31"
    QDate date;        // the day the cell shows, also for grey days
    CellLook look;     // as the build leaves it
    CellLook markLook; // the build's look without any selection: what the cell returns to
};

// A month laid out in 42 cells, six rows of seven, Sunday first.
struct MonthGrid {
    int month = 0;
    int year = 0;
    bool laidOut = false; // false for a month outside the supported years: all cells empty
    std::array<DayCell, CellCount> Days;
    std::array<QString, RowCount> CalendarWeek;
    int FirstDayCell = 0;
    int LastDayCell = 0;
    QStringList Combo1;     // special days of the month
    QStringList Combo2;     // birthdays
    QStringList Combo3;     // appointments
    int requestedCell = -1; // the cell of the requested day, -1 when day 0 was asked for

    bool inDisplayedMonth(int cell) const {
        return laidOut && cell >= FirstDayCell && cell <= LastDayCell;
    }
};

// The text colour of a special day's kind; std::nullopt leaves the colour unchanged.
std::optional<Rgb> KindColour(SpecialDayKind kind);

// Lays out month m of year y from the model; no file is read. Day d (0 = none) names the cell to
// select: day 1 when the month has no day d.
MonthGrid BuildMonthGrid(int month, int year, int day, const ProgramState& state);
MonthGrid LayOutMonthGrid(int month, int year, int day, const CalendarModel& model);

// Gives every cell of the displayed month the colour of its special days again.
void ApplySpecialDayColours(MonthGrid& grid, const CalendarModel& model);

} // namespace kalender
