#pragma once

#include "model/entries.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kalender {

// The announcement of a timed appointment a lead time before it.
struct Alarm {
    QDateTime moment; // when it is sent: the appointment's time less the lead
    QDateTime due;    // the appointment's day and time
    QString summary;  // "18:30 Yoga"
    QString body;     // "Termin am Sonntag, 10.01.2027 um 18:30"
    // The same appointment on the same day after the files were read again: day, time, text.
    QString key;
};

// The alarms of the appointments with a time of day HH:MM and a text, `leadMinutes` (0 to a
// day) before each occurrence, whose moment lies after `after` and not after `until`; in the
// order of their moments, then of the file. Local time.
std::vector<Alarm> AlarmsBetween(const CalendarModel& model, int leadMinutes,
                                 const QDateTime& after, const QDateTime& until);

// The moment of the first alarm after `after`, looked for up to `until`; none when there is
// none in that time.
std::optional<QDateTime> NextAlarmMoment(const CalendarModel& model, int leadMinutes,
                                         const QDateTime& after, const QDateTime& until);

// "18:30 Yoga": the time and the text behind it.
QString AlarmSummary(const Appointment& entry);

} // namespace kalender
