#include "app/standardoutput.h"

#include "model/plaintext.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kalender {

namespace {

QString GermanReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("kein Platz mehr auf dem Ger\u00e4t");
    case EBADF:
        // Also the reason given for a stream the caller closed: /dev/null is open there for
        // reading only, so a write to it fails with EBADF.
        return QStringLiteral("die Standardausgabe ist geschlossen oder nicht zum Schreiben "
                              "ge\u00f6ffnet");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    case EPIPE:
        return QStringLiteral("der Empf\u00e4nger hat die Leitung geschlossen");
    case EFBIG:
        return QStringLiteral("die Datei wird zu gro\u00df");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("das Kontingent ist ersch\u00f6pft");
#endif
    default:
        return QStringLiteral("Fehler %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace

void ProtectStandardStreams() {
#ifdef Q_OS_UNIX
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is taken, and the lower ones are open by now.
        const int opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // With only 1 closed, open() returns 1 itself and there is nothing to move.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
#endif
}

void IgnoreWriteSignals() {
#ifdef Q_OS_UNIX
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void StandardOutput::writeText(QStringView text) {
    writeBytes(WithoutControlCharacters(text).toUtf8());
}

void StandardOutput::writeBytes(QByteArrayView bytes) {
    if (error_ != 0 || bytes.isEmpty())
        return;
    // fwrite need not set errno: zeroed here, it cannot hand fail() a stale value, and fail()
    // records EIO for 0.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
        static_cast<std::size_t>(bytes.size()))
        fail();
}

void StandardOutput::fail() {
    if (error_ == 0)
        error_ = errno != 0 ? errno : EIO;
}

int StandardOutput::finish(int status) {
    if (error_ == 0) {
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            fail();
    }
    if (error_ == 0)
        return status;
    const QByteArray message =
        (QStringLiteral("kalender: Die Standardausgabe kann nicht geschrieben werden: ") +
         GermanReason(error_) + u'\n')
            .toUtf8();
    std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
    return 1;
}

} // namespace kalender
