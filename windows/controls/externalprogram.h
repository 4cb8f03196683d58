#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kalender {

// The viewer for the help text: $KALENDER_VIEWER when set and not empty, else NOTEPAD.EXE on
// Windows and xdg-open elsewhere.
QString HelpViewerProgram();

// The editor for the base files: $KALENDER_EDITOR when set and not empty, else WRITE.EXE on
// Windows and xdg-open elsewhere.
QString EditorProgram();

// German lines for the box that reports a program which could not be started: the program that
// was tried and how to choose another (environmentVariable is KALENDER_VIEWER or
// KALENDER_EDITOR).
QString ProgramChoiceText(const QString& program, const QString& environmentVariable);

// German lines for the box that reports a program which started but ended with an error (as
// xdg-open does when no application opens the file): the program, its last line on standard
// error (or its exit status when it wrote none) and how to choose another.
QString ProgramFailureText(const QString& program, const QString& lastErrorLine, int exitCode,
                           const QString& environmentVariable);

// Told when a started program has ended with an error: its last non-empty line on standard error
// (empty when it wrote none) and its exit status (-1 when it crashed).
using ProgramFailure = std::function<void(const QString& lastErrorLine, int exitCode)>;

// What starts a program without waiting for it, given the program, its arguments and whom to tell
// when it ends with an error; returns whether it started. Every start goes through it, so that a
// test can count the attempts.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments,
                                          const ProgramFailure& onFailure)>;

// Puts a starter in place of the current one and returns the one it replaces; an empty starter
// puts the real one back.
ProgramStarter ReplaceProgramStarter(ProgramStarter starter);

// Starts the program with the file's absolute path as its one argument, without a shell and
// without waiting: an absolute path never reads as an option ("-x/CALENDAR.TXT"). The path is
// passed in one piece, blanks and shell characters included. Returns whether the program could
// be started; onFailure (when given) hears later if it ends with an error. The program outlives
// Kalender and is not ended with it.
bool StartProgram(const QString& program, const QString& filePath,
                  const ProgramFailure& onFailure = {});

// Starts the editor once for each path, in order. At the first start that fails the remaining
// paths are not attempted and false is returned; editors started before stay open.
bool OpenFilesInEditor(const QStringList& paths, const ProgramFailure& onFailure = {});

} // namespace kalender
