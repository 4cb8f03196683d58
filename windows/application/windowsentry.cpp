#include "app/windowsentry.h"

#include "app/commandline.h"
#include "app/runconfiguration.h"
#include "files/keptzoom.h"
#include "files/programstate.h"
#include "windows/application/application.h"
#include "windows/application/firstpaintreport.h"
#include "windows/application/singleinstance.h"
#include "windows/application/windowsapplication.h"
#include "windows/application/zoomstart.h"

#include <QIcon>
#include <QProcessEnvironment>

#include <memory>
#include <optional>

using namespace kalender;

extern "C" int kalender_run_windows(int argc, char** argv, const CommandLine* commandLine,
                                    int displayModeOverride) {
    const std::unique_ptr<QApplication> app = OpenWindowsApplication(argc, argv);
    if (qEnvironmentVariableIsSet("KALENDER_REPORT_FIRST_PAINT"))
        app->installEventFilter(new FirstPaintReport(app.get()));
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kalender.svg")));
    // One program per user: a later start hands its request to the running one and ends.
    InstanceServer instance;
    const InstanceRequest request = displayModeOverride == ShowMessage
                                        ? InstanceRequest::ShowReminderWindow
                                        : InstanceRequest::ShowWindows;
    if (ClaimInstance(InstanceSocketPath(SystemEnvironment()), request, instance) ==
        InstanceClaim::HandedOver)
        return 0;
    static ProgramState state;
    // Only the windows seed a new or empty per-user directory; the headless modes write nothing.
    SeedDataDirectory(ChooseDirectory(*commandLine), QCoreApplication::applicationDirPath());
    Configure(state, *commandLine);
    StartZoom(commandLine->zoomPercent, ZoomConfigFile(SystemEnvironment()));
    const auto windows = std::make_unique<Application>(state);
    QObject::connect(&instance, &InstanceServer::requested, windows.get(),
                     &Application::ShowOnRequest);
    windows->RunStartup(displayModeOverride >= 0
                            ? std::optional(static_cast<std::uint8_t>(displayModeOverride))
                            : std::nullopt);
    return QApplication::exec();
}
