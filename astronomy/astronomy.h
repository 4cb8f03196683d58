#pragma once

#include "model/place.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

namespace kalender {

// The years the astronomical data serve: within them the solar and lunar series and the model of
// TT - UT hold the printed minute; far outside they drift by minutes, and in the end by hours.
constexpr int FirstAstronomyYear = 1800;
constexpr int LastAstronomyYear = 2200;

// Whether `year` lies within FirstAstronomyYear..LastAstronomyYear.
bool AstronomyServesYear(int year);

// "Astronomische Daten gibt es nur für die Jahre 1800 bis 2200, nicht für 9999."
QString AstronomyYearMessage(int year);

// The sun on one local day: sunrise and sunset when its upper limb is on the horizon (its centre
// 50' below it: 34' of refraction, 16' of semidiameter), rounded to the minute. The first sunrise
// and the last sunset of the day are given (the far north has days with two sunsets).
struct SunDay {
    std::optional<QTime> sunrise; // local time; nullopt when the sun does not rise that day
    std::optional<QTime> sunset;
    // The minutes the sun is up that day: 0 (polar night) or 1440 (midnight sun) where there is
    // no rise or set; sunset minus sunrise as shown on an ordinary day; on a day whose sunset
    // comes first, or with two sunsets, the sum of the times up.
    int dayLengthMinutes = 0;
};

// The day `date` in `zone` at `place`; the zone's summer time applies.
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
    // The local time in the zone asked for, rounded to the minute. A change of clocks carries the
    // wall-clock time at which the clocks are changed, still on the old offset (02:00 when
    // summer time begins in Germany, 03:00 when it ends), as a QDateTime of that offset.
    QDateTime local;
};

// All events whose local date lies in [from, to], sorted by time. A zone without summer time
// gives no changes of clocks.
QList<AstroEvent> AstronomicalEvents(QDate from, QDate to, const QTimeZone& zone);

// "Neumond", "Erstes Viertel", "Vollmond", "Letztes Viertel", "Frühlingsanfang", "Sommeranfang",
// "Herbstanfang", "Winteranfang", "Beginn der Sommerzeit", "Ende der Sommerzeit". The seasons are
// named as they begin at the place: south of the equator the March equinox is "Herbstanfang",
// the June solstice "Winteranfang", the September equinox "Frühlingsanfang" and the December
// solstice "Sommeranfang".
QString AstroEventName(AstroEventKind kind, const Place& place);

// "HH:MM", "--:--" for no time.
QString ClockText(const std::optional<QTime>& time);

// "H:MM": "8:02", "0:00", "24:00".
QString DayLengthText(int minutes);

} // namespace kalender
