#pragma once

#include "astronomy/place.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

namespace kalender {

// The sun on one local day: the upper limb on the horizon (centre 50' below it).
struct SunDay {
    std::optional<QTime> sunrise; // local time; nullopt when the sun does not rise that day
    std::optional<QTime> sunset;
    int dayLengthMinutes =
        0; // 0 (polar night) .. 1440 (midnight sun) where there is no rise or set
};

SunDay ComputeSunDay(QDate date, const Place& place, const QTimeZone& zone);

enum class AstroEventKind {
    NewMoon,
    FirstQuarter,
    FullMoon,
    LastQuarter,
    MarchEquinox,
    JuneSolstice,
    SeptemberEquinox,
    DecemberSolstice,
    SummerTimeBegins,
    SummerTimeEnds
};

struct AstroEvent {
    AstroEventKind kind;
    QDateTime local; // local time in the zone asked for, rounded to the minute
};

// All events whose local date lies in [from, to], sorted by time. The summer-time events carry the
// local time at which the clocks change (in Germany 02:00 and 03:00).
QList<AstroEvent> AstronomicalEvents(QDate from, QDate to, const QTimeZone& zone);

// "Neumond", "Erstes Viertel", "Vollmond", "Letztes Viertel", "Frühlingsanfang", "Sommeranfang",
// "Herbstanfang", "Winteranfang", "Beginn der Sommerzeit", "Ende der Sommerzeit".
QString AstroEventName(AstroEventKind kind);

// "HH:MM", "--:--" for no time.
QString ClockText(const std::optional<QTime>& time);

// "H:MM": "8:02", "0:00", "24:00".
QString DayLengthText(int minutes);

} // namespace kalender
