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

// What starts a program detached, given the program and its arguments; returns whether it
// started. Every start goes through it, so that a test can count the attempts.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// Puts a starter in place of the current one and returns the one it replaces; an empty starter
// puts the real one back.
ProgramStarter ReplaceProgramStarter(ProgramStarter starter);

// Starts the program with the file path as its one argument, without a shell and without waiting.
// The path is passed as it is, blanks and shell characters included. Returns whether the program
// could be started.
bool StartProgram(const QString& program, const QString& filePath);

// Starts the editor once for each path, in order. At the first start that fails the remaining
// paths are not attempted and false is returned; editors started before stay open.
bool OpenFilesInEditor(const QStringList& paths);

} // namespace kalender
