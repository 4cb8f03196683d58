#include "app/astronomyentry.h"

#include "app/commandline.h"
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

extern "C" int kalender_print_astronomy(const CommandLine* commandLine) {
    ProgramState state;
    Configure(state, *commandLine);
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
