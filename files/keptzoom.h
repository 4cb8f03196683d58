#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace kalender {

// Where the user's zoom is kept: kalender/kalender.conf in $XDG_CONFIG_HOME, or in ~/.config when
// that is unset or not an absolute path. Never in the data directory, which the program only
// reads.
QString ZoomConfigFile(const QProcessEnvironment& environment);

// The kept zoom in percent; 100 when the file or the value is missing or not a valid zoom.
int ReadKeptZoom(const QString& file);

// Keeps the zoom in the file (an INI file, created with its folder). Returns whether it was
// written.
bool KeepZoom(const QString& file, int percent);

} // namespace kalender
