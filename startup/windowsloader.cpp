/*
 * Starts the graphical part, which sits in a shared library loaded at run time. RunWindows checks
 * for a display, tries the candidate paths in turn, resolves the entry function and hands control
 * to it. A failure before that point prints a German message to standard error and returns 1. No
 * application object need exist yet, so the program's directory can also be found through the
 * platform.
 */
#include "startup/windowsloader.h"

#include "startup/displaycheck.h"
#include "startup/windowsentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

// Set by the build: the library's file name, and where an installation keeps it relative to the
// program's directory.
#ifndef KALENDER_WINDOWS_FILE_NAME
#error "KALENDER_WINDOWS_FILE_NAME must name the windows library"
#endif
#ifndef KALENDER_WINDOWS_INSTALLED_DIR
// With this default a program in /usr/bin finds the library in /usr/lib/kalender.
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
    // Zero means that the call failed; argv[0] then has to serve.
    if (length > 0)
        return QFileInfo(QString::fromWCharArray(path, static_cast<int>(length))).absolutePath();
#elif defined(Q_OS_LINUX)
    // The link names the running executable itself, so the result holds even when the program was
    // started through PATH or a symbolic link.
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!executable.isEmpty())
        return QFileInfo(executable).absolutePath();
#endif
    // Last resort: a relative argv[0] is resolved against the current working directory.
    return QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
}

// Beside the program (the build tree, a portable copy), then the installation's place.
QStringList LibraryCandidates(const QString& programDirectory) {
    const QString name = QStringLiteral(KALENDER_WINDOWS_FILE_NAME);
    return {programDirectory + u'/' + name,
            QDir::cleanPath(programDirectory +
                            QStringLiteral("/" KALENDER_WINDOWS_INSTALLED_DIR "/") + name)};
}

} // namespace

int RunWindows(int argc, char** argv, const CommandLine& commandLine,
               std::optional<std::uint8_t> displayModeOverride) {
    if (!DisplayAvailable()) {
        PrintError(NoDisplayMessage());
        return 1;
    }
    const QStringList candidates = LibraryCandidates(ProgramDirectory(argv));
    // Destroying a QLibrary does not unload what it loaded, so a local object is enough here.
    QLibrary library;
    QString failure;
    for (const QString& candidate : candidates) {
        // Missing candidates leave failure empty, which later selects the message listing the
        // searched paths. One that exists but does not load leaves its error text there, and the
        // next is tried.
        if (!QFileInfo::exists(candidate))
            continue;
        library.setFileName(candidate);
        if (library.load())
            break;
        failure = library.errorString();
    }
    // isLoaded() is asked first because resolve() would itself try to load the library again.
    const auto run =
        library.isLoaded()
            ? reinterpret_cast<KalenderRunWindows>(library.resolve(KALENDER_WINDOWS_ENTRY))
            : nullptr;
    // Null covers two cases: no library was loaded, or the loaded one lacks the entry symbol. The
    // second has left no text from the loop, so it is fetched here.
    if (run == nullptr) {
        if (failure.isEmpty() && library.isLoaded())
            failure = library.errorString();
        PrintError(QStringLiteral("kalender: die Fenster lassen sich nicht laden: ") +
                   (failure.isEmpty() ? QStringLiteral("%1 fehlt (gesucht: %2)")
                                            .arg(QStringLiteral(KALENDER_WINDOWS_FILE_NAME),
                                                 candidates.join(QStringLiteral(", ")))
                                      : failure) +
                   u'\n');
        return 1;
    }
    // The library stays loaded until the process ends: its objects live as long as the program.
    return run(argc, argv, &commandLine, displayModeOverride ? *displayModeOverride : -1);
}

} // namespace kalender
