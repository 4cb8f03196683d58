#include "files/datadirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace kalender {

namespace {

const QStringList& DataFileNames() {
    static const QStringList names{QStringLiteral("SETTING.TXT"), QStringLiteral("CALENDAR.TXT"),
                                   QStringLiteral("BIRTHDAY.TXT"), QStringLiteral("XTRADATE.TXT"),
                                   QStringLiteral("INFO.TXT")};
    return names;
}

// INFO.TXT alone does not make a portable copy: it is help, not data.
bool HoldsOwnData(const QString& directory) {
    if (directory.isEmpty())
        return false;
    const QDir dir(directory);
    for (const QString& name : DataFileNames())
        if (name != QStringLiteral("INFO.TXT") && QFileInfo(dir.filePath(name)).isFile())
            return true;
    return false;
}

bool HoldsAnyDataFile(const QString& directory) {
    const QDir dir(directory);
    for (const QString& name : DataFileNames())
        if (QFileInfo::exists(dir.filePath(name)))
            return true;
    return false;
}

DataDirectoryChoice PerUserChoice(const QString& programDirectory,
                                  const QProcessEnvironment& environment) {
    DataDirectoryChoice choice;
    choice.perUser = true;
    choice.path = PerUserDataDirectory(environment);
    const QString origin = environment.value(QStringLiteral("XDG_DATA_HOME")).startsWith(u'/')
                               ? QStringLiteral("$XDG_DATA_HOME/kalender")
                               : QStringLiteral("~/.local/share/kalender");
    choice.reason = QStringLiteral("Benutzerverzeichnis (") + origin + u')';
    if (choice.path.isEmpty()) {
        choice.reason = QStringLiteral("kein Benutzerverzeichnis: HOME ist nicht gesetzt und die "
                                       "Benutzerdatenbank nennt kein Heimatverzeichnis; es wird "
                                       "nichts gelesen und nichts angelegt");
        return choice;
    }
    const QString samples = InstalledSampleDirectory(programDirectory);
    if (!QFileInfo::exists(choice.path))
        choice.reason +=
            QStringLiteral("; existiert noch nicht, der erste Start der Fenster legt es an und "
                           "f\u00fcllt es mit den Beispieldateien aus ") +
            samples;
    else if (!HoldsAnyDataFile(choice.path))
        choice.reason += QStringLiteral("; noch leer, der n\u00e4chste Start der Fenster "
                                        "f\u00fcllt es mit den Beispieldateien aus ") +
                         samples;
    return choice;
}

QString NotADirectory(const QString& path, const QString& source) {
    const QFileInfo info(path);
    if (info.isDir())
        return QString();
    return QStringLiteral("Das Datenverzeichnis \u201e") + path + QStringLiteral("\u201c (") +
           source + QStringLiteral(") ") +
           (info.exists() || info.isSymLink() ? QStringLiteral("ist kein Verzeichnis.")
                                              : QStringLiteral("existiert nicht."));
}

} // namespace

QString InstalledSampleDirectory(const QString& programDirectory) {
    return QDir::cleanPath(programDirectory + QStringLiteral("/../share/kalender/sample"));
}

QString PerUserDataDirectory(const QProcessEnvironment& environment) {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG rules ask.
    const QString xdgDataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (xdgDataHome.startsWith(u'/'))
        return QDir::cleanPath(xdgDataHome + QStringLiteral("/kalender"));
    const QString home = HomeDirectory(environment);
    if (home.isEmpty())
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/share/kalender"));
}

QString HomeDirectory(const QProcessEnvironment& environment) {
    const QString home = environment.value(QStringLiteral("HOME"));
    if (QDir::isAbsolutePath(home))
        return home;
#ifdef Q_OS_UNIX
    // Not QDir::homePath(): without HOME it gives the root directory.
    if (const passwd* entry = ::getpwuid(::geteuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
        return QFile::decodeName(entry->pw_dir);
    return QString();
#else
    return QDir::homePath();
#endif
}

int CopyMissingSampleFiles(const QString& sampleDirectory, const QString& targetDirectory) {
    const QDir from(sampleDirectory);
    const QDir to(targetDirectory);
    int copied = 0;
    for (const QString& name : DataFileNames()) {
        const QString source = from.filePath(name);
        const QString target = to.filePath(name);
        if (!QFileInfo(source).isFile() || QFileInfo::exists(target))
            continue;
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

QString NamedDataDirectoryProblem(const std::optional<QString>& commandLineDirectory,
                                  const QProcessEnvironment& environment) {
    if (commandLineDirectory)
        return NotADirectory(*commandLineDirectory, QStringLiteral("angegeben mit --data-dir"));
    const QString fromEnvironment = environment.value(QStringLiteral("KALENDER_DATA_DIR"));
    if (!fromEnvironment.isEmpty())
        return NotADirectory(fromEnvironment,
                             QStringLiteral("aus der Umgebungsvariablen KALENDER_DATA_DIR"));
    return QString();
}

SeedResult SeedDataDirectory(const DataDirectoryChoice& choice, const QString& programDirectory) {
    SeedResult result;
    if (!choice.perUser || choice.path.isEmpty())
        return result;
    if (!QFileInfo::exists(choice.path)) {
        if (!QDir().mkpath(choice.path))
            return result;
        result.created = true;
    } else if (!QFileInfo(choice.path).isDir() || HoldsAnyDataFile(choice.path)) {
        return result;
    }
    result.copied = CopyMissingSampleFiles(InstalledSampleDirectory(programDirectory), choice.path);
    return result;
}

DataDirectoryChoice ChooseDataDirectory(const std::optional<QString>& commandLineDirectory,
                                        const QString& programDirectory,
                                        const QProcessEnvironment& environment) {
    if (commandLineDirectory)
        return {*commandLineDirectory, QStringLiteral("angegeben mit --data-dir"), false};
    const QString fromEnvironment = environment.value(QStringLiteral("KALENDER_DATA_DIR"));
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment, QStringLiteral("aus der Umgebungsvariablen KALENDER_DATA_DIR"),
                false};
    // The program file path rule trims the program's own directory; a named one is taken as
    // written.
    if (const QString own = programDirectory.trimmed(); HoldsOwnData(own))
        return {own, QStringLiteral("Programmverzeichnis mit eigenen Daten"), false};
    return PerUserChoice(programDirectory, environment);
}

QString DataDirectoryOrderText() {
    return QStringLiteral(
        "Datenverzeichnis, die erste zutreffende Regel gilt:\n"
        "  1. --data-dir DIR\n"
        "  2. die Umgebungsvariable KALENDER_DATA_DIR\n"
        "  3. das Programmverzeichnis, wenn es SETTING.TXT oder eine Basis-Datei enthält\n"
        "  4. $XDG_DATA_HOME/kalender, sonst ~/.local/share/kalender; beim ersten Start\n"
        "     der Fenster angelegt und mit den Beispieldateien gefüllt (--list, --month,\n"
        "     --check und --where schreiben nichts)\n");
}

} // namespace kalender
