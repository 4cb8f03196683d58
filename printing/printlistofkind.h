#pragma once

#include "printing/printdocument.h"
#include "printing/printrange.h"

namespace kalender {

struct ProgramState;

// The list of that kind for the range, from the tables and the settings as read; times in the
// system's time zone. In the astronomy library, as the astronomical data need libnova.
PrintDocument BuildPrintList(const ProgramState& state, PrintListKind kind,
                             const PrintRange& range);

// --print without --pdf: the start-up reading, then the list as text.
QString PrintTextOutput(ProgramState& state, PrintListKind kind, const PrintRange& range);

} // namespace kalender
