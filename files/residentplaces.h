#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace kalender {

// Where the resident reminder process of one data directory and the windows meet, in the user's
// runtime directory ($XDG_RUNTIME_DIR when it names an absolute directory, else Qt's runtime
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

} // namespace kalender
