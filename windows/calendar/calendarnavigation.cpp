// Moving through the months: a click on a day, the month and year steps, the keys and the wheel.

#include "windows/calendar/calendarwindow.h"

#include "files/programstate.h"
#include "windows/calendar/calendardesign.h"
#include "windows/calendar/daysheet.h"
#include "windows/controls/busypointer.h"
#include "windows/windowhost.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace kalender {

using calendardesign::ShownMonths;

void CalendarWindow::ClickDay(int k) {
    bool selected = false;
    {
        BusyPointer busy;
        selected = SelectDayCell(view_, k, host_.state().model);
        Render();
        if (selected) {
            ClearShownHint();
            ClaimClipboard(Claim::Now);
        }
    }
    ArrangeLowerPanel(0);
    if (!selected)
        ShowHint(ShownMonths());
}

void CalendarWindow::StepYearBy(int direction, Claim claim) {
    ArrangeLowerPanel(0);
    BusyPointer busy;
    const int year = view_.SelectedYear;
    StepYear(view_, direction);
    ShowSelectedMonth(view_, host_.state().model);
    ShowSelection(claim);
    if (view_.SelectedYear == year)
        ShowHint(calendardesign::YearStepRange());
}

void CalendarWindow::StepMonthBy(int direction, Claim claim) {
    ArrangeLowerPanel(0);
    BusyPointer busy;
    const QDate next = QDate(view_.SelectedYear, view_.SelectedMonth, 1).addMonths(direction);
    // Refused past the supported months or the year arrows' years: the same month again.
    const bool stepped = StepMonth(view_, direction);
    ShowSelectedMonth(view_, host_.state().model);
    ShowSelection(claim);
    if (!stepped)
        ShowHint(CanShowMonth(next.month(), next.year()) ? calendardesign::MonthStepRange()
                                                         : ShownMonths());
}

void CalendarWindow::StepDayBy(int days) {
    bool selected = false;
    {
        BusyPointer busy;
        selected = StepSelectedDay(view_, days, host_.state().model);
        Render();
        if (selected) {
            ClearShownHint();
            ClaimClipboard(Claim::AfterBurst); // only the keys step by days
        }
    }
    ArrangeLowerPanel(0);
    if (!selected)
        ShowHint(ShownMonths());
}

void CalendarWindow::ShowToday() {
    // Unlike the return-to-today command, the files are not read again.
    ArrangeLowerPanel(0);
    BusyPointer busy;
    ShowDate(view_, host_.state().clock.today(), host_.state().model);
    ShowSelection();
}

void CalendarWindow::keyPressEvent(QKeyEvent* event) {
    // While the direct input is open, its box has the keys, also those it does not use.
    if (DirectInputOpen()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (NavigationForKey(event->key(), event->modifiers())) {
    case Navigation::DayBack:
        StepDayBy(-1);
        break;
    case Navigation::DayForward:
        StepDayBy(1);
        break;
    case Navigation::WeekBack:
        StepDayBy(-7);
        break;
    case Navigation::WeekForward:
        StepDayBy(7);
        break;
    case Navigation::MonthBack:
        StepMonthBy(-1, Claim::AfterBurst);
        break;
    case Navigation::MonthForward:
        StepMonthBy(1, Claim::AfterBurst);
        break;
    case Navigation::YearBack:
        StepYearBy(-1, Claim::AfterBurst);
        break;
    case Navigation::YearForward:
        StepYearBy(1, Claim::AfterBurst);
        break;
    case Navigation::Today:
        ShowToday();
        break;
    case Navigation::None:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CalendarWindow::wheelEvent(QWheelEvent* event) {
    if (!TurnWheel(event, event->position().toPoint()))
        QWidget::wheelEvent(event);
}

bool CalendarWindow::TurnWheel(QWheelEvent* event, QPoint at) {
    // Over the grid only: the day cells, the week numbers and the gaps between them.
    if (!sheet_->geometry().contains(at) || DirectInputOpen())
        return false;
    const int steps = WheelMonthSteps(wheelRest_, event->angleDelta().y());
    for (int i = 0; i < std::abs(steps); ++i)
        StepMonthBy(steps < 0 ? -1 : 1, Claim::AfterBurst);
    event->accept();
    return true;
}

} // namespace kalender
