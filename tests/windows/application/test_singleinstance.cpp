// The local socket of one program per user: a later start hands its request over, a socket left
// behind by a killed program is replaced, and a program's end frees the place.

#include "windows/application/singleinstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <csignal>
#include <cstring>
#include <future>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kalender;

namespace {

// A claim from another thread, as a second start would make it, while this thread runs the
// event loop that lets the first program answer.
InstanceClaim ClaimFromAnotherStart(const QString& path, InstanceRequest request) {
    InstanceServer server; // unused unless nobody answers
    auto claim = std::async(std::launch::async, [&] {
        InstanceServer own;
        return ClaimInstance(path, request, own);
    });
    while (claim.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return claim.get();
}

// A socket file that nobody listens at, as a killed program leaves it.
void LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
}

// The user a root test runs a stranger's process as.
constexpr uid_t Stranger = 65534;

// Runs the function in a child process under the stranger's id; its status is the function's
// result. Only the C library's calls are made there.
pid_t AsStranger(int (*function)(const char* path), const QByteArray& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(Stranger) != 0 || ::setuid(Stranger) != 0)
            ::_exit(100);
        ::_exit(function(path.constData()));
    }
    return child;
}

// The exit status of a child, waited for while the event loop runs; -1 when it did not end.
int WaitForChild(pid_t child) {
    int status = 0;
    QElapsedTimer time;
    time.start();
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (time.elapsed() > 20000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ConnectTo(const char* path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A stranger's client: asks for the windows; status 0 when it got the program's answer, 1 when
// the connection was closed on it (the program may close it before the request is written).
int StrangersRequest(const char* path) {
    const int fd = ConnectTo(path);
    if (fd < 0)
        return 2;
    if (::send(fd, "show\n", 5, MSG_NOSIGNAL) != 5)
        return 1;
    char answer[8] = {};
    const ssize_t got = ::recv(fd, answer, sizeof answer - 1, 0);
    return got == 3 && std::strcmp(answer, "ok\n") == 0 ? 0 : 1;
}

// A stranger's server: answers every request as the program would, until killed.
int StrangersServer(const char* path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path, 0666) != 0 || ::listen(fd, 8) != 0)
        return 2;
    for (;;) {
        const int client = ::accept(fd, nullptr, nullptr);
        char line[64];
        (void)::recv(client, line, sizeof line, 0);
        (void)::send(client, "ok\n", 3, MSG_NOSIGNAL);
        ::close(client);
    }
}

// A client that sends one byte every 0.45 s, never a whole line, until the program cuts it off
// or 64 bytes have gone.
struct SlowClient {
    std::atomic<int> sent{0};
    std::atomic<bool> cutOff{false};
    std::atomic<bool> done{false};

    void run(const QByteArray& path) {
        const int fd = ConnectTo(path.constData());
        for (int i = 0; fd >= 0 && i < 64; ++i) {
            if (::send(fd, "x", 1, MSG_NOSIGNAL) != 1) {
                cutOff = true;
                break;
            }
            ++sent;
            pollfd entry{fd, POLLIN, 0};
            char byte;
            if (::poll(&entry, 1, 450) > 0 && ::recv(fd, &byte, 1, 0) <= 0) {
                cutOff = true;
                break;
            }
        }
        if (fd >= 0)
            ::close(fd);
        done = true;
    }
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init() {
        runtime_ = std::make_unique<QTemporaryDir>();
        path_ = runtime_->filePath(QStringLiteral("kalender.socket"));
    }

    // Where the socket goes: a runtime directory only the user can enter, else a private
    // directory of the program's own under $TMPDIR.
    void theSocketLiesWhereOnlyTheUserCanReachIt_data() {
        QTest::addColumn<QString>("runtime"); // how XDG_RUNTIME_DIR is set
        QTest::addColumn<bool>("inRuntime");
        QTest::newRow("a private runtime directory") << QStringLiteral("private") << true;
        QTest::newRow("a runtime directory open to others") << QStringLiteral("open") << false;
        QTest::newRow("a shared directory (/tmp)") << QStringLiteral("/tmp") << false;
        QTest::newRow("a relative path") << QStringLiteral("relative") << false;
        QTest::newRow("none") << QString() << false;
        QTest::newRow("one too deep for a socket's path") << QStringLiteral("deep") << false;
    }

    void theSocketLiesWhereOnlyTheUserCanReachIt() {
        QFETCH(QString, runtime);
        QFETCH(bool, inRuntime);
        QString directory = runtime;
        if (runtime == QStringLiteral("private") || runtime == QStringLiteral("open")) {
            directory = runtime_->filePath(runtime);
            QVERIFY(QDir().mkdir(directory));
            QVERIFY(::chmod(QFile::encodeName(directory), runtime == "open" ? 0755 : 0700) == 0);
        } else if (runtime == QStringLiteral("deep")) {
            directory = runtime_->filePath(QString(70, u'd'));
            QVERIFY(QDir().mkdir(directory));
            QVERIFY(::chmod(QFile::encodeName(directory), 0700) == 0);
        }
        QProcessEnvironment environment;
        if (!runtime.isEmpty())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), directory);
        environment.insert(QStringLiteral("TMPDIR"), runtime_->path());
        const mode_t umask = ::umask(0); // the private directory is 0700 whatever the umask
        const InstancePlace place = InstanceSocketPlace(environment, runtime_->path());
        ::umask(umask);
        QVERIFY2(place.problem.isEmpty(), qPrintable(place.problem));
        const QString expected =
            inRuntime ? directory
                      : runtime_->filePath(QStringLiteral("kalender-%1").arg(::getuid()));
        QCOMPARE(QFileInfo(place.socketPath).absolutePath(), expected);
        QVERIFY(QFileInfo(place.socketPath)
                    .fileName()
                    .startsWith(QStringLiteral("kalender-%1-").arg(::getuid())));
        QVERIFY(QFile::encodeName(place.socketPath).size() < 108);
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(expected), &status) == 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
        QCOMPARE(status.st_uid, ::getuid());
        // The socket there is made 0600, whatever the umask.
        InstanceServer server;
        ::umask(0);
        const InstanceClaim claim =
            ClaimInstance(place.socketPath, InstanceRequest::ShowWindows, server);
        ::umask(umask);
        QCOMPARE(claim, InstanceClaim::Listening);
        QVERIFY(::stat(QFile::encodeName(place.socketPath), &status) == 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
    }

    // The private directory's place holds something that is not the user's own directory: no
    // socket there, and a message says why.
    void aPlantedDirectoryIsNotUsed_data() {
        QTest::addColumn<QString>("planted");
        QTest::newRow("a link to a directory") << QStringLiteral("link");
        QTest::newRow("a file") << QStringLiteral("file");
        QTest::newRow("another user's directory") << QStringLiteral("stranger");
    }

    void aPlantedDirectoryIsNotUsed() {
        QFETCH(QString, planted);
        const QString place = runtime_->filePath(QStringLiteral("kalender-%1").arg(::getuid()));
        if (planted == QStringLiteral("link")) {
            QVERIFY(QFile::link(runtime_->path(), place));
        } else if (planted == QStringLiteral("file")) {
            QFile file(place);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            if (::getuid() != 0)
                QSKIP("only root can give a directory to another user");
            QVERIFY(QDir().mkdir(place));
            QVERIFY(::chown(QFile::encodeName(place), Stranger, Stranger) == 0);
            QVERIFY(::chmod(QFile::encodeName(place), 0700) == 0);
        }
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/tmp"));
        environment.insert(QStringLiteral("TMPDIR"), runtime_->path());
        const InstancePlace found = InstanceSocketPlace(environment, runtime_->path());
        QCOMPARE(found.socketPath, QString());
        QVERIFY2(
            found.problem.contains(place + QStringLiteral(" ist kein Verzeichnis des Benutzers")),
            qPrintable(found.problem));
    }

    // One program per data directory: another directory is another socket, the same directory
    // under another name the same one.
    void eachDataDirectoryHasASocketOfItsOwn() {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
        const QString first = runtime_->filePath(QStringLiteral("eins"));
        const QString second = runtime_->filePath(QStringLiteral("zwei"));
        QVERIFY(QDir().mkdir(first));
        QVERIFY(QDir().mkdir(second));
        QVERIFY(QFile::link(first, runtime_->filePath(QStringLiteral("link"))));
        const QString socket = InstanceSocketPlace(environment, first).socketPath;
        QVERIFY(!socket.isEmpty());
        QVERIFY(socket != InstanceSocketPlace(environment, second).socketPath);
        QCOMPARE(
            InstanceSocketPlace(environment, runtime_->filePath(QStringLiteral("link"))).socketPath,
            socket);
        QCOMPARE(InstanceSocketPlace(environment, first + QStringLiteral("/.")).socketPath, socket);
    }

    void aSecondStartHandsItsRequestToTheFirst_data() {
        QTest::addColumn<InstanceRequest>("request");
        QTest::newRow("a plain start") << InstanceRequest::ShowWindows;
        QTest::newRow("a click on the notification") << InstanceRequest::ShowReminderWindow;
    }

    void aSecondStartHandsItsRequestToTheFirst() {
        QFETCH(InstanceRequest, request);
        InstanceServer first;
        QList<InstanceRequest> heard;
        connect(&first, &InstanceServer::requested, this, [&](InstanceRequest r) { heard << r; });
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, first),
                 InstanceClaim::Listening);
        QCOMPARE(ClaimFromAnotherStart(path_, request), InstanceClaim::HandedOver);
        QCOMPARE(heard, QList<InstanceRequest>{request});
        QCOMPARE(ClaimFromAnotherStart(path_, InstanceRequest::ShowWindows),
                 InstanceClaim::HandedOver);
        QCOMPARE(heard.size(), 2);
    }

    void whatIsLeftAtThePathIsReplaced_data() {
        QTest::addColumn<bool>("socket"); // else a regular file
        QTest::newRow("the socket of a killed program") << true;
        QTest::newRow("a file") << false;
    }

    void whatIsLeftAtThePathIsReplaced() {
        QFETCH(bool, socket);
        if (socket) {
            LeaveStaleSocket(path_);
        } else {
            QFile file(path_);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFileInfo::exists(path_));
        InstanceServer first;
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, first),
                 InstanceClaim::Listening);
        QCOMPARE(ClaimFromAnotherStart(path_, InstanceRequest::ShowWindows),
                 InstanceClaim::HandedOver);
    }

    void theEndOfTheProgramFreesThePlace() {
        {
            InstanceServer first;
            QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, first),
                     InstanceClaim::Listening);
        }
        QVERIFY(!QFileInfo::exists(path_));
        InstanceServer next;
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, next),
                 InstanceClaim::Listening);
    }

    void aProgramLeavesTheSocketOfItsSuccessorAlone() {
        auto first = std::make_unique<InstanceServer>();
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, *first),
                 InstanceClaim::Listening);
        // Its socket is removed under it (by hand, say) and a later program takes the place.
        QFile::remove(path_);
        InstanceServer successor;
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, successor),
                 InstanceClaim::Listening);
        first.reset();
        QVERIFY(QFileInfo::exists(path_));
        QCOMPARE(ClaimFromAnotherStart(path_, InstanceRequest::ShowWindows),
                 InstanceClaim::HandedOver);
    }

    // A client that sends its bytes slowly is read as they come: the event loop goes on (a
    // window's clock keeps ticking), a start made meanwhile is answered, and the client is cut
    // off at its one deadline.
    void aSlowClientFreezesNothing() {
        InstanceServer first;
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, first),
                 InstanceClaim::Listening);
        QWidget window;
        QTimer clock;
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        connect(&clock, &QTimer::timeout, &window,
                [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        SlowClient slow;
        std::thread client([&] { slow.run(QFile::encodeName(path_)); });
        QTRY_VERIFY(slow.sent >= 1);
        sinceTick.start();
        clock.start(50);
        QCOMPARE(ClaimFromAnotherStart(path_, InstanceRequest::ShowWindows),
                 InstanceClaim::HandedOver);
        QTRY_VERIFY_WITH_TIMEOUT(slow.done, 30000);
        client.join();
        clock.stop();
        QVERIFY2(slow.cutOff, "the slow client was never cut off");
        QVERIFY2(slow.sent <= 5, qPrintable(QString::number(slow.sent)));
        // Ticks every 50 ms; a read that waits for the client would hold them for seconds.
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    }

    // Someone listens but never answers (a program that hangs): the later start says so after
    // its one deadline, and neither takes the socket nor counts as handed over.
    void aProgramThatDoesNotAnswerIsNamed() {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path_);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        QVERIFY(::listen(fd, 8) == 0); // never accepted
        InstanceServer server;
        QElapsedTimer time;
        time.start();
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, server),
                 InstanceClaim::NoAnswer);
        QVERIFY(time.elapsed() < 3 * InstanceAnswerTimeoutMs);
        ::close(fd);
    }

    // Another user's server at the path is no program of the user's: this start takes the
    // place instead of ending as if handed over.
    void aStrangersServerIsNotTheProgram() {
        if (::getuid() != 0)
            QSKIP("only root can run a process as another user");
        // The stranger may make its socket in the directory.
        QVERIFY(::chmod(QFile::encodeName(runtime_->path()), 0777) == 0);
        const pid_t stranger = AsStranger(&StrangersServer, QFile::encodeName(path_));
        QTRY_VERIFY(QFileInfo(path_).exists());
        InstanceServer server;
        QList<InstanceRequest> heard;
        connect(&server, &InstanceServer::requested, this, [&](InstanceRequest r) { heard << r; });
        const InstanceClaim claim = ClaimInstance(path_, InstanceRequest::ShowWindows, server);
        ::kill(stranger, SIGKILL);
        ::waitpid(stranger, nullptr, 0);
        QCOMPARE(claim, InstanceClaim::Listening);
        QCOMPARE(ClaimFromAnotherStart(path_, InstanceRequest::ShowWindows),
                 InstanceClaim::HandedOver);
        QCOMPARE(heard.size(), 1);
    }

    // Another user who reaches the socket (through a mode widened by hand) is not served.
    void aStrangersRequestIsRefused() {
        if (::getuid() != 0)
            QSKIP("only root can run a process as another user");
        InstanceServer first;
        QList<InstanceRequest> heard;
        connect(&first, &InstanceServer::requested, this, [&](InstanceRequest r) { heard << r; });
        QCOMPARE(ClaimInstance(path_, InstanceRequest::ShowWindows, first),
                 InstanceClaim::Listening);
        QVERIFY(::chmod(QFile::encodeName(runtime_->path()), 0711) == 0);
        QVERIFY(::chmod(QFile::encodeName(path_), 0666) == 0);
        QCOMPARE(WaitForChild(AsStranger(&StrangersRequest, QFile::encodeName(path_))), 1);
        QCOMPARE(heard, QList<InstanceRequest>{});
        // The user's own start is still served.
        QCOMPARE(ClaimFromAnotherStart(path_, InstanceRequest::ShowWindows),
                 InstanceClaim::HandedOver);
        QCOMPARE(heard.size(), 1);
    }

    void aPathTooLongForASocketRunsAlone() {
        const QString path = runtime_->filePath(QString(120, u'k'));
        InstanceServer server;
        QCOMPARE(ClaimInstance(path, InstanceRequest::ShowWindows, server), InstanceClaim::Alone);
    }

private:
    std::unique_ptr<QTemporaryDir> runtime_;
    QString path_;
};

QTEST_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
