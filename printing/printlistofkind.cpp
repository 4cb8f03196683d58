#include "printing/printlistofkind.h"

#include "printing/astronomylist.h"
#include "printing/printoutput.h"
#include "startup/programstate.h"

#include <QTimeZone>

namespace kalender {

PrintDocument BuildPrintList(const ProgramState& state, PrintListKind kind,
                             const PrintRange& range) {
    if (kind != PrintListKind::Astronomy)
        return BuildBaseFileList(state, kind, range);
    return BuildAstronomyList(range, state.settings.place, QTimeZone::systemTimeZone());
}

QString PrintTextOutput(ProgramState& state, PrintListKind kind, const PrintRange& range) {
    ReadFilesForPrintList(state, kind);
    return FormatPrintText(BuildPrintList(state, kind, range));
}

} // namespace kalender
