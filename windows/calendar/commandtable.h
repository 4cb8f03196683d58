#pragma once

#include <QRect>

#include <array>

namespace kalender {

class CalendarWindow;

// One of the twelve panels of the Calendar window that run a command: the eight command panels
// along its edges and the four arrows of the month and year steps.
struct CalendarCommand {
    const char* name;             // the control's object name
    char16_t caption;             // a letter, or an arrow
    int left, top, width, height; // in twips
    const char* hint;             // the hint line's text under the mouse, UTF-8
    bool textPanel;               // a letter, bold under the mouse; an arrow keeps its font
    void (CalendarWindow::*action)();

    QRect twips() const { return {left, top, width, height}; }
};

// The Calendar window's commands, in the order in which the hover lowers them.
const std::array<CalendarCommand, 12>& CalendarCommands();

} // namespace kalender
