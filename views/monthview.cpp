#include "views/monthview.h"

#include "model/datetext.h"
#include "model/entries.h"
#include "model/numbertext.h"
#include "rules/calendarrules.h"

namespace kalender {

namespace {

void SelectCellOfDisplayedMonth(MonthViewState& view, int x, const CalendarModel& model) {
    MonthGrid& grid = view.grid;
    if (view.SelectedCell >= 0 && view.SelectedCell < CellCount) {
        // The old cell gets its birthday or appointment mark back, so the day hint finds it.
        DayCell& old = grid.cells[static_cast<std::size_t>(view.SelectedCell)];
        old.look = old.markLook;
        old.look.textColour = std::nullopt;
    }
    view.SelectedCell = x;
    view.SelectedDay = grid.cells[static_cast<std::size_t>(x)].date.day();
    ApplySpecialDayColours(grid, model);
    grid.cells[static_cast<std::size_t>(x)].look = CellLook::Selected();
}

} // namespace

bool CanShowMonth(int month, int year) {
    return IsSupportedMonth(month, year);
}

void ShowSelectedMonth(MonthViewState& view, const CalendarModel& model) {
    view.SelectedCell = -1;
    view.grid = LayOutMonthGrid(view.SelectedMonth, view.SelectedYear, view.SelectedDay, model,
                                view.weekStart);
    if (view.grid.requestedCell >= 0)
        SelectCellOfDisplayedMonth(view, view.grid.requestedCell, model);
}

void ShowDate(MonthViewState& view, QDate date, const CalendarModel& model) {
    view.SelectedDay = date.day();
    view.SelectedMonth = date.month();
    view.SelectedYear = date.year();
    ShowSelectedMonth(view, model);
}

bool SelectDayCell(MonthViewState& view, int x, const CalendarModel& model) {
    const MonthGrid& grid = view.grid;
    if (!grid.laidOut || x < 0 || x >= CellCount)
        return false;
    if (grid.inDisplayedMonth(x)) {
        SelectCellOfDisplayedMonth(view, x, model);
        return true;
    }
    // A grey day: its own date tells the month to move to.
    const QDate date = grid.cells[static_cast<std::size_t>(x)].date;
    if (!CanShowMonth(date.month(), date.year()))
        return false;
    ShowDate(view, date, model);
    return true;
}

void StepYear(MonthViewState& view, int direction) {
    if (direction < 0 && view.SelectedYear > LowestYearStep)
        --view.SelectedYear;
    else if (direction > 0 && view.SelectedYear < HighestYearStep)
        ++view.SelectedYear;
}

bool StepMonth(MonthViewState& view, int direction) {
    int month = view.SelectedMonth + (direction < 0 ? -1 : 1);
    int year = view.SelectedYear;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    // Outward past the year arrows' years; a month shown beyond them (a day step or today
    // led there) still steps back towards them.
    if ((direction < 0 && year < LowestYearStep) || (direction > 0 && year > HighestYearStep))
        return false;
    if (!CanShowMonth(month, year))
        return false;
    view.SelectedMonth = month;
    view.SelectedYear = year;
    return true;
}

QString InputModeTitle(InputMode mode) {
    return mode == InputMode::Month ? QStringLiteral("Monat") : QStringLiteral("Jahr");
}

bool ApplyDirectInput(MonthViewState& view, InputMode mode, const QString& text) {
    const double value = RoundHalfEven(LeadingNumber(text));
    if (mode == InputMode::Month) {
        if (!(value > 0 && value < 13))
            return false;
        view.SelectedMonth = static_cast<int>(value);
        return true;
    }
    if (!(value >= LowestYearStep && value <= HighestYearStep))
        return false;
    view.SelectedYear = static_cast<int>(value);
    return true;
}

Navigation NavigationForKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad's keys count as the main ones.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // An exact comparison: Control together with Shift or Alt matches neither this nor the plain
    // keys and gives None.
    if (held == Qt::ControlModifier) {
        if (key == Qt::Key_PageUp)
            return Navigation::YearBack;
        if (key == Qt::Key_PageDown)
            return Navigation::YearForward;
        return Navigation::None;
    }
    if (held != Qt::NoModifier)
        return Navigation::None;
    switch (key) {
    case Qt::Key_Left:
        return Navigation::DayBack;
    case Qt::Key_Right:
        return Navigation::DayForward;
    case Qt::Key_Up:
        return Navigation::WeekBack;
    case Qt::Key_Down:
        return Navigation::WeekForward;
    case Qt::Key_PageUp:
        return Navigation::MonthBack;
    case Qt::Key_PageDown:
        return Navigation::MonthForward;
    case Qt::Key_Home:
        return Navigation::Today;
    default:
        return Navigation::None;
    }
}

std::optional<QDate> DayStepTarget(const MonthViewState& view, int days) {
    const QDate selected(view.SelectedYear, view.SelectedMonth, view.SelectedDay);
    // The selected numbers may form no date, for example day 31 after StepMonth has moved to a
    // month of 30 days.
    if (!selected.isValid())
        return std::nullopt;
    const QDate target = selected.addDays(days);
    if (!target.isValid() || !CanShowMonth(target.month(), target.year()))
        return std::nullopt;
    return target;
}

bool StepSelectedDay(MonthViewState& view, int days, const CalendarModel& model) {
    const std::optional<QDate> target = DayStepTarget(view, days);
    if (!target)
        return false;
    if (view.grid.laidOut && target->month() == view.grid.month && target->year() == view.grid.year)
        return SelectDayCell(view, view.grid.firstDayCell + target->day() - 1, model);
    ShowDate(view, *target, model);
    return true;
}

// Collects small wheel movements in rest until they make a full notch. Three deltas of 50 give 0,
// 0 and -1, with 30 left over; a positive delta steps back in time.
int WheelMonthSteps(int& rest, int angleDelta) {
    constexpr int Notch = 120;
    rest += angleDelta;
    const int notches = rest / Notch; // towards zero: the remainder keeps its sign
    rest -= notches * Notch;
    return -notches;
}

QString SelectedDateText(const MonthViewState& view) {
    return QString::asprintf("%02d.%02d.%04d", view.SelectedDay, view.SelectedMonth,
                             view.SelectedYear);
}

} // namespace kalender
