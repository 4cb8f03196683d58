#include "app/icsentry.h"

#include "app/commandline.h"
#include "app/runconfiguration.h"
#include "app/standardoutput.h"
#include "files/programstate.h"
#include "ics/icsoutput.h"

using namespace kalender;

// The iCalendar object as libical wrote it, bytes unchanged (CRLF line ends).
extern "C" int kalender_write_ics(const CommandLine* commandLine) {
    // Never destroyed, as the program's own state: freeing full tables costs more than the rest.
    static ProgramState* const state = new ProgramState;
    Configure(*state, *commandLine);
    const int first =
        commandLine->icsFirstYear != 0 ? commandLine->icsFirstYear : state->clock.today().year();
    const int last = commandLine->icsFirstYear != 0 ? commandLine->icsLastYear : first + 4;
    const QByteArray bytes = IcsOutput(*state, YearRange{first, last});
    StandardOutput out;
    out.writeBytes(bytes);
    return out.finish(0);
}
