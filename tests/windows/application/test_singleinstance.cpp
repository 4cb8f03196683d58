// The local socket of one program per user: a later start hands its request over, a socket left
// behind by a killed program is replaced, and a program's end frees the place.

#include "windows/application/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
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

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init() {
        runtime_ = std::make_unique<QTemporaryDir>();
        path_ = runtime_->filePath(QStringLiteral("kalender.socket"));
    }

    void theSocketIsTheUsersInTheRuntimeDirectory() {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
        const QString path = InstanceSocketPath(environment);
        QCOMPARE(QFileInfo(path).absolutePath(), runtime_->path());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("kalender-%1.socket").arg(::getuid()));
        // A relative or missing directory is not taken.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("relative"));
        QVERIFY(QDir::isAbsolutePath(InstanceSocketPath(environment)));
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

    void aPathTooLongForASocketRunsAlone() {
        const QString path = runtime_->filePath(QString(120, u'k'));
        InstanceServer server;
        QCOMPARE(ClaimInstance(path, InstanceRequest::ShowWindows, server), InstanceClaim::Alone);
    }

private:
    std::unique_ptr<QTemporaryDir> runtime_;
    QString path_;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
