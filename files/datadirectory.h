#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace kalender {

struct DataDirectoryChoice {
    QString path;
    QString reason;       // German, for --where and --help
    bool perUser = false; // chosen by the last rule: the one directory that start-up seeds
};

// Chooses the directory of SETTING.TXT, the base files and INFO.TXT, first rule that applies:
//  1. the --data-dir value;
//  2. the environment variable KALENDER_DATA_DIR, when not empty;
//  3. the program's directory, when it holds SETTING.TXT or a base file (a portable copy);
//  4. the per-user directory $XDG_DATA_HOME/kalender (default $HOME/.local/share/kalender).
// Only looks: nothing is created or copied, so every headless mode writes nothing. The reason
// says when the per-user directory does not exist yet or holds none of the data files.
DataDirectoryChoice ChooseDataDirectory(const std::optional<QString>& commandLineDirectory,
                                        const QString& programDirectory,
                                        const QProcessEnvironment& environment);

// A German message when the directory named by --data-dir or KALENDER_DATA_DIR is missing or
// not a directory; empty when it is one or when neither names one.
QString NamedDataDirectoryProblem(const std::optional<QString>& commandLineDirectory,
                                  const QProcessEnvironment& environment);

struct SeedResult {
    bool created = false; // the directory did not exist and was made
    int copied = 0;       // sample files copied into it
};

// Run when the windows start: a per-user directory that does not exist yet, or that holds none
// of the data files, is created and filled from the installed samples; a file that exists is
// never overwritten, and a directory that holds any data file is left as it is. Other choices
// are never touched.
SeedResult SeedDataDirectory(const DataDirectoryChoice& choice, const QString& programDirectory);

// Where an installation keeps the sample files: <programDirectory>/../share/kalender/sample.
QString InstalledSampleDirectory(const QString& programDirectory);

// $XDG_DATA_HOME/kalender, or <home>/.local/share/kalender when XDG_DATA_HOME is unset, empty or
// relative; empty when there is no home directory.
QString PerUserDataDirectory(const QProcessEnvironment& environment);

// $HOME when it is an absolute path, else the home directory the user database gives the user;
// empty when neither names one.
QString HomeDirectory(const QProcessEnvironment& environment);

// Copies those of SETTING.TXT, the base files and INFO.TXT that exist in sampleDirectory and
// are missing in targetDirectory; an existing file is never overwritten. Returns the number of
// files copied.
int CopyMissingSampleFiles(const QString& sampleDirectory, const QString& targetDirectory);

// German lines that explain the order above, for --help and the manual page.
QString DataDirectoryOrderText();

} // namespace kalender
