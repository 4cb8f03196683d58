#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "files/keptzoom.h"
#include "files/programstate.h"
#include "windows/application/application.h"
#include "windows/application/firstpaintreport.h"
#include "windows/application/pdfoutput.h"
#include "windows/application/singleinstance.h"
#include "windows/application/windowsapplication.h"
#include "windows/application/zoomstart.h"
#include "windows/controls/programicon.h"

#include <QIcon>
#include <QProcessEnvironment>

#include <memory>
#include <optional>

using namespace kalender;

namespace {

int RunWindows(int& argc, char** argv, const CommandLine& commandLine, int displayModeOverride) {
    const std::unique_ptr<QApplication> app = OpenWindowsApplication(argc, argv);
    if (qEnvironmentVariableIsSet("KALENDER_REPORT_FIRST_PAINT"))
        app->installEventFilter(new FirstPaintReport(app.get()));
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    QApplication::setWindowIcon(ProgramIcon());
    // One program per user: a later start hands its request to the running one and ends.
    InstanceServer instance;
    const InstanceRequest request = displayModeOverride == ShowMessage
                                        ? InstanceRequest::ShowReminderWindow
                                        : InstanceRequest::ShowWindows;
    if (ClaimInstance(InstanceSocketPath(SystemEnvironment()), request, instance) ==
        InstanceClaim::HandedOver)
        return 0;
    // Only the windows seed a new or empty per-user directory; the headless modes write nothing.
    SeedDataDirectory(ChooseDirectory(commandLine), QCoreApplication::applicationDirPath());
    ProgramState& state = RunState(commandLine);
    StartZoom(commandLine.zoomPercent, ZoomConfigFile(SystemEnvironment()));
    const auto windows = std::make_unique<Application>(state);
    QObject::connect(&instance, &InstanceServer::requested, windows.get(),
                     &Application::ShowOnRequest);
    windows->RunStartup(displayModeOverride >= 0
                            ? std::optional(static_cast<std::uint8_t>(displayModeOverride))
                            : std::nullopt);
    return QApplication::exec();
}

} // namespace

// The windows library's one entry: the windows, or the pages of --pdf.
extern "C" int kalender_windows_main(const KalenderModuleCall* call) {
    const std::optional<CommandLine> commandLine = CommandLineOfCall(*call, "kalender_windows");
    if (!commandLine)
        return 1;
    // Qt keeps a reference to the argument count for the application's life.
    int argc = call->argc;
    if (!commandLine->pdfFile.isEmpty())
        return WritePdfOutput(argc, call->argv, *commandLine);
    return RunWindows(argc, call->argv, *commandLine, call->displayMode);
}
