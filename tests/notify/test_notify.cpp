// kalender --notify against a notification service of the test's own, on a private session bus
// that the test starts: the Notify call, activation, closing, the timeout and the failures.

#include "fakenotifications.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

namespace {

const QString Summary = QStringLiteral("Gemeldete Termine für Sonntag, den 20.12.2026");

// One run of the program, killed when the test leaves it running.
class KalenderRun {
public:
    KalenderRun(const QProcessEnvironment& environment, const QStringList& arguments) {
        process_.setProcessEnvironment(environment);
        QObject::connect(&process_, &QProcess::readyReadStandardError,
                         [this] { stderr_ += QString::fromUtf8(process_.readAllStandardError()); });
        process_.start(QStringLiteral(KALENDER_PROGRAM), arguments);
    }
    ~KalenderRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    bool endedWith(int status) const {
        return process_.state() == QProcess::NotRunning &&
               process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == status;
    }
    int exitCode() const { return process_.exitCode(); }
    bool signal(int number) const { return ::kill(pid_t(process_.processId()), number) == 0; }
    const QString& standardError() const { return stderr_; }

private:
    QProcess process_;
    QString stderr_;
};

// Base files in Windows-1252 with CR LF, as the user keeps them.
void WriteFile(const QString& path, const QStringList& lines) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += QByteArray(encoder.encode(line)) + "\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class NotifyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void notifyCarriesTheDueReminders();
    void activationOpensTheReminderWindowWhichOutlivesTheClosedBubble();
    void closingEndsTheProgramWithoutADisplay();
    void timeoutEndsTheProgramAndWithdrawsTheNotification();
    void markupServerGetsEscapedBodyAndTodayOnlyListsToday();
    void moreThanTwelveLinesAreCounted();
    void nothingDueTodayIsNormalUrgency();
    void activationUsesTheRunningProgram();
    void anEndingSignalWithdrawsTheNotification_data();
    void anEndingSignalWithdrawsTheNotification();
    void aBusThatGoesAwayEndsTheWait();
    void aServiceThatDoesNotAnswerIsNamed_data();
    void aServiceThatDoesNotAnswerIsNamed();
    void aServiceThatLeavesEndsTheWait_data();
    void aServiceThatLeavesEndsTheWait();
    void nothingDueSendsNothing();
    void noServiceOnTheBus();
    void noSessionBus();

private:
    QProcessEnvironment environment(const QString& busAddress) const;
    QStringList arguments(const QString& date = QStringLiteral("20.12.2026")) const;
    std::unique_ptr<FakeNotifications> startService(bool readsMarkup = false);
    void writeSampleFiles();

    QTemporaryDir machine_; // the service folders of a machine with a notification daemon
    QProcess busDaemon_;
    QString busAddress_;
    std::unique_ptr<QTemporaryDir> runtime_;
    QDBusConnection bus_{QString()};
    std::unique_ptr<QTemporaryDir> dataDir_;
    std::unique_ptr<QTemporaryDir> home_;
};

// Starts a bus of the tests' own configuration and returns its address. The bus is given
// service folders that hold a notification service that fails, as a machine with a notification
// daemon installed would: a bus that read the system's folders would try to start it.
QString StartPrivateBus(QProcess& daemon, const QTemporaryDir& machine) {
    const QString services = machine.filePath(QStringLiteral("dbus-1/services"));
    QDir().mkpath(services);
    QFile service(services + QStringLiteral("/org.freedesktop.Notifications.service"));
    if (service.open(QIODevice::WriteOnly))
        service.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n");
    service.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), machine.path());
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), machine.path());
    daemon.setProcessEnvironment(environment);
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=" KALENDER_TEST_BUS_CONFIG),
                  QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted())
        return {};
    for (int i = 0; i < 200 && !daemon.canReadLine(); ++i)
        daemon.waitForReadyRead(50);
    return QString::fromUtf8(daemon.readLine()).trimmed();
}

void NotifyTest::initTestCase() {
    QVERIFY(machine_.isValid());
    busAddress_ = StartPrivateBus(busDaemon_, machine_);
    QVERIFY2(!busAddress_.isEmpty(), "dbus-daemon does not start");
    bus_ = QDBusConnection::connectToBus(busAddress_, QStringLiteral("test-service"));
    QVERIFY2(bus_.isConnected(), qPrintable(bus_.lastError().message()));
}

void NotifyTest::cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("test-service"));
    busDaemon_.terminate();
    busDaemon_.waitForFinished();
}

void NotifyTest::init() {
    dataDir_ = std::make_unique<QTemporaryDir>();
    home_ = std::make_unique<QTemporaryDir>();
    runtime_ = std::make_unique<QTemporaryDir>();
    writeSampleFiles();
}

void NotifyTest::cleanup() {
    dataDir_.reset();
    home_.reset();
    runtime_.reset();
}

void NotifyTest::writeSampleFiles() {
    const QDir dir(dataDir_->path());
    // ShowBoth: a window opened by the notification must still be the reminder window alone.
    WriteFile(dir.filePath(QStringLiteral("SETTING.TXT")), {QStringLiteral("ShowBoth"), "1"});
    WriteFile(dir.filePath(QStringLiteral("CALENDAR.TXT")),
              {QStringLiteral("20.12.2026;;09:00;Frühstück"),
               QStringLiteral("20.12.2026;;18:00;Tom & Jerry <live>"),
               QStringLiteral("24.12.xx;18.12.xx;18:00;Bescherung")});
    WriteFile(dir.filePath(QStringLiteral("BIRTHDAY.TXT")),
              {QStringLiteral("22.12.xx;15.12.xx;1960;Hans")});
    WriteFile(dir.filePath(QStringLiteral("XTRADATE.TXT")),
              {QStringLiteral("25.12.xx;19.12.xx;0000;F;Weihnachten"),
               QStringLiteral("20.12.xx;;0000;D;4. Advent")});
}

QProcessEnvironment NotifyTest::environment(const QString& busAddress) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KALENDER_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home_->path());
    // Each case has a runtime directory of its own: the program's socket for a second start.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("KALENDER_NOTIFY_TIMEOUT_MS"));
    return environment;
}

QStringList NotifyTest::arguments(const QString& date) const {
    return {QStringLiteral("--notify"),
            QStringLiteral("--data-dir"),
            dataDir_->path(),
            QStringLiteral("--date"),
            date,
            QStringLiteral("--time"),
            QStringLiteral("10:00")};
}

std::unique_ptr<FakeNotifications> NotifyTest::startService(bool readsMarkup) {
    auto service = std::make_unique<FakeNotifications>(bus_, readsMarkup);
    if (!service->registerService())
        return nullptr;
    return service;
}

void NotifyTest::notifyCarriesTheDueReminders() {
    const auto service = startService();
    QVERIFY(service);
    KalenderRun run(environment(busAddress_), arguments());
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);

    const FakeNotifications::NotifyCall& call = service->notifyCalls().front();
    QCOMPARE(call.appName, QStringLiteral("Kalender"));
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.appIcon, QStringLiteral("kalender"));
    QCOMPARE(call.summary, Summary);
    // A server without body markup gets the lines as they are.
    QCOMPARE(call.body, QStringLiteral("Heute: Termin,18:00. Tom & Jerry <live>\n"
                                       "Do,24.12.2026,18:00. Bescherung\n"
                                       "Di,22.12.2026, Hans 66ter\n"
                                       " 4. Advent\n"
                                       "25.12.2026  Weihnachten"));
    QCOMPARE(call.actions, (QStringList{QStringLiteral("default"), QStringLiteral("Anzeigen")}));
    // The desktop entry names the program; "Tom & Jerry" is due today, so the urgency is 2.
    QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")),
             QVariant(QStringLiteral("kalender")));
    QCOMPARE(call.hints.value(QStringLiteral("urgency")).typeId(), int(QMetaType::UChar));
    QCOMPARE(call.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(2));
    QCOMPARE(call.hints.size(), 2);
    QCOMPARE(call.expireTimeout, -1);
    QVERIFY(run.running());
}

void NotifyTest::activationOpensTheReminderWindowWhichOutlivesTheClosedBubble() {
    const auto service = startService();
    QVERIFY(service);
    KalenderRun run(environment(busAddress_), arguments());
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    const uint id = service->notifyCalls().front().id;

    // Another notification's activation, and another action of ours, open nothing.
    service->emitActionInvoked(id + 1, QStringLiteral("default"));
    service->emitActionInvoked(id, QStringLiteral("snooze"));
    QTest::qWait(500);
    QVERIFY(run.running());
    QVERIFY(!run.standardError().contains(QStringLiteral("first-paint")));

    service->emitActionInvoked(id, QStringLiteral("default"));
    QTRY_VERIFY_WITH_TIMEOUT(run.standardError().contains(QStringLiteral(" CalMsgWindow\n")),
                             10000);
    // Desktops close the bubble on a click: the window stays.
    service->emitNotificationClosed(id, 2);
    QTest::qWait(1000);
    QVERIFY2(run.running(), qPrintable(run.standardError()));
    QVERIFY2(!run.standardError().contains(QStringLiteral(" Calendar\n")),
             "the Calendar window opened beside the reminder window");
    QVERIFY(service->closeCalls().empty());
}

void NotifyTest::closingEndsTheProgramWithoutADisplay() {
    const auto service = startService();
    QVERIFY(service);
    QProcessEnvironment noDisplay = environment(busAddress_);
    // Any window-system connection would fail here: the wait must need none.
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    KalenderRun run(noDisplay, arguments());
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    const uint id = service->notifyCalls().front().id;

    service->emitNotificationClosed(id + 1, 2);
    QTest::qWait(500);
    QVERIFY2(run.running(), "the closing of another notification ended the program");

    service->emitNotificationClosed(id, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 10000);
    QVERIFY2(run.endedWith(0), qPrintable(run.standardError()));
    QCOMPARE(run.standardError(), QString());
}

void NotifyTest::timeoutEndsTheProgramAndWithdrawsTheNotification() {
    const auto service = startService();
    QVERIFY(service);
    QProcessEnvironment shortWait = environment(busAddress_);
    shortWait.insert(QStringLiteral("KALENDER_NOTIFY_TIMEOUT_MS"), QStringLiteral("300"));
    KalenderRun run(shortWait, arguments());
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 10000);
    QVERIFY2(run.endedWith(0), qPrintable(run.standardError()));
    QCOMPARE(service->closeCalls(), std::vector<uint>{service->notifyCalls().front().id});
}

void NotifyTest::markupServerGetsEscapedBodyAndTodayOnlyListsToday() {
    const auto service = startService(/*readsMarkup*/ true);
    QVERIFY(service);
    KalenderRun run(environment(busAddress_), arguments() << QStringLiteral("--today-only"));
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    const FakeNotifications::NotifyCall& call = service->notifyCalls().front();
    QCOMPARE(call.summary, Summary);
    QCOMPARE(call.body, QStringLiteral("Heute: Termin,09:00. Frühstück\n"
                                       "Heute: Termin,18:00. Tom &amp; Jerry &lt;live&gt;\n"
                                       " 4. Advent"));
}

void NotifyTest::moreThanTwelveLinesAreCounted() {
    QStringList appointments;
    for (int hour = 6; hour <= 20; ++hour) // 15 appointments later today
        appointments << QStringLiteral("20.12.2026;;%1:30;Termin %1").arg(hour, 2, 10, QChar(u'0'));
    WriteFile(QDir(dataDir_->path()).filePath(QStringLiteral("CALENDAR.TXT")), appointments);
    const auto service = startService();
    QVERIFY(service);
    KalenderRun run(environment(busAddress_), arguments() << QStringLiteral("--today-only"));
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    const QStringList lines = service->notifyCalls().front().body.split(u'\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.first(), QStringLiteral("Heute: Termin,06:30. Termin 06"));
    QCOMPARE(lines[11], QStringLiteral("Heute: Termin,17:30. Termin 17"));
    // 3 more appointments and "4. Advent".
    QCOMPARE(lines.last(), QStringLiteral("… und 4 weitere"));
}

void NotifyTest::nothingDueTodayIsNormalUrgency() {
    WriteFile(QDir(dataDir_->path()).filePath(QStringLiteral("CALENDAR.TXT")),
              {QStringLiteral("24.12.xx;18.12.xx;18:00;Bescherung")});
    WriteFile(QDir(dataDir_->path()).filePath(QStringLiteral("XTRADATE.TXT")), {});
    const auto service = startService();
    QVERIFY(service);
    KalenderRun run(environment(busAddress_), arguments());
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    const QVariantMap& hints = service->notifyCalls().front().hints;
    QCOMPARE(hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(1));
    QCOMPARE(hints.value(QStringLiteral("desktop-entry")), QVariant(QStringLiteral("kalender")));
}

// A click while the program runs with its windows: the running program shows the reminder
// window, the notifying process opens none, withdraws its notification and ends.
void NotifyTest::activationUsesTheRunningProgram() {
    const auto service = startService();
    QVERIFY(service);
    const QProcessEnvironment shared = environment(busAddress_);
    // The same data directory (one program per data directory), showing the Calendar only.
    WriteFile(QDir(dataDir_->path()).filePath(QStringLiteral("SETTING.TXT")),
              {QStringLiteral("ShowCalendar"), "1"});
    KalenderRun running(shared, {QStringLiteral("--data-dir"), dataDir_->path()});
    QTRY_VERIFY_WITH_TIMEOUT(running.standardError().contains(QStringLiteral(" Calendar\n")),
                             10000);
    QVERIFY(!running.standardError().contains(QStringLiteral(" CalMsgWindow\n")));

    KalenderRun run(shared, arguments());
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    const uint id = service->notifyCalls().front().id;
    service->emitActionInvoked(id, QStringLiteral("default"));
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 10000);
    QVERIFY2(run.endedWith(0), qPrintable(run.standardError()));
    QVERIFY2(!run.standardError().contains(QStringLiteral("first-paint")),
             qPrintable(run.standardError()));
    QTRY_VERIFY_WITH_TIMEOUT(running.standardError().contains(QStringLiteral(" CalMsgWindow\n")),
                             10000);
    QVERIFY(running.running());
    QTRY_COMPARE_WITH_TIMEOUT(service->closeCalls(), std::vector<uint>{id}, 10000);
}

void NotifyTest::anEndingSignalWithdrawsTheNotification_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void NotifyTest::anEndingSignalWithdrawsTheNotification() {
    QFETCH(int, signal);
    const auto service = startService();
    QVERIFY(service);
    KalenderRun run(environment(busAddress_), arguments());
    QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
    QVERIFY(run.signal(signal));
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 10000);
    QVERIFY2(run.endedWith(128 + signal), qPrintable(QString::number(run.exitCode())));
    QCOMPARE(service->closeCalls(), std::vector<uint>{service->notifyCalls().front().id});
}

// The session bus ends while the notification waits: the program leaves at once, status 1,
// with a German message, instead of waiting out its 15 minutes.
void NotifyTest::aBusThatGoesAwayEndsTheWait() {
    QTemporaryDir machine;
    QProcess daemon;
    const QString address = StartPrivateBus(daemon, machine);
    QVERIFY2(!address.isEmpty(), "dbus-daemon does not start");
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("lost-bus"));
        QVERIFY(bus.isConnected());
        FakeNotifications service(bus, false);
        QVERIFY(service.registerService());
        KalenderRun run(environment(address), arguments());
        QTRY_COMPARE_WITH_TIMEOUT(service.notifyCalls().size(), std::size_t(1), 10000);
        QTest::qWait(200);
        QVERIFY(run.running());
        daemon.kill();
        QVERIFY(daemon.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 5000);
        QVERIFY2(run.endedWith(1), qPrintable(QString::number(run.exitCode())));
        QCOMPARE(run.standardError(),
                 QStringLiteral("kalender: Die Verbindung zum Sitzungsbus ist abgebrochen; die "
                                "Benachrichtigung wird nicht mehr beantwortet.\n"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("lost-bus"));
}

// A service that takes the calls and never answers: each call waits a few seconds, not Qt's 25,
// and the call that got no answer is named.
void NotifyTest::aServiceThatDoesNotAnswerIsNamed_data() {
    QTest::addColumn<FakeNotifications::Silence>("silence");
    QTest::addColumn<QString>("call");
    QTest::newRow("silent on every call")
        << FakeNotifications::Silence::Every << QStringLiteral("GetCapabilities");
    QTest::newRow("silent on Notify")
        << FakeNotifications::Silence::Notify << QStringLiteral("Notify");
}

void NotifyTest::aServiceThatDoesNotAnswerIsNamed() {
    QFETCH(FakeNotifications::Silence, silence);
    QFETCH(QString, call);
    const auto service = startService();
    QVERIFY(service);
    service->setSilence(silence);
    KalenderRun run(environment(busAddress_), arguments());
    // 5 seconds for the call that hangs, with room for a loaded machine; Qt's own bound of 25
    // seconds a call would not end within this.
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 15000);
    QVERIFY2(run.endedWith(1), qPrintable(QString::number(run.exitCode())));
    QCOMPARE(run.standardError(),
             QStringLiteral("kalender: Der Benachrichtigungsdienst hat nicht binnen 5 Sekunden "
                            "geantwortet (%1).\n")
                 .arg(call));
}

// The service ends after it has shown the notification: nobody is left to report a click or
// the closing, so the program does not wait out its 15 minutes.
void NotifyTest::aServiceThatLeavesEndsTheWait_data() {
    QTest::addColumn<bool>("connectionEnds"); // else the service gives its name up
    QTest::newRow("the service gives its name up") << false;
    QTest::newRow("the service's connection ends") << true;
}

void NotifyTest::aServiceThatLeavesEndsTheWait() {
    QFETCH(bool, connectionEnds);
    const QString connection = QStringLiteral("leaving-service");
    {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress_, connection);
        QVERIFY(bus.isConnected());
        auto service = std::make_unique<FakeNotifications>(bus, false);
        QVERIFY(service->registerService());
        KalenderRun run(environment(busAddress_), arguments());
        QTRY_COMPARE_WITH_TIMEOUT(service->notifyCalls().size(), std::size_t(1), 10000);
        QTest::qWait(200);
        QVERIFY(run.running());
        if (connectionEnds) {
            QDBusConnection::disconnectFromBus(connection); // the name goes with it
            service.reset();
        } else {
            service->leaveBus();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 5000);
        QVERIFY2(run.endedWith(1), qPrintable(QString::number(run.exitCode())));
        QCOMPARE(run.standardError(),
                 QStringLiteral("kalender: Der Benachrichtigungsdienst hat den Sitzungsbus "
                                "verlassen; die Benachrichtigung wird nicht mehr beantwortet.\n"));
    }
    QDBusConnection::disconnectFromBus(connection);
}

void NotifyTest::nothingDueSendsNothing() {
    const auto service = startService();
    QVERIFY(service);
    KalenderRun run(environment(busAddress_), arguments(QStringLiteral("01.12.2026")));
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 10000);
    QVERIFY2(run.endedWith(0), qPrintable(run.standardError()));
    QVERIFY(service->notifyCalls().empty());
}

void NotifyTest::noServiceOnTheBus() {
    KalenderRun run(environment(busAddress_), arguments());
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 10000);
    QVERIFY2(run.endedWith(1), qPrintable(QString::number(run.exitCode())));
    QCOMPARE(run.standardError(),
             QStringLiteral("kalender: Kein Benachrichtigungsdienst auf dem Sitzungsbus "
                            "(org.freedesktop.Notifications).\n"));
}

void NotifyTest::noSessionBus() {
    const QString nowhere =
        QStringLiteral("unix:path=") + home_->filePath(QStringLiteral("no-bus"));
    KalenderRun run(environment(nowhere), arguments());
    QTRY_VERIFY_WITH_TIMEOUT(!run.running(), 10000);
    QVERIFY2(run.endedWith(1), qPrintable(QString::number(run.exitCode())));
    QVERIFY2(run.standardError().startsWith(
                 QStringLiteral("kalender: Keine Verbindung zum Sitzungsbus")),
             qPrintable(run.standardError()));
}

QTEST_GUILESS_MAIN(NotifyTest)
#include "test_notify.moc"
