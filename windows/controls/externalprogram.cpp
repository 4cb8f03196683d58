#include "windows/controls/externalprogram.h"

#include <QFileInfo>
#include <QProcess>
#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <set>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kalender {

namespace {

QStringList CommandFromEnvironment(const char* variable, const char* windowsDefault) {
    const QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
    if (!command.isEmpty() && !command.front().isEmpty())
        return command;
#ifdef Q_OS_WIN
    return {QString::fromLatin1(windowsDefault)};
#else
    Q_UNUSED(windowsDefault);
    return {QStringLiteral("xdg-open")};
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
    auto errors = std::make_shared<LastErrorLine>();
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process, errors] { errors->add(process->readAllStandardError()); });
    QObject::connect(
        process, &QProcess::finished, process,
        [process, program, errors, onFailure](int exitCode, QProcess::ExitStatus status) {
            errors->add(process->readAllStandardError());
            RunningPrograms().erase(process);
            process->deleteLater();
            if (status == QProcess::NormalExit && exitCode == 0)
                return;
            // On Unix a program that crashed reports its signal as its code.
            const ProgramEnd end{status != QProcess::NormalExit, exitCode, errors->text()};
            if (!end.lastErrorLine.isEmpty()) {
                const QByteArray line = (QStringLiteral("kalender: \u201e") + program +
                                         QStringLiteral("\u201c: ") + end.lastErrorLine + u'\n')
                                            .toLocal8Bit();
                std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
            }
            if (onFailure)
                onFailure(end);
        });
    process->start(QIODevice::ReadOnly);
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

QString ProgramEndText(const QString& role, const QString& program, const ProgramEnd& end) {
    const QString named = QStringLiteral("%1 \u201e%2\u201c ").arg(role, program);
    if (end.bySignal)
        return named + QStringLiteral("wurde beendet (Signal %1).").arg(end.number);
    return named + QStringLiteral("meldete den Fehler %1.").arg(end.number);
}

QString ProgramEndDetails(const QString& program, const ProgramEnd& end,
                          const QString& environmentVariable) {
    QString text;
    if (end.bySignal)
        text = QStringLiteral("Es wurde von au\u00dfen beendet oder ist abgest\u00fcrzt.");
    else if (QFileInfo(program).fileName() == u"xdg-open")
        // The exit statuses that xdg-open's manual gives.
        switch (end.number) {
        case 1:
            text = QStringLiteral("Es hat seinen Aufruf nicht verstanden.");
            break;
        case 2:
            text = QStringLiteral("Es fand die Datei nicht.");
            break;
        case 3:
            text = QStringLiteral("Es fand kein Programm, das diese Art Datei \u00f6ffnet.");
            break;
        case 4:
            text = QStringLiteral("Das \u00d6ffnen der Datei ist misslungen.");
            break;
        default:
            break;
        }
    const QString other = OtherProgramText(environmentVariable);
    return text.isEmpty() ? other.mid(1) : text + other;
}

QStringList HelpViewerCommand() {
    return CommandFromEnvironment("KALENDER_VIEWER", "NOTEPAD.EXE");
}

QStringList EditorCommand() {
    return CommandFromEnvironment("KALENDER_EDITOR", "WRITE.EXE");
}

bool StartProgram(const QStringList& command, const QString& filePath,
                  const ProgramFailure& onFailure) {
    if (command.isEmpty() || command.front().isEmpty())
        return false;
    return CurrentStarter()(command.front(),
                            command.mid(1) << QFileInfo(filePath).absoluteFilePath(), onFailure);
}

bool OpenFilesInEditor(const QStringList& paths, const ProgramFailure& onFailure) {
    const QStringList editor = EditorCommand();
    for (const QString& path : paths)
        if (!StartProgram(editor, path, onFailure))
            return false;
    return true;
}

} // namespace kalender
