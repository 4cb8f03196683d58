#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace kalender {

// Where the resident reminder process of one data directory and the windows meet, in the user's
// runtime directory ($XDG_RUNTIME_DIR when it names the user's own directory of mode 0700, else
// a directory of the program's own under $TMPDIR or /tmp, made 0700, else Qt's runtime
// directory): files named for the user's id and a hash of the data directory's absolute path, so
// that each data directory has one resident process.
struct ResidentPlaces {
    QString lock; // held by the resident process for its whole run
    // Written by the windows each time the reminder window is shown: the resident process then
    // withdraws its notifications, whose reminders the user sees there.
    QString seen;
};

ResidentPlaces ResidentPlacesFor(const QString& dataDirectory,
                                 const QProcessEnvironment& environment);

// Tells a resident process that the reminder window is shown: writes a line to `seen`. Only a
// regular file is written to (or one made anew); a link or another kind of file is left alone.
void NoteReminderWindowShown(const ResidentPlaces& places);

// Held for the whole run by the one resident process of a data directory: an exclusive lock on
// the file `lock`, which the kernel lets go of when the process ends, however it ends. Only a
// regular file is locked; a link in its place is not followed.
class ResidentLock {
public:
    explicit ResidentLock(const QString& path);
    ~ResidentLock();
    ResidentLock(const ResidentLock&) = delete;
    ResidentLock& operator=(const ResidentLock&) = delete;

    // False when another process holds it (or it cannot be made).
    bool held() const { return held_; }
    // Who holds it, written into the file by the holder: a word such as "sitzung".
    void mark(const QByteArray& holder);
    // The word the holder wrote; empty when none.
    QByteArray holder() const;
    // Waits, in the kernel, until the lock is let go and then takes it; false when it cannot
    // (no file). Blocks the calling thread.
    bool waitUntilHeld();

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace kalender
