#pragma once

#include <QString>
#include <QStringList>

namespace kalender {

// The viewer for the help text: $KALENDER_VIEWER when set and not empty, else NOTEPAD.EXE on
// Windows and xdg-open elsewhere.
QString HelpViewerProgram();

// The editor for the base files: $KALENDER_EDITOR when set and not empty, else WRITE.EXE on
// Windows and xdg-open elsewhere.
QString EditorProgram();

// Starts the program with the file path as its one argument, without a shell and without waiting.
// The path is passed as it is, blanks and shell characters included. Returns whether the program
// could be started.
bool StartProgram(const QString& program, const QString& filePath);

// Starts the editor once for each path, in order. At the first start that fails the remaining
// paths are not attempted and false is returned; editors started before stay open.
bool OpenFilesInEditor(const QStringList& paths);

} // namespace kalender
