#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace kalender {

struct DataDirectoryChoice {
    QString path;
    QString reason; // German, for --where and --help
    bool createdFromSamples = false;
};

// Chooses the directory of SETTING.TXT, the base files and INFO.TXT, first rule that applies:
//  1. the --data-dir value;
//  2. the environment variable KALENDER_DATA_DIR, when not empty;
//  3. the program's directory, when it holds SETTING.TXT or a base file (a portable copy);
//  4. the per-user directory $XDG_DATA_HOME/kalender (default $HOME/.local/share/kalender).
// A per-user directory that does not exist yet is created once and filled with the installed
// sample files; an existing directory is used as it is, even when empty.
DataDirectoryChoice ChooseDataDirectory(const std::optional<QString>& commandLineDirectory,
                                        const QString& programDirectory,
                                        const QProcessEnvironment& environment);

// Where an installation keeps the sample files: <programDirectory>/../share/kalender/sample.
QString InstalledSampleDirectory(const QString& programDirectory);

// $XDG_DATA_HOME/kalender, or $HOME/.local/share/kalender when XDG_DATA_HOME is unset, empty or
// relative.
QString PerUserDataDirectory(const QProcessEnvironment& environment);

// Copies those of SETTING.TXT, the base files and INFO.TXT that exist in sampleDirectory and
// are missing in targetDirectory; an existing file is never overwritten. Returns the number of
// files copied.
int CopyMissingSampleFiles(const QString& sampleDirectory, const QString& targetDirectory);

// German lines that explain the order above, for --help and the manual page.
QString DataDirectoryOrderText();

} // namespace kalender
