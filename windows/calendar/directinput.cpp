// The direct input of a month or a year: the frame over the grid, made when first opened, and
// what Enter and Escape do in its box.

#include "windows/calendar/calendarwindow.h"

#include "files/programstate.h"
#include "windows/calendar/calendardesign.h"
#include "windows/calendar/daysheet.h"
#include "windows/controls/ssframe.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"
#include "windows/windowhost.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kalender {

using calendardesign::InputFrameTwips;

bool CalendarWindow::DirectInputOpen() const {
    return inputFrame_ != nullptr && inputFrame_->isVisible();
}

SSFrame* CalendarWindow::DirectInputFrame() {
    if (inputFrame_ != nullptr)
        return inputFrame_;
    inputFrame_ = new SSFrame(QStringLiteral("CalendarEingabeFrame"), this);
    inputFrame_->setCaption(QStringLiteral("Direkt-Eingabe"));
    PlaceInTwips(inputFrame_, InputFrameTwips);
    inputTitle_ = AddLabel(QStringLiteral("Eingabetitel_Calendar"), QString(),
                           QRect(135, 495, 735, 240), Qt::AlignLeft | Qt::AlignTop, inputFrame_);
    inputField_ = new QLineEdit(inputFrame_);
    inputField_->setObjectName(QStringLiteral("EingabeFeld_Calendar"));
    PlaceInTwips(inputField_, QRect(90, 765, 600, 330));
    inputField_->installEventFilter(this);
    QLabel* explanation = AddLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Bei der Eingabe für den Monat,   bzw. das  Jahr bitte Zahlen verwenden"),
        QRect(810, 495, 1770, 645), Qt::AlignLeft | Qt::AlignTop, inputFrame_);
    explanation->setWordWrap(true);
    inputFrame_->hide();
    inputFrame_->raise();
    FitInputFrame();
    return inputFrame_;
}

void CalendarWindow::FitInputFrame() {
    if (inputFrame_ == nullptr)
        return;
    // The frame hides the cells it lies over whole: it grows to the edges of every cell it
    // overlaps by design and stops short of the others, which rounding at a zoom could touch.
    const QRect designed = TwipsRect(InputFrameTwips);
    const auto cellGeometry = [this](int k) {
        return sheet_->cellRect(k).translated(sheet_->pos());
    };
    QRect frame = designed;
    for (int k = 0; k < CellCount; ++k)
        if (DaySheet::CellTwips(k).intersects(InputFrameTwips))
            frame |= cellGeometry(k);
    for (int k = 0; k < CellCount; ++k) {
        const QRect cell = cellGeometry(k);
        if (DaySheet::CellTwips(k).intersects(InputFrameTwips) || !cell.intersects(frame))
            continue;
        if (cell.top() < designed.top())
            frame.setTop(cell.bottom() + 1);
        else if (cell.bottom() > designed.bottom())
            frame.setBottom(cell.top() - 1);
        else if (cell.left() < designed.left())
            frame.setLeft(cell.right() + 1);
        else
            frame.setRight(cell.left() - 1);
    }
    inputFrame_->setGeometry(frame);
}

void CalendarWindow::OpenDirectInput(InputMode mode) {
    ArrangeLowerPanel(0);
    inputMode_ = mode;
    DirectInputFrame();
    inputTitle_->setText(InputModeTitle(mode));
    inputFrame_->setVisible(!inputFrame_->isVisible());
    if (inputFrame_->isVisible()) {
        // The box offers what is shown, selected: typing replaces it, Enter alone keeps it.
        inputField_->setText(
            QString::number(mode == InputMode::Month ? view_.SelectedMonth : view_.SelectedYear));
        inputField_->setFocus();
        inputField_->selectAll();
    } else {
        setFocus(); // the keys navigate again
    }
}

void CalendarWindow::CloseDirectInput() {
    if (inputFrame_ != nullptr)
        inputFrame_->hide();
    setFocus(); // the keys navigate again
}

void CalendarWindow::TakeDirectInput() {
    CloseDirectInput();
    const InputMode mode = ShownInputMode();
    if (!ApplyDirectInput(view_, mode, inputField_->text())) {
        ShowHint(mode == InputMode::Month ? calendardesign::MonthInputRange()
                                          : calendardesign::YearInputRange());
        return;
    }
    ShowSelectedMonth(view_, host_.state().model);
    ShowSelection();
}

bool CalendarWindow::FilterInputFieldKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        TakeDirectInput();
        return true;
    }
    if (key == Qt::Key_Escape) {
        CloseDirectInput();
        return true;
    }
    return false;
}

} // namespace kalender
