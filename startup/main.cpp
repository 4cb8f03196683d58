/*
 * Turns the command line into one of two kinds of run. main parses the arguments before any
 * application object exists, because the action decides which one is created: a QApplication for
 * windows, a QCoreApplication for the rest. Configure then puts the data directory and a fixed
 * date or time into the state, and has to run before that state is used for output. The exit code
 * is 2 for a rejected command line and 1 for check findings or a failed flush of the iCalendar
 * output.
 */
#include "calendarexport/icsoutput.h"
#include "startup/application.h"
#include "startup/basefilecheck.h"
#include "startup/commandline.h"
#include "startup/datadirectory.h"
#include "startup/firstpaintreport.h"
#include "startup/headless.h"
#include "startup/programstate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QProcessEnvironment>

#include <cstdio>
#include <memory>

using namespace kalender;

namespace {

// Decoded by hand, since QCoreApplication::arguments() needs an application object. The program
// name stays at index 0.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The output is UTF-8 whatever the locale, and the explicit length makes a terminating null
// unnecessary.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// --ics: the iCalendar object as libical wrote it, bytes unchanged (CRLF line ends).
int WriteIcs(ProgramState& state, const CommandLine& commandLine) {
    // A first year of 0 selects the default range, five years from the clock's current one: 2025
    // gives 2025 to 2029. Otherwise both years come from the command line.
    const int first =
        commandLine.icsFirstYear != 0 ? commandLine.icsFirstYear : state.clock.today().year();
    const int last = commandLine.icsFirstYear != 0 ? commandLine.icsLastYear : first + 4;
    const QByteArray bytes = IcsOutput(state, YearRange{first, last});
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    // Flushing here lets a late write error, such as a full disk, reach the exit code.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// applicationDirPath() needs an application object, so both run functions create theirs before
// they come here.
DataDirectoryChoice ChooseDirectory(const CommandLine& commandLine) {
    return ChooseDataDirectory(commandLine.dataDirectory, QCoreApplication::applicationDirPath(),
                               QProcessEnvironment::systemEnvironment());
}

void Configure(ProgramState& state, const CommandLine& commandLine) {
    state.files = DataLocation(ChooseDirectory(commandLine).path);
    // Date and time are independent: either can be fixed alone, and an invalid value leaves that
    // part of the clock untouched.
    if (commandLine.date.isValid())
        state.clock.fixDate(commandLine.date);
    if (commandLine.time.isValid())
        state.clock.fixTime(commandLine.time);
}

int RunWindows(int argc, char** argv, const CommandLine& commandLine) {
    QApplication app(argc, argv);
    // Installed before any window exists, so the first exposure cannot be missed. The application
    // is the filter's parent and deletes it.
    if (qEnvironmentVariableIsSet("KALENDER_REPORT_FIRST_PAINT"))
        app.installEventFilter(new FirstPaintReport(&app));
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kalender.svg")));
    // Static, so that it outlives both windows and app, which are destroyed when this function
    // returns.
    static ProgramState state;
    Configure(state, commandLine);
    const auto windows = std::make_unique<Application>(state);
    windows->RunStartup();
    return QApplication::exec();
}

int RunHeadless(int argc, char** argv, const CommandLine& commandLine) {
    // The headless modes need no display: a core application starts fastest.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    static ProgramState state;
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        Print(stdout, CommandLineHelpText());
        return 0;
    case CommandLine::Action::Version:
        Print(stdout, QStringLiteral("Kalender ") + VersionText() + u'\n');
        return 0;
    case CommandLine::Action::Where: {
        // The state is not needed for this answer. Asking can still create and fill a missing
        // per-user directory, as the choice itself does that.
        const DataDirectoryChoice choice = ChooseDirectory(commandLine);
        Print(stdout, choice.path + u'\n' + choice.reason + u'\n');
        return 0;
    }
    case CommandLine::Action::Check: {
        Configure(state, commandLine);
        const CheckResult result = CheckBaseFiles(state);
        Print(stdout, result.report);
        return result.findings > 0 ? 1 : 0;
    }
    case CommandLine::Action::Ics:
        Configure(state, commandLine);
        return WriteIcs(state, commandLine);
    case CommandLine::Action::Month:
        Configure(state, commandLine);
        Print(stdout, MonthOutput(state, commandLine.month, commandLine.year));
        return 0;
    // An action without a case of its own gives the reminder list. Error and Windows do not get
    // here, because main handles them first.
    default:
        Configure(state, commandLine);
        Print(stdout, ListOutput(state, commandLine.todayOnly));
        return 0;
    }
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = ParseCommandLine(Arguments(argc, argv));
    if (commandLine.action == CommandLine::Action::Error) {
        Print(stderr, QStringLiteral("kalender: ") + commandLine.error + u'\n');
        return 2;
    }
    if (commandLine.action == CommandLine::Action::Windows)
        return RunWindows(argc, argv, commandLine);
    return RunHeadless(argc, argv, commandLine);
}
