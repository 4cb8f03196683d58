#include "files/pathwalk.h"

#include "files/systemreason.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalender {

namespace {

// A directory is opened only to find names in it; O_PATH needs no read permission on it.
#ifdef O_PATH
constexpr int DirectoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
#else
constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
#endif

// The kernel's own bound on the links of one path.
constexpr int MostLinks = 40;

QList<QByteArray> Steps(const QByteArray& path) {
    QList<QByteArray> steps;
    for (const QByteArray& step : path.split('/'))
        if (!step.isEmpty())
            steps.append(step);
    return steps;
}

// Replaces the descriptor, closing the old one.
void Move(int& directory, int opened) {
    if (directory >= 0)
        ::close(directory);
    directory = opened;
}

} // namespace

bool MayFollowLink(mode_t directoryMode, uid_t directoryOwner, uid_t linkOwner, uid_t follower) {
    const bool stickyAndOpenToAll = (directoryMode & S_ISVTX) && (directoryMode & S_IWOTH);
    return !stickyAndOpenToAll || linkOwner == follower || linkOwner == directoryOwner;
}

PathEnd::PathEnd(PathEnd&& other) noexcept
    : directory(other.directory), name(std::move(other.name)), wasLink(other.wasLink),
      problem(std::move(other.problem)) {
    other.directory = -1;
}

PathEnd::~PathEnd() {
    if (directory >= 0)
        ::close(directory);
}

PathEnd WalkPath(const QByteArray& path) {
    PathEnd end;
    if (path.isEmpty()) {
        end.problem = QStringLiteral("kein Dateiname");
        return end;
    }
    QList<QByteArray> steps = Steps(path);
    const bool endsAsDirectory = path.endsWith('/') || steps.isEmpty() ||
                                 steps.constLast() == "." || steps.constLast() == "..";
    if (endsAsDirectory) {
        end.problem = QStringLiteral("ein Verzeichnis, es wird nicht ersetzt");
        return end;
    }
    // The directory reached so far, and its path for the messages.
    QByteArray walked = path.startsWith('/') ? QByteArray("/") : QByteArray();
    Move(end.directory, ::open(path.startsWith('/') ? "/" : ".", DirectoryFlags));
    int links = 0;
    while (!steps.isEmpty()) {
        if (end.directory < 0) {
            end.problem = SystemReason(errno);
            return end;
        }
        const QByteArray step = steps.takeFirst();
        const bool last = steps.isEmpty();
        const QByteArray stepPath = walked + step;
        if (step == ".")
            continue;
        if (step == "..") {
            Move(end.directory, ::openat(end.directory, "..", DirectoryFlags));
            walked = stepPath + '/';
            continue;
        }
        struct stat found {};
        if (::fstatat(end.directory, step.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            if (last && errno == ENOENT && !end.wasLink) {
                end.name = step;
                return end; // a new file
            }
            end.problem =
                last && errno == ENOENT
                    ? QStringLiteral("die symbolische Verkn\u00fcpfung f\u00fchrt ins Leere")
                    : SystemReason(errno);
            return end;
        }
        if (S_ISLNK(found.st_mode)) {
            struct stat directory {};
            if (::fstat(end.directory, &directory) != 0) {
                end.problem = SystemReason(errno);
                return end;
            }
            if (!MayFollowLink(directory.st_mode, directory.st_uid, found.st_uid, ::geteuid())) {
                end.problem =
                    QStringLiteral("die symbolische Verkn\u00fcpfung %1 geh\u00f6rt einem "
                                   "anderen Benutzer und steht in einem Verzeichnis, in das "
                                   "alle schreiben d\u00fcrfen (mit Sticky-Bit); ihr wird nicht "
                                   "gefolgt")
                        .arg(QFile::decodeName(stepPath));
                return end;
            }
            if (++links > MostLinks) {
                end.problem = SystemReason(ELOOP);
                return end;
            }
            QByteArray target(static_cast<qsizetype>(found.st_size) + 1, Qt::Uninitialized);
            const ssize_t length = ::readlinkat(end.directory, step.constData(), target.data(),
                                                static_cast<std::size_t>(target.size()));
            if (length <= 0 || length >= target.size()) {
                end.problem = SystemReason(length < 0 ? errno : EIO);
                return end;
            }
            target.truncate(length);
            if (last)
                end.wasLink = true;
            const QList<QByteArray> more = Steps(target);
            if (last && (target.endsWith('/') || more.isEmpty() || more.constLast() == "." ||
                         more.constLast() == "..")) {
                end.problem = QStringLiteral("ein Verzeichnis, es wird nicht ersetzt");
                return end;
            }
            steps = more + steps;
            if (target.startsWith('/')) {
                Move(end.directory, ::open("/", DirectoryFlags));
                walked = "/";
            }
            continue;
        }
        if (last) {
            end.name = step;
            return end;
        }
        Move(end.directory, ::openat(end.directory, step.constData(), DirectoryFlags));
        walked = stepPath + '/';
    }
    end.problem = SystemReason(ENOENT);
    return end;
}

} // namespace kalender
