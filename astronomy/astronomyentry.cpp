#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "app/standardoutput.h"
#include "astronomy/printlistofkind.h"
#include "files/programstate.h"
#include "model/astronomysite.h"

#include <cstdio>

using namespace kalender;

namespace {

void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

// Writes the astronomical data of `--print astro` as text to the standard output under the
// program's application object: status 0, or 2 for a year the data do not serve (a message on
// standard error). An unknown time zone and an unreadable place are told on standard error.
extern "C" int kalender_astronomy_main(const KalenderModuleCall* call) {
    const std::optional<CommandLine> commandLine = CommandLineOfCall(*call, "kalender_astronomy");
    if (!commandLine)
        return 1;
    ProgramState& state = RunState(*commandLine);
    const PrintRange range = RangeOrYearOf(commandLine->printRange, state.clock.today());
    if (const QString problem = PrintListProblem(PrintListKind::Astronomy, range);
        !problem.isEmpty()) {
        Write(stderr, QStringLiteral("kalender: ") + problem + u'\n');
        return 2;
    }
    const QString text = PrintTextOutput(state, PrintListKind::Astronomy, range);
    for (const QString& warning : AstronomySiteWarnings(AstronomySiteOf(state)))
        Write(stderr, QStringLiteral("kalender: ") + warning + u'\n');
    StandardOutput out;
    out.writeText(text);
    return out.finish(0);
}
