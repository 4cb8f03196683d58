#include "app/moduleloader.h"

#include "app/commandline.h"
#include "app/modules.h"
#include "check/displaycheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

// Set by the build: the libraries' file names, and where an installation keeps them relative to
// the program's directory.
#if !defined(KALENDER_WINDOWS_FILE_NAME) || !defined(KALENDER_NOTIFY_FILE_NAME) ||                 \
    !defined(KALENDER_ICS_FILE_NAME) || !defined(KALENDER_ASTRONOMY_FILE_NAME)
#error "KALENDER_WINDOWS_FILE_NAME, KALENDER_NOTIFY_FILE_NAME, KALENDER_ICS_FILE_NAME and \
KALENDER_ASTRONOMY_FILE_NAME must name the libraries"
#endif
#ifndef KALENDER_WINDOWS_INSTALLED_DIR
#define KALENDER_WINDOWS_INSTALLED_DIR "../lib/kalender"
#endif

namespace kalender {

namespace {

void PrintError(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// The program's directory, before any application object exists.
QString ProgramDirectory(char** argv) {
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
#if defined(Q_OS_WIN)
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    if (length > 0)
        return QFileInfo(QString::fromWCharArray(path, static_cast<int>(length))).absolutePath();
#elif defined(Q_OS_LINUX)
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!executable.isEmpty())
        return QFileInfo(executable).absolutePath();
#endif
    return QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
}

// Beside the program (the build tree, a portable copy), then the installation's place.
QStringList LibraryCandidates(const QString& programDirectory, const QString& name) {
    return {programDirectory + u'/' + name,
            QDir::cleanPath(programDirectory +
                            QStringLiteral("/" KALENDER_WINDOWS_INSTALLED_DIR "/") + name)};
}

// Loads a part of the program and resolves its entry; null, with a German message printed, when
// it cannot. The library stays loaded until the process ends: its objects live as long as the
// program.
QFunctionPointer LoadPart(const QString& name, const char* entry, const QString& what,
                          char** argv) {
    const QStringList candidates = LibraryCandidates(ProgramDirectory(argv), name);
    QLibrary library;
    QString failure;
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate))
            continue;
        library.setFileName(candidate);
        if (library.load())
            break;
        failure = library.errorString();
    }
    const QFunctionPointer function = library.isLoaded() ? library.resolve(entry) : nullptr;
    if (function != nullptr)
        return function;
    if (failure.isEmpty() && library.isLoaded())
        failure = library.errorString();
    PrintError(QStringLiteral("kalender: %1 lassen sich nicht laden: ").arg(what) +
               (failure.isEmpty() ? QStringLiteral("%1 fehlt (gesucht: %2)")
                                        .arg(name, candidates.join(QStringLiteral(", ")))
                                  : failure) +
               u'\n');
    return nullptr;
}

struct ModuleFile {
    const char* fileName;
    const char* entry;
    const char* what; // for the message when it cannot be loaded
};

ModuleFile FileOf(Module module) {
    switch (module) {
    case Module::Windows:
    case Module::Pdf:
        return {KALENDER_WINDOWS_FILE_NAME, KALENDER_WINDOWS_ENTRY, "die Fenster"};
    case Module::Notifier:
        return {KALENDER_NOTIFY_FILE_NAME, KALENDER_NOTIFIER_ENTRY, "die Benachrichtigungen"};
    case Module::Ics:
        return {KALENDER_ICS_FILE_NAME, KALENDER_ICS_ENTRY, "die iCalendar-Funktionen"};
    case Module::Astronomy:
        return {KALENDER_ASTRONOMY_FILE_NAME, KALENDER_ASTRONOMY_ENTRY, "die astronomischen Daten"};
    }
    return {};
}

} // namespace

int RunModule(Module module, int argc, char** argv,
              std::optional<std::uint8_t> displayModeOverride) {
    if (module == Module::Windows && !DisplayAvailable()) {
        PrintError(NoDisplayMessage());
        return 1;
    }
    const ModuleFile file = FileOf(module);
    const auto entry = reinterpret_cast<KalenderModuleEntry>(
        LoadPart(QString::fromUtf8(file.fileName), file.entry, QString::fromUtf8(file.what), argv));
    if (entry == nullptr)
        return 1;
    const KalenderModuleCall call{KALENDER_MODULE_VERSION, argc, argv,
                                  displayModeOverride ? int(*displayModeOverride) : -1};
    return entry(&call);
}

} // namespace kalender
