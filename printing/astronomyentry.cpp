#include "printing/astronomyentry.h"

#include "printing/printlistofkind.h"
#include "startup/commandline.h"
#include "startup/programstate.h"
#include "startup/runconfiguration.h"

#include <cstdio>

using namespace kalender;

extern "C" int kalender_print_astronomy(const CommandLine* commandLine) {
    ProgramState state;
    Configure(state, *commandLine);
    const QByteArray bytes =
        PrintTextOutput(state, PrintListKind::Astronomy,
                        RangeOrYearOf(commandLine->printRange, state.clock.today()))
            .toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}
