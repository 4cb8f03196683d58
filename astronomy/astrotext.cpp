/*
 * Turns the almanac's events, times and durations into German display text and decides which years
 * are served. The functions keep no state, so they can be called in any order. An event's name
 * depends on the place's latitude: a southern place first has its season swapped for the opposite
 * one, then both hemispheres share one table of names.
 */
#include "astronomy/astronomy.h"

namespace kalender {

namespace {

// The season that begins at a solstice or equinox south of the equator.
AstroEventKind SouthernSeason(AstroEventKind kind) {
    switch (kind) {
    case AstroEventKind::MarchEquinox:
        return AstroEventKind::SeptemberEquinox;
    case AstroEventKind::JuneSolstice:
        return AstroEventKind::DecemberSolstice;
    case AstroEventKind::SeptemberEquinox:
        return AstroEventKind::MarchEquinox;
    case AstroEventKind::DecemberSolstice:
        return AstroEventKind::JuneSolstice;
    // Moon phases and clock changes do not depend on the hemisphere and pass through unchanged.
    default:
        return kind;
    }
}

} // namespace

bool AstronomyServesYear(int year) {
    return year >= FirstAstronomyYear && year <= LastAstronomyYear;
}

QString AstronomyYearMessage(int year) {
    // The year is padded with zeros to four digits, so 987 reads "0987".
    return QStringLiteral("Astronomische Daten gibt es nur f\u00fcr die Jahre %1 bis %2, nicht "
                          "f\u00fcr %3.")
        .arg(FirstAstronomyYear)
        .arg(LastAstronomyYear)
        .arg(year, 4, 10, QChar(u'0'));
}

QString AstroEventName(AstroEventKind kind, const Place& place) {
    // On the equator itself the seasons keep their northern names.
    switch (place.latitude < 0 ? SouthernSeason(kind) : kind) {
    case AstroEventKind::NewMoon:
        return QStringLiteral("Neumond");
    case AstroEventKind::FirstQuarter:
        return QStringLiteral("Erstes Viertel");
    case AstroEventKind::FullMoon:
        return QStringLiteral("Vollmond");
    case AstroEventKind::LastQuarter:
        return QStringLiteral("Letztes Viertel");
    case AstroEventKind::MarchEquinox:
        return QStringLiteral("Frühlingsanfang");
    case AstroEventKind::JuneSolstice:
        return QStringLiteral("Sommeranfang");
    case AstroEventKind::SeptemberEquinox:
        return QStringLiteral("Herbstanfang");
    case AstroEventKind::DecemberSolstice:
        return QStringLiteral("Winteranfang");
    case AstroEventKind::SummerTimeBegins:
        return QStringLiteral("Beginn der Sommerzeit");
    case AstroEventKind::SummerTimeEnds:
        return QStringLiteral("Ende der Sommerzeit");
    }
    // Reached only by a value outside the enumerators; a new one without a case would get an empty
    // name.
    return QString();
}

QString ClockText(const std::optional<QTime>& time) {
    if (!time || !time->isValid())
        return QStringLiteral("--:--");
    // Seconds are cut off, not rounded, so callers must round beforehand.
    return time->toString(QStringLiteral("HH:mm"));
}

QString DayLengthText(int minutes) {
    // 482 minutes give 482 / 60 = 8 and 482 % 60 = 2, padded to "8:02".
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

} // namespace kalender
