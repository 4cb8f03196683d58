// The Calendar window's answer to the mouse: raised panels, bold captions and the hint line.

#include "windows/calendar/calendarwindow.h"

#include "views/dayhint.h"
#include "windows/calendar/commandtable.h"
#include "windows/calendar/daysheet.h"
#include "windows/controls/sspanel.h"

#include <QLabel>
#include <QTextDocument>

namespace kalender {

void CalendarWindow::HoverOverPanel(const QString& panel) {
    hoveredCell_ = -1;
    hover_.HighlightPanel(panel);
    ShowHoverState();
}

void CalendarWindow::HoverOverSurface() {
    hoveredCell_ = -1;
    hover_.ClearHoverHighlights();
    ShowHoverState();
}

void CalendarWindow::HoverOverDay(int k) {
    hoveredCell_ = k;
    hover_.ClearHoverHighlights();
    hover_.setHintLine(BuildDayHint(view_.grid, k));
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
    sheet_->setCellToolTip(k, whole);
}

void CalendarWindow::ShowHoverState() {
    for (std::size_t i = 0; i < commandPanels_.size(); ++i) {
        SSPanel* panel = commandPanels_[i];
        panel->setBevelOuter(hover_.bevel(panel->objectName()));
        if (CalendarCommands()[i].textPanel)
            panel->setBold(hover_.bold(panel->objectName()));
    }
    hintLine_->setCaption(hover_.hintLine());
}

} // namespace kalender
