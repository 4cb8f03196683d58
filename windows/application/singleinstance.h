#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace kalender {

// What a later start asks of the program that runs already.
enum class InstanceRequest {
    ShowWindows,        // a plain start: its windows to the front
    ShowReminderWindow, // a click on the notification: the reminder window, in front
};

// The local socket of the user's running program: in $XDG_RUNTIME_DIR (when it names an absolute
// directory, else Qt's runtime directory for the user), named for the user's id.
QString InstanceSocketPath(const QProcessEnvironment& environment);

// The listening end in the running program. Each request that arrives is answered once the
// program has acted on it, so that the later start ends only then.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    InstanceServer();
    ~InstanceServer() override;

    // Listens at the path: true when it does. A socket that nobody answers at (left behind by a
    // program that was killed) is replaced.
    bool listen(const QString& socketPath);

signals:
    void requested(InstanceRequest request);

private:
    void accept();

    int socket_ = -1;
    QString path_;
    // Which file the socket is, so that only this program's own socket is removed at its end.
    unsigned long long inode_ = 0;
    unsigned long long device_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// How a start that would open windows goes on.
enum class InstanceClaim {
    HandedOver, // a running program took the request: this start ends
    Listening,  // this start is the user's program now
    Alone,      // no socket could be made: this start runs without one
};

// Asks a running program at the path to carry out the request; else makes `server` listen there.
// A lock beside the socket keeps two starts at the same moment from both becoming the program.
InstanceClaim ClaimInstance(const QString& socketPath, InstanceRequest request,
                            InstanceServer& server);

} // namespace kalender
