#include "controls/externalprogram.h"

#include <QProcess>
#include <QtGlobal>

namespace kalender {

namespace {

QString ProgramFromEnvironment(const char* variable, const char* windowsDefault) {
    const QString program = qEnvironmentVariable(variable);
    if (!program.isEmpty())
        return program;
#ifdef Q_OS_WIN
    return QString::fromLatin1(windowsDefault);
#else
    Q_UNUSED(windowsDefault);
    return QStringLiteral("xdg-open");
#endif
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    // The argument list keeps each argument in one piece; no shell ever sees it.
    return QProcess::startDetached(program, arguments);
}

ProgramStarter& CurrentStarter() {
    static ProgramStarter starter = StartDetached;
    return starter;
}

} // namespace

ProgramStarter ReplaceProgramStarter(ProgramStarter starter) {
    ProgramStarter previous = std::move(CurrentStarter());
    CurrentStarter() = starter ? std::move(starter) : ProgramStarter(StartDetached);
    return previous;
}

QString ProgramChoiceText(const QString& program, const QString& environmentVariable) {
    QString text = QStringLiteral("Versucht wurde das Programm \u201e%1\u201c.").arg(program);
    if (program == u"xdg-open")
        text += QStringLiteral(" Es geh\u00f6rt zum Paket xdg-utils.");
    return text + QStringLiteral("\nEin anderes Programm w\u00e4hlt die Umgebungsvariable "
                                 "%1, zum Beispiel:\n%1=mousepad kalender")
                      .arg(environmentVariable);
}

QString HelpViewerProgram() {
    return ProgramFromEnvironment("KALENDER_VIEWER", "NOTEPAD.EXE");
}

QString EditorProgram() {
    return ProgramFromEnvironment("KALENDER_EDITOR", "WRITE.EXE");
}

bool StartProgram(const QString& program, const QString& filePath) {
    if (program.isEmpty())
        return false;
    return CurrentStarter()(program, {filePath});
}

bool OpenFilesInEditor(const QStringList& paths) {
    const QString editor = EditorProgram();
    for (const QString& path : paths)
        if (!StartProgram(editor, path))
            return false;
    return true;
}

} // namespace kalender
