/*
 * Picks the directory that holds the calendar's data files and sets up a new per-user directory
 * when nothing else applies. ChooseDataDirectory tries its sources in order and returns at the
 * first hit; only its last step, PerUserChoice, writes to the disk, creating the directory and
 * filling it through CopyMissingSampleFiles. The result carries a German reason beside the path,
 * so a caller can show why that directory was taken. One list of file names serves both the search
 * for a portable copy and the copying of samples.
 */
#include "startup/datadirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kalender {

namespace {

// Built at the first call and shared by reference from then on. A name added here is copied with
// the samples and also marks a portable copy, unless HoldsOwnData excludes it.
const QStringList& DataFileNames() {
    static const QStringList names{QStringLiteral("SETTING.TXT"), QStringLiteral("CALENDAR.TXT"),
                                   QStringLiteral("BIRTHDAY.TXT"), QStringLiteral("XTRADATE.TXT"),
                                   QStringLiteral("INFO.TXT")};
    return names;
}

// INFO.TXT alone does not make a portable copy: it is help, not data.
bool HoldsOwnData(const QString& directory) {
    // QDir takes an empty path as the current working directory, so files lying there would pass
    // for the program's own.
    if (directory.isEmpty())
        return false;
    const QDir dir(directory);
    for (const QString& name : DataFileNames())
        if (name != QStringLiteral("INFO.TXT") && QFileInfo(dir.filePath(name)).isFile())
            return true;
    return false;
}

DataDirectoryChoice PerUserChoice(const QString& programDirectory,
                                  const QProcessEnvironment& environment) {
    DataDirectoryChoice choice;
    choice.path = PerUserDataDirectory(environment);
    // The same test as in PerUserDataDirectory, so the reason names the variable exactly when the
    // path came from it. The two must change together.
    const QString origin = environment.value(QStringLiteral("XDG_DATA_HOME")).startsWith(u'/')
                               ? QStringLiteral("$XDG_DATA_HOME/kalender")
                               : QStringLiteral("~/.local/share/kalender");
    choice.reason = QStringLiteral("Benutzerverzeichnis (") + origin + u')';
    // Samples that the user has deleted therefore do not come back at the next start.
    if (QFileInfo::exists(choice.path))
        return choice;

    // mkpath() creates missing parents too. On failure the path is still returned; only the reason
    // tells of it, and createdFromSamples stays false.
    if (!QDir().mkpath(choice.path)) {
        choice.reason += QStringLiteral(", konnte nicht angelegt werden");
        return choice;
    }
    const QString samples = InstalledSampleDirectory(programDirectory);
    // A single copied file is enough to set this.
    choice.createdFromSamples = CopyMissingSampleFiles(samples, choice.path) > 0;
    choice.reason += choice.createdFromSamples
                         ? QStringLiteral(", neu angelegt mit den Beispieldateien aus ") + samples
                         : QStringLiteral(", neu angelegt; keine Beispieldateien in ") + samples;
    return choice;
}

} // namespace

QString InstalledSampleDirectory(const QString& programDirectory) {
    // cleanPath() resolves the ".." in the text alone: /usr/bin gives /usr/share/kalender/sample,
    // whether that directory exists or not.
    return QDir::cleanPath(programDirectory + QStringLiteral("/../share/kalender/sample"));
}

QString PerUserDataDirectory(const QProcessEnvironment& environment) {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG rules ask.
    const QString xdgDataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // cleanPath() also removes doubled slashes: a value of /data/ gives /data/kalender.
    if (xdgDataHome.startsWith(u'/'))
        return QDir::cleanPath(xdgDataHome + QStringLiteral("/kalender"));
    QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir::cleanPath(home + QStringLiteral("/.local/share/kalender"));
}

int CopyMissingSampleFiles(const QString& sampleDirectory, const QString& targetDirectory) {
    const QDir from(sampleDirectory);
    const QDir to(targetDirectory);
    int copied = 0;
    for (const QString& name : DataFileNames()) {
        const QString source = from.filePath(name);
        const QString target = to.filePath(name);
        // Anything at the target path blocks the copy, so the user's own version stays.
        if (!QFileInfo(source).isFile() || QFileInfo::exists(target))
            continue;
        // A failed copy is not counted, and the remaining files still get their turn.
        if (!QFile::copy(source, target))
            continue;
        // The copy keeps the source's permissions; installed samples may be read-only, but the
        // user edits these files.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner |
                                          QFileDevice::WriteOwner);
        ++copied;
    }
    return copied;
}

DataDirectoryChoice ChooseDataDirectory(const std::optional<QString>& commandLineDirectory,
                                        const QString& programDirectory,
                                        const QProcessEnvironment& environment) {
    // Presence counts here, not content: an empty string in the optional still wins, whereas an
    // empty KALENDER_DATA_DIR falls through to the next rule.
    if (commandLineDirectory)
        return {*commandLineDirectory, QStringLiteral("angegeben mit --data-dir"), false};
    const QString fromEnvironment = environment.value(QStringLiteral("KALENDER_DATA_DIR"));
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment, QStringLiteral("aus der Umgebungsvariablen KALENDER_DATA_DIR"),
                false};
    if (HoldsOwnData(programDirectory))
        return {programDirectory, QStringLiteral("Programmverzeichnis mit eigenen Daten"), false};
    // Creation happens only behind this call, so a directory named explicitly is returned as
    // given, even if it does not exist.
    return PerUserChoice(programDirectory, environment);
}

QString DataDirectoryOrderText() {
    return QStringLiteral(
        "Datenverzeichnis, die erste zutreffende Regel gilt:\n"
        "  1. --data-dir DIR\n"
        "  2. die Umgebungsvariable KALENDER_DATA_DIR\n"
        "  3. das Programmverzeichnis, wenn es SETTING.TXT oder eine Basis-Datei enthält\n"
        "  4. $XDG_DATA_HOME/kalender, sonst ~/.local/share/kalender; beim ersten Start\n"
        "     angelegt und mit den Beispieldateien gefüllt\n");
}

} // namespace kalender
