#include "astronomy/printlistofkind.h"

#include "astronomy/astronomy.h"
#include "astronomy/astronomylist.h"
#include "files/programstate.h"
#include "files/systemzone.h"
#include "views/printoutput.h"

namespace kalender {

AstronomySite AstronomySiteOf(const ProgramState& state) {
    return {state.settings.place, SystemAstronomyZone(), state.settings.placeLineUnreadable};
}

QString PrintListProblem(PrintListKind kind, const PrintRange& range) {
    if (kind == PrintListKind::Astronomy && !AstronomyServesYear(range.year))
        return AstronomyYearMessage(range.year);
    return QString();
}

PrintDocument BuildPrintList(const ProgramState& state, PrintListKind kind,
                             const PrintRange& range) {
    if (kind != PrintListKind::Astronomy)
        return BuildBaseFileList(state.model, kind, range, state.settings.weekStart);
    return BuildAstronomyList(range, AstronomySiteOf(state));
}

QString PrintTextOutput(const ProgramState& state, PrintListKind kind, const PrintRange& range) {
    return FormatPrintText(BuildPrintList(state, kind, range));
}

} // namespace kalender
