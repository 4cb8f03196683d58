#include "printing/pdfentry.h"

#include "printing/pageframe.h"
#include "printing/pdffile.h"
#include "printing/printlistofkind.h"
#include "printing/printoutput.h"
#include "startup/commandline.h"
#include "startup/programstate.h"
#include "startup/runconfiguration.h"

#include <QGuiApplication>

#include <cstdio>

using namespace kalender;

extern "C" int kalender_write_pdf(int argc, char** argv, const CommandLine* commandLine) {
    // Painting needs a GUI application but no display: without a platform chosen, the offscreen
    // one serves, so that a terminal without a display writes the same pages.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalender"));
    static ProgramState state;
    Configure(state, *commandLine);
    PrintDocument document;
    if (commandLine->action == CommandLine::Action::Print) {
        ReadFilesForPrintList(state, commandLine->printKind);
        document = BuildPrintList(state, commandLine->printKind,
                                  RangeOrYearOf(commandLine->printRange, state.clock.today()));
    } else {
        document = ReminderPrintoutAtStart(state, commandLine->todayOnly);
    }
    const QString error = WritePdfFile(commandLine->pdfFile, document, state.clock.today(),
                                       pageframe::DefaultPageLayout());
    if (error.isEmpty())
        return 0;
    const QByteArray bytes = (QStringLiteral("kalender: ") + error + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    return 2;
}
