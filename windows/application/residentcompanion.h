#pragma once

#include "files/residentplaces.h"

#include <QObject>
#include <QString>

namespace kalender {

// Tells the resident reminder process each time the reminder window is shown, so that it
// withdraws its notifications: an application-wide filter that looks for the window's Show.
class ReminderShownNote : public QObject {
    Q_OBJECT
public:
    explicit ReminderShownNote(ResidentPlaces places, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResidentPlaces places_;
};

// Starts `program --erinnern --data-dir DIRECTORY` as the windows' companion, which sends the
// alarms of the appointments while the windows run and no resident process of the session does
// (a companion that finds one ends at once). Its standard input is a pipe that closes with this
// program, and so it ends with it.
void StartResidentCompanion(const QString& program, const QString& dataDirectory, QObject* owner);

} // namespace kalender
