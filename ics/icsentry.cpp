#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "app/standardoutput.h"
#include "files/programstate.h"
#include "ics/icsoutput.h"

using namespace kalender;

// The iCalendar object as libical wrote it, bytes unchanged (CRLF line ends).
// Runs under the program's application object.
extern "C" int kalender_ics_main(const KalenderModuleCall* call) {
    const std::optional<CommandLine> commandLine = CommandLineOfCall(*call, "kalender_ics");
    if (!commandLine)
        return 1;
    ProgramState& state = RunState(*commandLine);
    const int first =
        commandLine->icsFirstYear != 0 ? commandLine->icsFirstYear : state.clock.today().year();
    const int last = commandLine->icsFirstYear != 0 ? commandLine->icsLastYear : first + 4;
    const QByteArray bytes = IcsOutput(state, YearRange{first, last});
    StandardOutput out;
    out.writeBytes(bytes);
    return out.finish(0);
}
