#ifdef KALENDER_WITH_WINDOWS
#include "startup/application.h"
#endif
#include "startup/commandline.h"
#include "startup/headless.h"
#include "startup/programstate.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

#include <cstdio>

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

void Configure(ProgramState& state, const CommandLine& commandLine) {
    state.files =
        DataLocation(commandLine.dataDirectory.value_or(QCoreApplication::applicationDirPath()));
    if (commandLine.date.isValid())
        state.clock.fixDate(commandLine.date);
    if (commandLine.time.isValid())
        state.clock.fixTime(commandLine.time);
}

int RunWindows(int argc, char** argv, const CommandLine& commandLine) {
#ifndef KALENDER_WITH_WINDOWS
    QCoreApplication app(argc, argv);
    static ProgramState state;
    Configure(state, commandLine);
    Print(stdout, ListOutput(state, false));
    return 0;
#else
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    static ProgramState state;
    Configure(state, commandLine);
    const auto windows = std::make_unique<Application>(state);
    windows->RunStartup();
    return QApplication::exec();
#endif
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

    // The headless modes need no display: a core application starts fastest.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        Print(stdout, CommandLineHelpText());
        return 0;
    case CommandLine::Action::Version:
        Print(stdout, QStringLiteral("Kalender ") + VersionText() + u'\n');
        return 0;
    default:
        break;
    }

    static ProgramState state;
    Configure(state, commandLine);
    if (commandLine.action == CommandLine::Action::Month)
        Print(stdout, MonthOutput(state, commandLine.month, commandLine.year));
    else
        Print(stdout, ListOutput(state, commandLine.todayOnly));
    return 0;
}
