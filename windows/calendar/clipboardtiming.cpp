// When the Calendar window puts the selected date on the clipboard: a click or command at once,
// a burst of keys or wheel notches once it ends, and a claim still waiting when the window stops
// being the active one.

#include "windows/calendar/calendarwindow.h"

#include "windows/controls/clipboard.h"

#include <QEvent>
#include <QTimer>

namespace kalender {

void CalendarWindow::ClaimClipboard(Claim claim) {
    // A claim is a round trip to the window system: a held key claims once, when it stops.
    if (claim == Claim::AfterBurst) {
        clipboardClaim_->start();
        return;
    }
    clipboardClaim_->stop();
    PutOnClipboard(SelectedDateText(view_));
}

void CalendarWindow::ClaimPendingClipboard() {
    if (clipboardClaim_->isActive())
        ClaimClipboard(Claim::Now);
}

void CalendarWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        ClaimPendingClipboard(); // the user may paste elsewhere at once
    QWidget::changeEvent(event);
}

} // namespace kalender
