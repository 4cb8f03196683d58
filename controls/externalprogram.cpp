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

} // namespace

QString HelpViewerProgram() {
    return ProgramFromEnvironment("KALENDER_VIEWER", "NOTEPAD.EXE");
}

QString EditorProgram() {
    return ProgramFromEnvironment("KALENDER_EDITOR", "WRITE.EXE");
}

bool StartProgram(const QString& program, const QString& filePath) {
    if (program.isEmpty())
        return false;
    // The argument list keeps the path in one piece; no shell ever sees it.
    return QProcess::startDetached(program, {filePath});
}

bool OpenFilesInEditor(const QStringList& paths) {
    const QString editor = EditorProgram();
    for (const QString& path : paths)
        if (!StartProgram(editor, path))
            return false;
    return true;
}

} // namespace kalender
