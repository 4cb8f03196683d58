#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "app/standardoutput.h"
#include "files/programstate.h"
#include "ics/icsoutput.h"

using namespace kalender;

// The iCalendar object as libical writes it, bytes unchanged (CRLF line ends), event by event.
// Runs under the program's application object.
extern "C" int kalender_ics_main(const KalenderModuleCall* call) {
    const std::optional<CommandLine> commandLine = CommandLineOfCall(*call, "kalender_ics");
    if (!commandLine)
        return 1;
    ProgramState& state = RunState(*commandLine);
    const int first =
        commandLine->icsFirstYear != 0 ? commandLine->icsFirstYear : state.clock.today().year();
    const int last = commandLine->icsFirstYear != 0 ? commandLine->icsLastYear : first + 4;
    StandardOutput out;
    return WriteIcsOutput(state, YearRange{first, last}, out);
}
