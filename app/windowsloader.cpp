/*
 * Runs the modes whose code lives in a shared library: LoadPart() finds the file, loads it and
 * resolves one entry by name, and the Run function casts that pointer and calls it. The entry's
 * result is the exit status; a null pointer, already reported by LoadPart(), becomes 1. The
 * command line crosses as a pointer to a C++ object, so both sides must agree on the layout of
 * CommandLine.
 */
#include "app/windowsloader.h"

#include "app/astronomyentry.h"
#include "app/icsentry.h"
#include "app/notifyentry.h"
#include "app/pdfentry.h"
#include "app/windowsentry.h"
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
    // applicationDirPath() needs the application object, which must not exist yet when the windows
    // are opened; the ways below do without it.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
#if defined(Q_OS_WIN)
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    if (length > 0)
        return QFileInfo(QString::fromWCharArray(path, static_cast<int>(length))).absolutePath();
#elif defined(Q_OS_LINUX)
    // The kernel's link names the running executable even when the shell found it through PATH and
    // argv[0] is a bare name.
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!executable.isEmpty())
        return QFileInfo(executable).absolutePath();
#endif
    // A relative argv[0] is resolved against the current directory, so this holds only while that
    // is still the one the program was started in.
    return QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
}

// Beside the program (the build tree, a portable copy), then the installation's place.
QStringList LibraryCandidates(const QString& programDirectory, const QString& name) {
    // With the default directory, a program in /usr/bin looks in /usr/bin, then in
    // /usr/lib/kalender: cleanPath() folds the ".." away.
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
        // A missing candidate leaves `failure` empty, so that the message can tell a library found
        // nowhere from one that is there but does not load. After a copy that does not load, the
        // next place is still tried.
        if (!QFileInfo::exists(candidate))
            continue;
        library.setFileName(candidate);
        if (library.load())
            break;
        failure = library.errorString();
    }
    // The pointer outlives the local QLibrary, whose destructor does not unload the library.
    const QFunctionPointer function = library.isLoaded() ? library.resolve(entry) : nullptr;
    if (function != nullptr)
        return function;
    if (failure.isEmpty() && library.isLoaded())
        failure = library.errorString();
    // `what` has to be a German plural with its article, to fit "lassen sich".
    PrintError(QStringLiteral("kalender: %1 lassen sich nicht laden: ").arg(what) +
               (failure.isEmpty() ? QStringLiteral("%1 fehlt (gesucht: %2)")
                                        .arg(name, candidates.join(QStringLiteral(", ")))
                                  : failure) +
               u'\n');
    return nullptr;
}

} // namespace

int RunWindows(int argc, char** argv, const CommandLine& commandLine,
               std::optional<std::uint8_t> displayModeOverride) {
    if (!DisplayAvailable()) {
        PrintError(NoDisplayMessage());
        return 1;
    }
    // The cast is unchecked: the entry's name and the pointer type must belong to the same
    // function.
    const auto run = reinterpret_cast<KalenderRunWindows>(
        LoadPart(QStringLiteral(KALENDER_WINDOWS_FILE_NAME), KALENDER_WINDOWS_ENTRY,
                 QStringLiteral("die Fenster"), argv));
    if (run == nullptr)
        return 1;
    // Asks whether an override is present, not what it is: 0 is passed on as 0, and only a missing
    // one becomes -1.
    return run(argc, argv, &commandLine, displayModeOverride ? *displayModeOverride : -1);
}

int RunNotify(int argc, char** argv, const CommandLine& commandLine) {
    const auto run = reinterpret_cast<KalenderRunNotify>(
        LoadPart(QStringLiteral(KALENDER_NOTIFY_FILE_NAME), KALENDER_NOTIFY_ENTRY,
                 QStringLiteral("die Benachrichtigungen"), argv));
    if (run == nullptr)
        return 1;
    return run(argc, argv, &commandLine);
}

// Loads the same file as RunWindows() but resolves another entry, without asking
// DisplayAvailable() first; a failed load therefore also speaks of "die Fenster".
int RunPdfOutput(int argc, char** argv, const CommandLine& commandLine) {
    const auto write = reinterpret_cast<KalenderWritePdf>(
        LoadPart(QStringLiteral(KALENDER_WINDOWS_FILE_NAME), KALENDER_PDF_ENTRY,
                 QStringLiteral("die Fenster"), argv));
    return write != nullptr ? write(argc, argv, &commandLine) : 1;
}

// argv serves only to find the library; the entry gets the command line alone.
int RunIcsOutput(char** argv, const CommandLine& commandLine) {
    const auto write = reinterpret_cast<KalenderWriteIcs>(
        LoadPart(QStringLiteral(KALENDER_ICS_FILE_NAME), KALENDER_ICS_ENTRY,
                 QStringLiteral("die iCalendar-Funktionen"), argv));
    return write != nullptr ? write(&commandLine) : 1;
}

int RunAstronomyText(char** argv, const CommandLine& commandLine) {
    const auto print = reinterpret_cast<KalenderPrintAstronomy>(
        LoadPart(QStringLiteral(KALENDER_ASTRONOMY_FILE_NAME), KALENDER_ASTRONOMY_ENTRY,
                 QStringLiteral("die astronomischen Daten"), argv));
    return print != nullptr ? print(&commandLine) : 1;
}

} // namespace kalender
