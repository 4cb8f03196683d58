// The Calendar window's answer to the mouse: raised panels, bold captions and the hint line.

#include "windows/calendar/calendarwindow.h"

#include "views/dayhint.h"
#include "windows/controls/sspanel.h"

#include <QLabel>
#include <QTextDocument>

namespace kalender {

void CalendarWindow::HoverPanel(const QString& panel) {
    hover_.HighlightPanel(panel);
    ShowHoverState();
}

void CalendarWindow::HoverSurface() {
    hover_.ClearHoverHighlights();
    ShowHoverState();
}

void CalendarWindow::HoverDay(int k) {
    hover_.ClearHoverHighlights();
    hover_.setHintLine(BuildDayHint(view_.grid.Days[static_cast<std::size_t>(k)], view_.grid.Combo1,
                                    view_.grid.Combo2, view_.grid.Combo3));
    ShowHoverState();
    // A day whose hint is cut off in the hint line shows all of it as the cell's tooltip.
    QString whole;
    if (!hintLine_->captionFits()) {
        whole = SSPanel::displayText(hover_.hintLine());
        if (whole.endsWith(u'\n')) // every entry ends its line; the last needs no empty one
            whole.chop(1);
        if (Qt::mightBeRichText(whole))
            whole = Qt::convertFromPlainText(whole);
    }
    days_[static_cast<std::size_t>(k)]->setToolTip(whole);
}

void CalendarWindow::ShowHoverState() {
    for (const QString& name : HoverPanels()) {
        auto* panel = findChild<SSPanel*>(name, Qt::FindDirectChildrenOnly);
        if (!panel)
            continue;
        panel->setBevelOuter(hover_.bevel(name));
        if (IsTextPanel(name))
            panel->setBold(hover_.bold(name));
    }
    hintLine_->setCaption(hover_.hintLine());
}

} // namespace kalender
