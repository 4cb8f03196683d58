#include "windows/application/singleinstance.h"

#include "files/privatedirectory.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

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
// The request comes at once after connecting; the running program keeps a client no longer.
constexpr int RequestTimeoutMs = 1000;
constexpr qsizetype MaxRequestBytes = 64;
// Clients read at the same time; more are turned away until one is done.
constexpr std::size_t MaxClients = 16;

#ifdef Q_OS_UNIX

constexpr std::size_t SocketPathBytes = sizeof(sockaddr_un::sun_path);

// The socket is bound under the path with this ending and then renamed into place.
constexpr char MakingSuffix[] = ".new";

bool FitsASocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return !name.isEmpty() &&
           static_cast<std::size_t>(name.size()) + sizeof MakingSuffix - 1 < SocketPathBytes;
}

bool FillAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (!FitsASocket(path))
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

// Whether the other end of a connected socket runs under this user.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

// Waits until the descriptor can be read or the deadline has passed.
bool WaitToRead(int fd, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        const int result = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        if (result >= 0 || errno != EINTR)
            return result > 0;
    }
}

enum class Contact { Answered, NobodyThere, Stranger, NoAnswer };

// Sends the request to whoever listens at the path and waits for the answer, all within one
// deadline.
Contact Send(const QString& path, const char* line) {
    sockaddr_un address;
    if (!FillAddress(path, address))
        return Contact::NobodyThere;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Contact::NobodyThere;
    const QDeadlineTimer deadline(InstanceAnswerTimeoutMs);
    const auto done = [fd](Contact contact) {
        ::close(fd);
        return contact;
    };
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN) // no socket, or one that nobody listens at
            return done(Contact::NobodyThere);
        // The listener's queue is full: it is there, but busy.
        if (deadline.hasExpired())
            return done(Contact::NoAnswer);
        ::poll(nullptr, 0, 20);
    }
    if (!PeerIsThisUser(fd))
        return done(Contact::Stranger);
    const std::size_t length = std::strlen(line);
    if (::send(fd, line, length, MSG_NOSIGNAL) != static_cast<ssize_t>(length))
        return done(Contact::NoAnswer);
    char answer[sizeof AnswerLine] = {};
    std::size_t got = 0;
    while (got < sizeof answer - 1 && WaitToRead(fd, deadline)) {
        const ssize_t n = ::recv(fd, answer + got, sizeof answer - 1 - got, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return done(std::strcmp(answer, AnswerLine) == 0 ? Contact::Answered : Contact::NoAnswer);
}

#endif

// Names the data directory in a few characters: the same directory always the same name.
QString DirectoryTag(const QString& dataDirectory) {
    const QFileInfo info(dataDirectory);
    const QString path = dataDirectory.isEmpty() ? QString()
                         : info.exists()         ? info.canonicalFilePath()
                                                 : info.absoluteFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
}

} // namespace

InstancePlace InstanceSocketPlace(const QProcessEnvironment& environment,
                                  const QString& dataDirectory) {
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
    const QString name =
        QStringLiteral("kalender-%1-%2.socket").arg(user, DirectoryTag(dataDirectory));
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && IsPrivateDirectory(runtime)) {
        const QString path = QDir(runtime).filePath(name);
        if (FitsASocket(path))
            return {path, {}};
    }
    // A directory of the program's own under the temporary one, or /tmp where that is too long.
    QString temporary = environment.value(QStringLiteral("TMPDIR"));
    const QString own = QStringLiteral("kalender-") + user;
    if (!QDir::isAbsolutePath(temporary) ||
        !FitsASocket(QDir(temporary).filePath(own + u'/' + name)))
        temporary = QStringLiteral("/tmp");
    const QString directory = QDir(temporary).filePath(own);
    if (const QString reason = MakePrivateDirectory(directory); !reason.isEmpty())
        return {{},
                QStringLiteral("Kein Verzeichnis, das nur dem Benutzer gehört, für den Socket des "
                               "Kalenders: $XDG_RUNTIME_DIR ist keines (Eigentümer der Benutzer, "
                               "Modus 0700), und %1.")
                    .arg(reason)};
    return {QDir(directory).filePath(name), {}};
#else
    Q_UNUSED(environment);
    Q_UNUSED(dataDirectory);
    return {{}, QStringLiteral("Kein Socket für den Kalender auf diesem System.")};
#endif
}

struct InstanceServer::Client {
    int fd = -1;
    QByteArray line;
    QSocketNotifier* notifier = nullptr; // a child of the server
    QTimer* deadline = nullptr;          // a child of the server
};

InstanceServer::InstanceServer() = default;

InstanceServer::~InstanceServer() {
#ifdef Q_OS_UNIX
    // The notifiers and timers go with the server's children.
    for (auto& [fd, client] : clients_) {
        client->notifier->setEnabled(false);
        ::close(fd);
    }
    clients_.clear();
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
    // Bound under a name of its own (the lock keeps other starts away meanwhile), made 0600 and
    // only then put in place, so that nobody else can open it in between, whatever the umask.
    sockaddr_un address;
    if (socket_ >= 0 || !FitsASocket(socketPath))
        return false;
    const QByteArray making = QFile::encodeName(socketPath) + MakingSuffix;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, making.constData(), static_cast<std::size_t>(making.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const QByteArray target = QFile::encodeName(socketPath);
    (void)::unlink(address.sun_path); // left by a start that was killed here
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    struct stat status {};
    // The caller has found that nobody of the user's answers there: what stands there is left
    // over, and the rename replaces it (a directory stays and the listen fails).
    if (!made || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, 8) != 0 ||
        ::rename(address.sun_path, target.constData()) != 0 ||
        ::stat(target.constData(), &status) != 0) {
        if (made)
            (void)::unlink(address.sun_path);
        ::close(fd);
        return false;
    }
    inode_ = status.st_ino;
    device_ = status.st_dev;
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
    for (;;) {
        const int fd = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // all taken
        }
        // Another user's program has nothing to ask of this one.
        if (!PeerIsThisUser(fd) || clients_.size() >= MaxClients) {
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(client->notifier, &QSocketNotifier::activated, this, [this, fd] { read(fd); });
        // One deadline for the whole request, however slowly its bytes come.
        client->deadline = new QTimer(this);
        client->deadline->setSingleShot(true);
        connect(client->deadline, &QTimer::timeout, this, [this, fd] { drop(fd); });
        client->deadline->start(RequestTimeoutMs);
        clients_.emplace(fd, std::move(client));
    }
#endif
}

void InstanceServer::read(int fd) {
#ifdef Q_OS_UNIX
    const auto found = clients_.find(fd);
    if (found == clients_.end())
        return;
    QByteArray& line = found->second->line;
    char buffer[MaxRequestBytes];
    while (!line.contains('\n') && line.size() < MaxRequestBytes) {
        const ssize_t n =
            ::recv(fd, buffer, static_cast<std::size_t>(MaxRequestBytes - line.size()), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the rest comes later, or the deadline drops it
        if (n <= 0) {
            drop(fd); // closed or failed before its line was whole
            return;
        }
        line.append(buffer, n);
    }
    const QByteArray request = line;
    const bool known = request == ShowWindowsLine || request == ShowReminderLine;
    if (known)
        emit requested(request == ShowReminderLine ? InstanceRequest::ShowReminderWindow
                                                   : InstanceRequest::ShowWindows);
    // Acting on the request may have run the event loop, which may have dropped the client.
    if (known && clients_.count(fd) != 0)
        (void)::send(fd, AnswerLine, std::strlen(AnswerLine), MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(fd);
#else
    Q_UNUSED(fd);
#endif
}

void InstanceServer::drop(int fd) {
#ifdef Q_OS_UNIX
    const auto found = clients_.find(fd);
    if (found == clients_.end())
        return;
    const std::unique_ptr<Client> client = std::move(found->second);
    clients_.erase(found);
    // Called from their own signals: deleted once those have returned.
    client->notifier->setEnabled(false);
    client->notifier->deleteLater();
    client->deadline->stop();
    client->deadline->deleteLater();
    ::close(fd);
#else
    Q_UNUSED(fd);
#endif
}

InstanceClaim ClaimInstance(const QString& socketPath, InstanceRequest request,
                            InstanceServer& server) {
#ifdef Q_OS_UNIX
    if (!FitsASocket(socketPath))
        return InstanceClaim::Alone;
    QLockFile lock(socketPath + QStringLiteral(".lock"));
    // A start that holds the lock longer than this has hung; go on without it.
    const bool locked = lock.tryLock(InstanceAnswerTimeoutMs * 2);
    const char* line =
        request == InstanceRequest::ShowReminderWindow ? ShowReminderLine : ShowWindowsLine;
    switch (Send(socketPath, line)) {
    case Contact::Answered:
        return InstanceClaim::HandedOver;
    case Contact::NoAnswer: // a program that listens but hangs: leave its socket alone
        return InstanceClaim::NoAnswer;
    case Contact::NobodyThere:
    case Contact::Stranger: // not the user's program, whoever put it there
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
