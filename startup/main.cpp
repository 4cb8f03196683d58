#include "startup/application.h"
#include "startup/basefilecheck.h"
#include "startup/commandline.h"
#include "startup/datadirectory.h"
#include "startup/firstpaintreport.h"
#include "startup/headless.h"
#include "startup/programstate.h"

#include "printing/pageframe.h"
#include "printing/pdffile.h"
#include "printing/printoutput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QProcessEnvironment>

#include <cstdio>
#include <memory>

using namespace kalender;

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

DataDirectoryChoice ChooseDirectory(const CommandLine& commandLine) {
    return ChooseDataDirectory(commandLine.dataDirectory, QCoreApplication::applicationDirPath(),
                               QProcessEnvironment::systemEnvironment());
}

void Configure(ProgramState& state, const CommandLine& commandLine) {
    state.files = DataLocation(ChooseDirectory(commandLine).path);
    if (commandLine.date.isValid())
        state.clock.fixDate(commandLine.date);
    if (commandLine.time.isValid())
        state.clock.fixTime(commandLine.time);
}

int RunWindows(int argc, char** argv, const CommandLine& commandLine) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KALENDER_REPORT_FIRST_PAINT"))
        app.installEventFilter(new FirstPaintReport(&app));
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kalender.svg")));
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
    case CommandLine::Action::Print:
        Configure(state, commandLine);
        Print(stdout, PrintTextOutput(state, commandLine.printKind,
                                      RangeOrYearOf(commandLine.printRange, state.clock.today())));
        return 0;
    case CommandLine::Action::Month:
        Configure(state, commandLine);
        Print(stdout, MonthOutput(state, commandLine.month, commandLine.year));
        return 0;
    default:
        Configure(state, commandLine);
        Print(stdout, ListOutput(state, commandLine.todayOnly));
        return 0;
    }
}

// --pdf: the printed pages of --print or --list into a file. Painting needs a GUI application
// but no display: without a platform chosen, the offscreen one serves.
int RunPdfOutput(int argc, char** argv, const CommandLine& commandLine) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    static ProgramState state;
    Configure(state, commandLine);
    PrintDocument document;
    if (commandLine.action == CommandLine::Action::Print) {
        ReadStartupFiles(state);
        document = BuildPrintList(state, commandLine.printKind,
                                  RangeOrYearOf(commandLine.printRange, state.clock.today()));
    } else {
        document = ReminderPrintoutAtStart(state, commandLine.todayOnly);
    }
    const QString error = WritePdfFile(commandLine.pdfFile, document, state.clock.today(),
                                       pageframe::DefaultPageLayout());
    if (!error.isEmpty()) {
        Print(stderr, QStringLiteral("kalender: ") + error + u'\n');
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = ParseCommandLine(Arguments(argc, argv));
    if (commandLine.action == CommandLine::Action::Error) {
        Print(stderr, QStringLiteral("kalender: ") + commandLine.error + u'\n');
        return 2;
    }
    if (!commandLine.pdfFile.isEmpty())
        return RunPdfOutput(argc, argv, commandLine);
    if (commandLine.action == CommandLine::Action::Windows)
        return RunWindows(argc, argv, commandLine);
    return RunHeadless(argc, argv, commandLine);
}
