#include "astronomy/astronomylist.h"

#include "astronomy/astronomy.h"
#include "model/datetext.h"
#include "model/germannames.h"

namespace kalender {

ColumnLayout AstronomyColumns() {
    return {{QStringLiteral("Tag"), QStringLiteral("Datum"), QStringLiteral("Aufgang"),
             QStringLiteral("Untergang"), QStringLiteral("Tageslänge"),
             QStringLiteral("Ereignisse")},
            {4},
            {5},
            true};
}

PrintDocument BuildAstronomyList(const PrintRange& range, const AstronomySite& site) {
    const Place& place = site.place;
    const QTimeZone& zone = site.zone.zone;
    QStringList heading{PrintListHeading(PrintListKind::Astronomy, range)};
    heading << AstronomySiteHeading(site);
    // Outside the years the data serve the times would be off by minutes or hours: none are given.
    if (!AstronomyServesYear(range.year))
        return {heading << AstronomyYearMessage(range.year), {}};
    const QDate first = range.first();
    const QDate last = range.last();
    const QList<AstroEvent> events = AstronomicalEvents(first, last, zone);
    qsizetype nextEvent = 0;

    QList<DatedRow> rows;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const SunDay sun = ComputeSunDay(day, place, zone);
        QStringList row{GermanWeekdayShort(day), FormatDate(day), ClockText(sun.sunrise),
                        ClockText(sun.sunset), DayLengthText(sun.dayLengthMinutes)};
        // The events are sorted by time, so each day takes those that follow the last one taken.
        QStringList ofDay;
        for (; nextEvent < events.size() && events[nextEvent].local.date() <= day; ++nextEvent) {
            if (events[nextEvent].local.date() == day)
                ofDay << AstroEventName(events[nextEvent].kind, place) + u' ' +
                             ClockText(events[nextEvent].local.time());
        }
        if (!ofDay.isEmpty())
            row << ofDay.join(QStringLiteral(", "));
        rows.append({day, row});
    }
    return {heading, MonthSections(rows, range, AstronomyColumns())};
}

} // namespace kalender
