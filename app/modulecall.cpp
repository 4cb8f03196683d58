/*
 * Compares the version before it uses the arguments of a call, because program and module are
 * separate binaries that may not match. The arguments are then parsed afresh, so no CommandLine
 * object has to cross the boundary.
 */
#include "app/modulecall.h"

#include <QString>

#include <cstdio>

namespace kalender {

std::optional<CommandLine> CommandLineOfCall(const KalenderModuleCall& call, const char* module) {
    if (call.version != KALENDER_MODULE_VERSION) {
        const QByteArray message =
            QStringLiteral(
                "kalender: das Modul %1 passt nicht zum Programm (Version %2 statt %3)\n")
                .arg(QString::fromUtf8(module))
                .arg(call.version)
                .arg(KALENDER_MODULE_VERSION)
                .toUtf8();
        std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
        return std::nullopt;
    }
    return ParseCommandLine(ArgumentsOf(call.argc, call.argv));
}

} // namespace kalender
