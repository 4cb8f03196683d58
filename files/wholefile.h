#pragma once

#include <QByteArray>
#include <QString>

namespace kalender {

// Writes `bytes` as the whole contents of the file at `path`, only where that replaces nothing
// but a file of the program's user's own making: the path must name nothing yet, or a regular
// file (a symbolic link is followed to its end) with no other hard link. Anything else (a
// directory, a FIFO, a device, a socket, a file of several names, a dangling link) is left as it
// is. The bytes go to a new file in the same directory, which takes the place of the old one
// only once it is complete, with the old file's permissions and owner; when the owner cannot be
// kept, nothing is replaced. Returns an empty text on success, else the German reason.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace kalender
