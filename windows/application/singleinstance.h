#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

namespace kalender {

// What a later start asks of the program that runs already.
enum class InstanceRequest {
    ShowWindows,        // a plain start: its windows to the front
    ShowReminderWindow, // a click on the notification: the reminder window, in front
};

// Where the socket of the user's program for one data directory lies, or why there is none.
struct InstancePlace {
    QString socketPath; // empty: no place that only the user can reach
    QString problem;    // German, for standard error, when socketPath is empty
};

// The socket of the user's program for the data directory: named for the user's id and the
// directory (one program per data directory), in $XDG_RUNTIME_DIR when that is an absolute
// directory that the user owns with mode 0700. Else, and where the path would be too long for a
// socket, in the private directory kalender-UID under $TMPDIR (or /tmp), made 0700 when it is
// missing; a directory there that is not the user's own is not used.
InstancePlace InstanceSocketPlace(const QProcessEnvironment& environment,
                                  const QString& dataDirectory);

// The listening end in the running program. Each request that arrives is answered once the
// program has acted on it, so that the later start ends only then. A client is read as its bytes
// arrive, from the event loop, never waited for; one that has not sent its request within a
// second, or that runs under another user, is dropped.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    InstanceServer();
    ~InstanceServer() override;

    // Listens at the path, with a socket that only the user may open (0600, whatever the
    // umask): true when it does. What stands at the path (the socket of a program that was
    // killed) is replaced.
    bool listen(const QString& socketPath);

signals:
    void requested(InstanceRequest request);

private:
    struct Client;
    void accept();
    void read(int client);
    void drop(int client);

    int socket_ = -1;
    QString path_;
    // Which file the socket is, so that only this program's own socket is removed at its end.
    unsigned long long inode_ = 0;
    unsigned long long device_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::map<int, std::unique_ptr<Client>> clients_;
};

// How a start that would open windows goes on.
enum class InstanceClaim {
    HandedOver, // a running program took the request: this start ends
    Listening,  // this start is the user's program now
    NoAnswer,   // a program listens but did not answer in time: this start ends with a message
    Alone,      // no socket could be made: this start runs without one, with a message
};

// Asks a running program of the user at the path to carry out the request; else makes `server`
// listen there. A lock beside the socket keeps two starts at the same moment from both becoming
// the program. A socket served under another user is no program of the user's: it is replaced.
InstanceClaim ClaimInstance(const QString& socketPath, InstanceRequest request,
                            InstanceServer& server);

// How long a later start waits, in all, for the running program's answer.
inline constexpr int InstanceAnswerTimeoutMs = 5000;

} // namespace kalender
