#pragma once

#include "monthview/monthgrid.h"

#include <QString>

namespace kalender {

struct ProgramState;

// The Calendar window's selection and the grid on display, without any widget.
struct MonthViewState {
    int SelectedDay = 1;
    int SelectedMonth = 1;
    int SelectedYear = 2000;
    int SelectedCell = -1; // -1 = none
    MonthGrid grid;
};

inline constexpr int LowestYearStep = 100;
inline constexpr int HighestYearStep = 9990;

// Whether the month can be shown: January 100 to December 9999.
bool CanShowMonth(int month, int year);

// Selects the date and builds its month, ending with the day selected.
void ShowDate(MonthViewState& view, QDate date, ProgramState& state);

// Builds the grid of the selected month and year and selects SelectedDay (day 1 when the month
// lacks it).
void ShowSelectedMonth(MonthViewState& view, ProgramState& state);

// A click on cell x: a day of the displayed month is selected; a grey day of the previous or
// next month moves the view there with that day selected. Returns whether a day was selected.
bool SelectDayCell(MonthViewState& view, int x, ProgramState& state);

// One year back (-1) or forward (+1), kept within 100..9990.
void StepYear(MonthViewState& view, int direction);

// One month back (-1) or forward (+1), into the neighbouring year at the year's end. A step
// past January 100 or December 9999 is refused and returns false.
bool StepMonth(MonthViewState& view, int direction);

// The direct input: the leading number of the text, rounded half to even, taken as a year
// (100..9990) or, when inputMode is "Monat", as a month (1..12). Returns whether it was taken.
bool ApplyDirectInput(MonthViewState& view, const QString& inputMode, const QString& text);

// "dd.mm.yyyy" of the selected date.
QString SelectedDateText(const MonthViewState& view);

} // namespace kalender
