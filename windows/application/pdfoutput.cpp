#include "windows/application/pdfoutput.h"

#include "app/commandline.h"
#include "app/runconfiguration.h"
#include "astronomy/printlistofkind.h"
#include "files/programstate.h"
#include "model/astronomysite.h"
#include "printing/pageframe.h"
#include "printing/pdffile.h"
#include "views/printoutput.h"

#include <QGuiApplication>

#include <cstdio>

namespace kalender {

namespace {

void Warn(const QString& message) {
    const QByteArray bytes = (QStringLiteral("kalender: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

int Fail(const QString& message) {
    Warn(message);
    return 2;
}

} // namespace

int WritePdfOutput(int& argc, char** argv, const CommandLine& commandLine) {
    // Painting needs a GUI application but no display: without a platform chosen, the offscreen
    // one serves, so that a terminal without a display writes the same pages.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    ProgramState& state = RunState(commandLine);
    PrintDocument document;
    if (commandLine.action == CommandLine::Action::Print) {
        const PrintRange range = RangeOrYearOf(commandLine.printRange, state.clock.today());
        if (const QString problem = PrintListProblem(commandLine.printKind, range);
            !problem.isEmpty())
            return Fail(problem);
        document = BuildPrintList(state, commandLine.printKind, range);
        if (commandLine.printKind == PrintListKind::Astronomy)
            for (const QString& warning : AstronomySiteWarnings(AstronomySiteOf(state)))
                Warn(warning);
    } else {
        document = ReminderPrintout(state.model, state.clock.today(), state.clock.now(),
                                    commandLine.todayOnly);
    }
    QPageLayout pages = pageframe::DefaultPageLayout();
    if (commandLine.landscape)
        pages.setOrientation(QPageLayout::Landscape);
    const QString error = WritePdfFile(commandLine.pdfFile, document, state.clock.today(), pages);
    return error.isEmpty() ? 0 : Fail(error);
}

} // namespace kalender
