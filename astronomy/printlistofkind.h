#pragma once

#include "model/astronomysite.h"
#include "views/printdocument.h"
#include "views/printrange.h"

namespace kalender {

struct ProgramState;

// The place of the settings and the process's time zone.
AstronomySite AstronomySiteOf(const ProgramState& state);

// Why the list of that kind cannot be printed for the range, in German; empty when it can. The
// astronomical data serve only the years FirstAstronomyYear..LastAstronomyYear.
QString PrintListProblem(PrintListKind kind, const PrintRange& range);

// The list of that kind for the range, from the tables and the settings as read; times in the
// system's time zone. In the astronomy library, as the astronomical data need libnova.
PrintDocument BuildPrintList(const ProgramState& state, PrintListKind kind,
                             const PrintRange& range);

// --print without --pdf: the list as text, from the state as the run read it. The range is one
// without a PrintListProblem.
QString PrintTextOutput(const ProgramState& state, PrintListKind kind, const PrintRange& range);

} // namespace kalender
