#pragma once

#include "views/monthgrid.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalender {

struct CalendarModel;

// The Calendar window's selection and the grid on display, without any widget.
struct MonthViewState {
    int SelectedDay = 1;
    int SelectedMonth = 1;
    int SelectedYear = 2000;
    int SelectedCell = -1;                   // -1 = none
    WeekStart weekStart = WeekStart::Sunday; // the first column of the grid
    MonthGrid grid;
};

inline constexpr int LowestYearStep = 100;
inline constexpr int HighestYearStep = 9990;

// Whether the month can be shown: January 100 to December 9999.
bool CanShowMonth(int month, int year);

// Selects the date and builds its month, ending with the day selected.
void ShowDate(MonthViewState& view, QDate date, const CalendarModel& model);

// Builds the grid of the selected month and year and selects SelectedDay (day 1 when the month
// lacks it).
void ShowSelectedMonth(MonthViewState& view, const CalendarModel& model);

// A click on cell x: a day of the displayed month is selected; a grey day of the previous or
// next month moves the view there with that day selected. Returns whether a day was selected.
bool SelectDayCell(MonthViewState& view, int x, const CalendarModel& model);

// One year back (-1) or forward (+1), kept within 100..9990.
void StepYear(MonthViewState& view, int direction);

// One month back (-1) or forward (+1), into the neighbouring year at the year's end. A step
// that leaves the year arrows' years (January 100 to December 9990) outward, or a month that
// cannot be shown, is refused and returns false, so that the month and the year steps stop at
// the same months.
bool StepMonth(MonthViewState& view, int direction);

// What the direct input edits.
enum class InputMode { Year, Month };

// The input's title as the window shows it: "Jahr" or "Monat".
QString InputModeTitle(InputMode mode);

// The direct input: the leading number of the text, rounded half to even, taken as a year
// (100..9990) or as a month (1..12). Returns whether it was taken.
bool ApplyDirectInput(MonthViewState& view, InputMode mode, const QString& text);

// What a key asks of the Calendar window: Left and Right a day, Up and Down a week, Page Up and
// Page Down a month, with Ctrl a year, Home today. A key with Shift, Alt or Meta asks nothing.
enum class Navigation {
    None,
    DayBack,
    DayForward,
    WeekBack,
    WeekForward,
    MonthBack,
    MonthForward,
    YearBack,
    YearForward,
    Today
};
Navigation NavigationForKey(int key, Qt::KeyboardModifiers modifiers);

// The date `days` days from the selected one; none when its month cannot be shown.
std::optional<QDate> DayStepTarget(const MonthViewState& view, int days);

// Moves the selection `days` days, as a click on that day would: a day of the displayed month is
// selected in place, a day of another month shows that month with the day selected. Returns
// whether a day was selected (false past the months that can be shown).
bool StepSelectedDay(MonthViewState& view, int days, const CalendarModel& model);

// Months to step for a wheel turn of `angleDelta` eighths of a degree, one per notch of 120;
// `rest` carries what a fine-grained wheel has turned short of a notch. Turning up (positive)
// steps back.
int WheelMonthSteps(int& rest, int angleDelta);

// "dd.mm.yyyy" of the selected date.
QString SelectedDateText(const MonthViewState& view);

} // namespace kalender
