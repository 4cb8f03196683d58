#include "windows/application/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// A socket of the C library, not QLocalSocket: Qt Network would map Kerberos, libproxy and more
// at every start of the windows, for one line sent by the second start.

namespace kalender {

namespace {

constexpr char ShowWindowsLine[] = "show\n";
constexpr char ShowReminderLine[] = "reminders\n";
constexpr char AnswerLine[] = "ok\n";
// Long enough for a running program that is busy reading its files or starting up.
constexpr int AnswerTimeoutMs = 5000;
// The request comes at once after connecting; the running program waits no longer for it.
constexpr int RequestTimeoutMs = 500;
constexpr qsizetype MaxRequestBytes = 64;

#ifdef Q_OS_UNIX

bool FillAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

// Waits until the descriptor can be read (or written) or the time is up.
bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int result;
    do
        result = ::poll(&entry, 1, timeoutMs);
    while (result < 0 && errno == EINTR);
    return result > 0;
}

enum class Contact { Answered, NobodyThere, NoAnswer };

// Sends the request to whoever listens at the path and waits for the answer.
Contact Send(const QString& path, const char* line) {
    sockaddr_un address;
    if (!FillAddress(path, address))
        return Contact::NobodyThere;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Contact::NobodyThere;
    Contact contact = Contact::NoAnswer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        contact = Contact::NobodyThere; // no socket, or one that nobody listens at
    } else if (::send(fd, line, std::strlen(line), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(std::strlen(line))) {
        char answer[sizeof AnswerLine] = {};
        std::size_t got = 0;
        while (got < sizeof answer - 1 && WaitFor(fd, POLLIN, AnswerTimeoutMs)) {
            const ssize_t n = ::recv(fd, answer + got, sizeof answer - 1 - got, 0);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (std::strcmp(answer, AnswerLine) == 0)
            contact = Contact::Answered;
    }
    ::close(fd);
    return contact;
}

#endif

} // namespace

QString InstanceSocketPath(const QProcessEnvironment& environment) {
    QString directory = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (directory.isEmpty() || !QDir::isAbsolutePath(directory) || !QFileInfo(directory).isDir())
        directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = environment.value(QStringLiteral("USERNAME"));
#endif
    return QDir(directory).filePath(QStringLiteral("kalender-%1.socket").arg(user));
}

InstanceServer::InstanceServer() = default;

InstanceServer::~InstanceServer() {
#ifdef Q_OS_UNIX
    if (socket_ >= 0) {
        notifier_.reset();
        ::close(socket_);
        // Only the socket this program made: a later program may have replaced it.
        struct stat now {};
        if (::stat(QFile::encodeName(path_).constData(), &now) == 0 && now.st_ino == inode_ &&
            now.st_dev == device_)
            QFile::remove(path_);
    }
#endif
}

bool InstanceServer::listen(const QString& socketPath) {
#ifdef Q_OS_UNIX
    sockaddr_un address;
    if (socket_ >= 0 || !FillAddress(socketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The caller has found that nobody answers there: what stands at the path is left over.
    const QFileInfo left(socketPath);
    if (left.exists() && !left.isDir())
        QFile::remove(socketPath);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    struct stat made {};
    if (::stat(address.sun_path, &made) == 0) {
        inode_ = made.st_ino;
        device_ = made.st_dev;
    }
    socket_ = fd;
    path_ = socketPath;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceServer::accept);
    return true;
#else
    Q_UNUSED(socketPath);
    return false;
#endif
}

void InstanceServer::accept() {
#ifdef Q_OS_UNIX
    const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    // A request is one short line, sent at once after connecting.
    QByteArray line;
    char buffer[MaxRequestBytes];
    while (!line.contains('\n') && line.size() < MaxRequestBytes &&
           WaitFor(client, POLLIN, RequestTimeoutMs)) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        line.append(buffer, n);
    }
    const bool known = line == ShowWindowsLine || line == ShowReminderLine;
    if (known)
        emit requested(line == ShowReminderLine ? InstanceRequest::ShowReminderWindow
                                                : InstanceRequest::ShowWindows);
    if (known)
        (void)::send(client, AnswerLine, std::strlen(AnswerLine), MSG_NOSIGNAL);
    ::close(client);
#endif
}

InstanceClaim ClaimInstance(const QString& socketPath, InstanceRequest request,
                            InstanceServer& server) {
#ifdef Q_OS_UNIX
    QLockFile lock(socketPath + QStringLiteral(".lock"));
    // A start that holds the lock longer than this has hung; go on without it.
    const bool locked = lock.tryLock(AnswerTimeoutMs * 2);
    const char* line =
        request == InstanceRequest::ShowReminderWindow ? ShowReminderLine : ShowWindowsLine;
    switch (Send(socketPath, line)) {
    case Contact::Answered:
        return InstanceClaim::HandedOver;
    case Contact::NoAnswer: // a program that listens but hangs: leave its socket alone
        return InstanceClaim::Alone;
    case Contact::NobodyThere:
        break;
    }
    if (!locked)
        return InstanceClaim::Alone;
    return server.listen(socketPath) ? InstanceClaim::Listening : InstanceClaim::Alone;
#else
    Q_UNUSED(socketPath);
    Q_UNUSED(request);
    Q_UNUSED(server);
    return InstanceClaim::Alone;
#endif
}

} // namespace kalender
