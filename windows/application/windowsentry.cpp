#include "app/commandline.h"
#include "app/modulecall.h"
#include "app/modules.h"
#include "app/runconfiguration.h"
#include "files/keptzoom.h"
#include "files/programstate.h"
#include "windows/application/application.h"
#include "windows/application/firstpaintreport.h"
#include "windows/application/pdfoutput.h"
#include "windows/application/residentcompanion.h"
#include "windows/application/singleinstance.h"
#include "windows/application/windowsapplication.h"
#include "windows/application/zoomstart.h"
#include "windows/controls/programicon.h"

#include <QIcon>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

using namespace kalender;

namespace {

const QString RunsAlone = QStringLiteral("Der Kalender läuft ohne ihn: ein weiterer Start öffnet "
                                         "eigene Fenster.");

void WriteMessage(const QString& message) {
    const QByteArray bytes = (QStringLiteral("kalender: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// The options of a start that shape the windows of a new program only.
QString OptionsLeftUnused(const CommandLine& commandLine) {
    QStringList options;
    if (commandLine.date.isValid())
        options << QStringLiteral("--date");
    if (commandLine.time.isValid())
        options << QStringLiteral("--time");
    if (commandLine.zoomPercent)
        options << QStringLiteral("--zoom");
    return options.join(QStringLiteral(", "));
}

int RunWindows(int& argc, char** argv, const CommandLine& commandLine, int displayModeOverride) {
    const std::unique_ptr<QApplication> app = OpenWindowsApplication(argc, argv);
    if (qEnvironmentVariableIsSet("KALENDER_REPORT_FIRST_PAINT"))
        app->installEventFilter(new FirstPaintReport(app.get()));
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    QApplication::setWindowIcon(ProgramIcon());
    // One program per user and data directory: a later start hands its request to the running
    // one and ends.
    const DataDirectoryChoice directory = ChooseDirectory(commandLine);
    InstanceServer instance;
    const InstanceRequest request = displayModeOverride == ShowMessage
                                        ? InstanceRequest::ShowReminderWindow
                                        : InstanceRequest::ShowWindows;
    const InstancePlace place = InstanceSocketPlace(SystemEnvironment(), directory.path);
    if (place.socketPath.isEmpty()) {
        WriteMessage(place.problem + u' ' + RunsAlone);
    } else {
        switch (ClaimInstance(place.socketPath, request, instance)) {
        case InstanceClaim::HandedOver:
            if (request == InstanceRequest::ShowWindows)
                if (const QString unused = OptionsLeftUnused(commandLine); !unused.isEmpty())
                    WriteMessage(QStringLiteral("Der Kalender läuft schon und wird gezeigt, wie er "
                                                "ist; für %1 ist ein neuer Start nötig (erst das "
                                                "laufende Programm beenden).")
                                     .arg(unused));
            return 0;
        case InstanceClaim::NoAnswer:
            WriteMessage(QStringLiteral("Der laufende Kalender (%1) hat nicht binnen %2 Sekunden "
                                        "geantwortet; es wird kein zweiter gestartet.")
                             .arg(place.socketPath)
                             .arg(InstanceAnswerTimeoutMs / 1000));
            return 1;
        case InstanceClaim::Alone:
            WriteMessage(
                QStringLiteral("Der Socket %1 lässt sich nicht anlegen.").arg(place.socketPath) +
                u' ' + RunsAlone);
            break;
        case InstanceClaim::Listening:
            break;
        }
    }
    // Only the windows seed a new or empty per-user directory; the headless modes write nothing.
    SeedDataDirectory(directory, QCoreApplication::applicationDirPath());
    ProgramState& state = RunState(commandLine);
    StartZoom(commandLine.zoomPercent, ZoomConfigFile(SystemEnvironment()));
    const auto windows = std::make_unique<Application>(state);
    QObject::connect(&instance, &InstanceServer::requested, windows.get(),
                     &Application::ShowOnRequest);
    // The resident process learns when the reminder window shows what it announced.
    app->installEventFilter(new ReminderShownNote(
        ResidentPlacesFor(state.files.directory(), SystemEnvironment()), app.get()));
    windows->RunStartup(displayModeOverride >= 0
                            ? std::optional(static_cast<std::uint8_t>(displayModeOverride))
                            : std::nullopt);
    // The alarms of the appointments come from a resident process; where none runs for the
    // session, a companion sends them while the windows run. Not for a fixed day or time, which
    // no alarm follows. Started once the windows are up.
    if (!commandLine.date.isValid() && !commandLine.time.isValid())
        QTimer::singleShot(0, app.get(), [directory = state.files.directory(), owner = app.get()] {
            StartResidentCompanion(QCoreApplication::applicationFilePath(), directory, owner);
        });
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
