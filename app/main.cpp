#include "app/commandline.h"
#include "app/germantranslation.h"
#include "app/headless.h"
#include "app/moduleloader.h"
#include "app/runconfiguration.h"
#include "app/standardoutput.h"
#include "check/basefilecheck.h"
#include "files/federalholidays.h"
#include "files/programstate.h"

#include "views/printoutput.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdint>
#include <cstdio>
#include <optional>

using namespace kalender;

namespace {

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Qt's own texts show only in the parser's help and errors and where a library cannot be loaded;
// the other modes are spared loading Qt's German translation.
bool ShowsQtTexts(const CommandLine& commandLine) {
    switch (commandLine.action) {
    case CommandLine::Action::Error:
    case CommandLine::Action::Help:
    case CommandLine::Action::Ics:
        return true;
    case CommandLine::Action::Print:
        return commandLine.printKind == PrintListKind::Astronomy;
    default:
        return false;
    }
}

int RunHeadless(int argc, char** argv, const QStringList& arguments,
                const CommandLine& parsedCommandLine) {
    // The headless modes need no display: a core application starts fastest. Where Qt's texts
    // show, the command line is read again under Qt's German texts.
    IgnoreWriteSignals();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    const bool showsQtTexts = ShowsQtTexts(parsedCommandLine);
    if (showsQtTexts)
        InstallGermanTranslation();
    const CommandLine commandLine = showsQtTexts ? ParseCommandLine(arguments) : parsedCommandLine;
    StandardOutput out;
    switch (commandLine.action) {
    case CommandLine::Action::Error:
        Print(stderr, QStringLiteral("kalender: ") + commandLine.error + u'\n');
        return 2;
    case CommandLine::Action::Help:
        out.writeText(CommandLineHelpText());
        return out.finish(0);
    case CommandLine::Action::Version:
        out.writeText(QStringLiteral("Kalender ") + VersionText() + u'\n');
        return out.finish(0);
    case CommandLine::Action::Where: {
        const DataDirectoryChoice choice = ChooseDirectory(commandLine);
        out.writeText(choice.path + u'\n' + choice.reason + u'\n' +
                      FederalHolidayDirectoryText(
                          FederalHolidayDirectory(QCoreApplication::applicationDirPath())) +
                      u'\n');
        return out.finish(0);
    }
    case CommandLine::Action::Check: {
        const CheckResult result = CheckBaseFiles(RunState(commandLine));
        out.writeText(result.report);
        return out.finish(result.findings > 0 ? 1 : 0);
    }
    case CommandLine::Action::Print:
        // libical and libnova come from libraries of their own, for the modes that need them.
        if (commandLine.printKind == PrintListKind::Astronomy)
            return RunModule(Module::Astronomy, argc, argv);
        {
            const ProgramState& state = RunState(commandLine);
            out.writeText(
                BaseFileListText(state.model, commandLine.printKind,
                                 RangeOrYearOf(commandLine.printRange, state.clock.today()),
                                 state.settings.weekStart));
        }
        return out.finish(0);
    case CommandLine::Action::Ics:
        return RunModule(Module::Ics, argc, argv);
    case CommandLine::Action::Month:
        out.writeText(MonthOutput(RunState(commandLine), commandLine.month, commandLine.year));
        return out.finish(0);
    default:
        out.writeText(ListOutput(RunState(commandLine), commandLine.todayOnly));
        return out.finish(0);
    }
}

// The window a click on a notification of the resident process asks for (KALENDER_WINDOW
// "ShowMessage" or "ShowCalendar"); none, that of SETTING.TXT, otherwise. Taken out of the
// environment, so that the programs the windows start do not see it. An empty optional and not
// -1: -1 would pass as the display mode 255 and the windows would open the Calendar alone.
std::optional<std::uint8_t> WindowAskedFor() {
    const QByteArray asked = qgetenv("KALENDER_WINDOW");
    qunsetenv("KALENDER_WINDOW");
    if (asked == "ShowMessage")
        return ShowMessage;
    if (asked == "ShowCalendar")
        return ShowCalendar;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    ProtectStandardStreams();
    const QStringList arguments = ArgumentsOf(argc, argv);
    // Telling the windows from the terminal's modes needs no texts; the windows load Qt Gui and
    // Widgets from their own library, the terminal's modes stay on QtCore.
    const CommandLine commandLine = ParseCommandLine(arguments);
    // A named data directory that is none ends every mode that reads data, before any window.
    const bool readsData = commandLine.action != CommandLine::Action::Error &&
                           commandLine.action != CommandLine::Action::Help &&
                           commandLine.action != CommandLine::Action::Version;
    // The environment is asked only when no directory is named on the command line.
    if (const QString problem = NamedDataDirectoryProblem(
            commandLine.dataDirectory,
            commandLine.dataDirectory ? QProcessEnvironment() : SystemEnvironment());
        readsData && !problem.isEmpty()) {
        Print(stderr, QStringLiteral("kalender: ") + problem + u'\n');
        return 2;
    }
    // --pdf paints, which is done in the windows library; it needs no display.
    if (!commandLine.pdfFile.isEmpty()) {
        IgnoreWriteSignals();
        return RunModule(Module::Pdf, argc, argv);
    }
    if (commandLine.action == CommandLine::Action::Windows)
        return RunModule(Module::Windows, argc, argv, WindowAskedFor());
    if (commandLine.action == CommandLine::Action::Notify ||
        commandLine.action == CommandLine::Action::Resident)
        return RunModule(Module::Notifier, argc, argv);
    return RunHeadless(argc, argv, arguments, commandLine);
}
