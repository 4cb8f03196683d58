#pragma once

#include <QString>

namespace kalender {

struct ProgramState;

// --list: the start-up reading, the reminder computation, the three lists as text.
QString ListOutput(ProgramState& state, bool todayOnly);

// --month: the start-up reading, the reminder computation, then the month's grid as text.
QString MonthOutput(ProgramState& state, int month, int year);

} // namespace kalender
