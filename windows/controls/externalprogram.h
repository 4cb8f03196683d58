#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kalender {

// The viewer for the help text: $KALENDER_VIEWER when it names a program, else NOTEPAD.EXE on
// Windows and xdg-open elsewhere. The variable may carry arguments ("xmessage -file"): it is
// split into words as QProcess::splitCommand does (blanks part words, double quotes keep them
// together), and the program is then run without a shell. The program comes first.
QStringList HelpViewerCommand();

// The editor for the base files: $KALENDER_EDITOR when it names a program, else WRITE.EXE on
// Windows and xdg-open elsewhere; split as HelpViewerCommand does.
QStringList EditorCommand();

// German lines for the box that reports a program which could not be started: the program that
// was tried and how to choose another (environmentVariable is KALENDER_VIEWER or
// KALENDER_EDITOR).
QString ProgramChoiceText(const QString& program, const QString& environmentVariable);

// How a started program ended when it did not succeed.
struct ProgramEnd {
    bool bySignal = false; // ended by a signal (killed, terminated, crashed)
    int number = 0;        // the signal, else the error status it reported
    QString lastErrorLine; // its last line with text on standard error; empty when none
};

// The German heading of the box for a program that started and then did not succeed, named by
// its role ("Das Programm", "Der Editor"): "Das Programm „xmessage“ wurde beendet (Signal 15).",
// "Der Editor „kate“ meldete den Fehler 1."
QString ProgramEndText(const QString& role, const QString& program, const ProgramEnd& end);

// German lines below that heading: what the status means where the program is known to say so
// (xdg-open's), and how to choose another. The program's own words on standard error are not
// among them: they may be in any language, and go to Kalender's standard error instead.
QString ProgramEndDetails(const QString& program, const ProgramEnd& end,
                          const QString& environmentVariable);

// Told when a started program has ended without success.
using ProgramFailure = std::function<void(const ProgramEnd& end)>;

// What starts a program without waiting for it, given the program, its arguments and whom to tell
// when it ends with an error; returns whether it started. Every start goes through it, so that a
// test can count the attempts.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments,
                                          const ProgramFailure& onFailure)>;

// Puts a starter in place of the current one and returns the one it replaces; an empty starter
// puts the real one back.
ProgramStarter ReplaceProgramStarter(ProgramStarter starter);

// Starts the command (program and arguments) with the file's absolute path as its last argument,
// without a shell and without waiting: an absolute path never reads as an option
// ("-x/CALENDAR.TXT"). The path is passed in one piece, blanks and shell characters included.
// Returns whether the program could be started; onFailure (when given) hears later if it ends
// by a signal or with an error status, and its last line on standard error goes to Kalender's.
// The program outlives Kalender and is not ended with it.
bool StartProgram(const QStringList& command, const QString& filePath,
                  const ProgramFailure& onFailure = {});

// Starts the editor once for each path, in order. At the first start that fails the remaining
// paths are not attempted and false is returned; editors started before stay open.
bool OpenFilesInEditor(const QStringList& paths, const ProgramFailure& onFailure = {});

} // namespace kalender
