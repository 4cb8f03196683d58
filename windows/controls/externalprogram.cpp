/*
 * Opens files in a viewer or editor that runs as its own process, and tells the caller if that
 * program fails later. The program's name comes from an environment variable or the platform's
 * default, and the file goes to the current starter, normally StartWatched. That one returns as
 * soon as the process runs; a bad end arrives afterwards through the event loop, as a callback
 * with the last error line and an exit code, from which ProgramFailureText makes the message. A
 * program that cannot be started shows up as a false return.
 */
#include "windows/controls/externalprogram.h"

#include <QFileInfo>
#include <QProcess>
#include <QtGlobal>

#include <memory>
#include <set>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kalender {

namespace {

// A variable that is set but empty counts as unset. Its whole value is the program's name;
// arguments are not split off.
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

// The programs still running. A QProcess ends its program when it is destroyed, so the ones
// running when Kalender ends are never destroyed; kept here, they stay reachable for the leak
// checker.
std::set<QProcess*>& RunningPrograms() {
    static auto* const running = new std::set<QProcess*>;
    return *running;
}

// The last line with text in what a program wrote on standard error.
class LastErrorLine {
public:
    // Output arrives in pieces that can end inside a line, so the unfinished rest waits: "a\nb"
    // keeps "a" and leaves "b" pending.
    void add(const QByteArray& bytes) {
        pending_ += bytes;
        const qsizetype end = pending_.lastIndexOf('\n');
        if (end < 0) {
            // Bounds the memory for output without line breaks; the oldest bytes go first.
            if (pending_.size() > MaxPending)
                pending_ = pending_.last(MaxPending);
            return;
        }
        keep(pending_.first(end));
        pending_ = pending_.sliced(end + 1);
    }
    // The rest without a closing line break counts as a line too.
    QString text() {
        keep(pending_);
        pending_.clear();
        return last_;
    }

private:
    static constexpr qsizetype MaxPending = 4096;
    // Decodes whole lines, so a character split between two reads stays intact. Blank lines leave
    // the previous text standing.
    void keep(const QByteArray& lines) {
        for (const QByteArray& line : lines.split('\n'))
            if (!line.trimmed().isEmpty())
                last_ = QString::fromLocal8Bit(line.trimmed()).left(MaxPending);
    }
    QByteArray pending_;
    QString last_;
};

bool StartWatched(const QString& program, const QStringList& arguments,
                  const ProgramFailure& onFailure) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // A session of its own: an interrupt in Kalender's terminal does not reach the editor.
    process->setChildProcessModifier([] { ::setsid(); });
#endif
    // Both handlers share it, and it lives as long as their connections to the process.
    auto errors = std::make_shared<LastErrorLine>();
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process, errors] { errors->add(process->readAllStandardError()); });
    QObject::connect(process, &QProcess::finished, process,
                     [process, errors, onFailure](int exitCode, QProcess::ExitStatus status) {
                         // Fetches what was written just before the end, ahead of asking for the
                         // text.
                         errors->add(process->readAllStandardError());
                         RunningPrograms().erase(process);
                         // The process is still emitting this signal, so it must not be deleted
                         // directly.
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || exitCode != 0) && onFailure)
                             onFailure(errors->text(),
                                       status == QProcess::NormalExit ? exitCode : -1);
                     });
    process->start(QIODevice::ReadOnly);
    // Blocks until the program has started or failed to.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    RunningPrograms().insert(process);
    return true;
}

ProgramStarter& CurrentStarter() {
    static ProgramStarter starter = StartWatched;
    return starter;
}

QString OtherProgramText(const QString& environmentVariable) {
    return QStringLiteral("\nEin anderes Programm w\u00e4hlt die Umgebungsvariable %1, zum "
                          "Beispiel:\n%1=mousepad kalender")
        .arg(environmentVariable);
}

} // namespace

// An empty starter brings StartWatched back. Handing the returned one in again restores the
// earlier state.
ProgramStarter ReplaceProgramStarter(ProgramStarter starter) {
    ProgramStarter previous = std::move(CurrentStarter());
    CurrentStarter() = starter ? std::move(starter) : ProgramStarter(StartWatched);
    return previous;
}

QString ProgramChoiceText(const QString& program, const QString& environmentVariable) {
    QString text = QStringLiteral("Versucht wurde das Programm \u201e%1\u201c.").arg(program);
    if (program == u"xdg-open")
        text += QStringLiteral(" Es geh\u00f6rt zum Paket xdg-utils.");
    return text + OtherProgramText(environmentVariable);
}

// An error line takes precedence over a crash, which is any negative exit code, and over the
// status. It is appended after arg() has run, so a "%1" inside it stays as written.
QString ProgramFailureText(const QString& program, const QString& lastErrorLine, int exitCode,
                           const QString& environmentVariable) {
    QString text = QStringLiteral("Das Programm \u201e%1\u201c ").arg(program);
    if (!lastErrorLine.isEmpty())
        text += QStringLiteral("meldete: ") + lastErrorLine;
    else if (exitCode < 0)
        text += QStringLiteral("ist abgest\u00fcrzt.");
    else
        text += QStringLiteral("endete mit dem Status %1.").arg(exitCode);
    return text + OtherProgramText(environmentVariable);
}

QString HelpViewerProgram() {
    return ProgramFromEnvironment("KALENDER_VIEWER", "NOTEPAD.EXE");
}

QString EditorProgram() {
    return ProgramFromEnvironment("KALENDER_EDITOR", "WRITE.EXE");
}

bool StartProgram(const QString& program, const QString& filePath,
                  const ProgramFailure& onFailure) {
    if (program.isEmpty())
        return false;
    return CurrentStarter()(program, {QFileInfo(filePath).absoluteFilePath()}, onFailure);
}

// Stops at the first program that does not start; those already started keep running. An empty
// list succeeds.
bool OpenFilesInEditor(const QStringList& paths, const ProgramFailure& onFailure) {
    const QString editor = EditorProgram();
    for (const QString& path : paths)
        if (!StartProgram(editor, path, onFailure))
            return false;
    return true;
}

} // namespace kalender
