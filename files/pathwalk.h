#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace kalender {

// Whether a symbolic link may be followed, by the rule the Linux kernel applies with
// fs.protected_symlinks=1: a link in a directory that is sticky and writable by all (/tmp) is
// followed only by its own owner, or when it belongs to the directory's owner. Another user's
// link there points wherever that user chose, at a file of the follower's.
bool MayFollowLink(mode_t directoryMode, uid_t directoryOwner, uid_t linkOwner, uid_t follower);

// Where a path leads, found one step at a time: every directory is opened without following a
// link of its own name, and every link on the way is read and followed only where
// MayFollowLink allows it, so that what is checked is what is then written.
struct PathEnd {
    int directory = -1;   // descriptor of the directory that holds the last name (owned)
    QByteArray name;      // the last name in it; no link (a link on the way was followed)
    bool wasLink = false; // the path, or a step of it, was a link
    QString problem;      // German reason when the path leads nowhere that may be written
    PathEnd() = default;
    PathEnd(PathEnd&& other) noexcept;
    PathEnd& operator=(PathEnd&&) = delete;
    PathEnd(const PathEnd&) = delete;
    ~PathEnd();
};

// The directory and last name that `path` names once its links are followed. A last name that
// does not exist is an end too, unless a link led to it.
PathEnd WalkPath(const QByteArray& path);

} // namespace kalender
