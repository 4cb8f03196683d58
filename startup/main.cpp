#include "startup/commandline.h"
#include "startup/headless.h"
#include "startup/programstate.h"

#include <QCoreApplication>
#include <QTextStream>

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

} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = ParseCommandLine(Arguments(argc, argv));
    if (commandLine.action == CommandLine::Action::Error) {
        Print(stderr, QStringLiteral("kalender: ") + commandLine.error + u'\n');
        return 2;
    }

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
