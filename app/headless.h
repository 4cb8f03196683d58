#pragma once

#include <QString>

namespace kalender {

struct ProgramState;

// --list: the reminder computation, the three lists as text.
QString ListOutput(const ProgramState& state, bool todayOnly);

// --month: the month's grid as text.
QString MonthOutput(const ProgramState& state, int month, int year);

} // namespace kalender
