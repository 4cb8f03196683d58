// The Calendar window's answer to the mouse: raised panels, bold captions and the hint line.

#include "monthview/calendarwindow.h"

#include "controls/sspanel.h"
#include "monthview/dayhint.h"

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
