#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "app/standardoutput.h"
#include "files/programstate.h"
#include "ics/icsoutput.h"

#include <cstdio>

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
    const YearRange years{first, last};
    StandardOutput out;
    const IcsResult result = WriteIcsOutput(state, years, [&](QByteArrayView text) {
        out.writeBytes(text);
        return !out.failed();
    });
    const int status = out.finish(0);
    if (result != IcsResult::TooLarge)
        return status;
    const QByteArray message =
        (QStringLiteral("kalender: ") + TooLargeMessage(years) + u'\n').toUtf8();
    std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
    return 2;
}
