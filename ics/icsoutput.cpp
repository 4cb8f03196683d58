#include "ics/icsoutput.h"

#include "files/programstate.h"
#include "ics/icalendarwriter.h"

#include <QTimeZone>

#include <algorithm>

namespace kalender {

namespace {

// An event takes at least its texts (the summary again in its alarm) and its fixed lines
// (BEGIN, UID, DTSTAMP, DTSTART, SUMMARY, END): a UTF-8 text has at least as many bytes as UTF-16
// units.
qint64 LeastBytesOf(const CalendarEvent& event) {
    constexpr qint64 FixedLines = 120;
    return FixedLines + event.summary.size() * (event.alarmDaysBefore ? 2 : 1) +
           event.description.size() + event.category.size();
}

// What a first pass over the events finds without writing them.
struct EventsSurvey {
    int firstTimedYear;    // the earliest year of an event with a time of day
    qint64 leastBytes = 0; // stops counting once past MostIcsBytes
};

EventsSurvey Survey(const CalendarModel& model, YearRange years) {
    EventsSurvey survey{years.first};
    ForEachCalendarEvent(model, years, [&](CalendarEvent&& event) {
        if (event.time.isValid())
            survey.firstTimedYear = std::min(survey.firstTimedYear, event.date.year());
        survey.leastBytes += LeastBytesOf(event);
        return survey.leastBytes <= MostIcsBytes;
    });
    return survey;
}

} // namespace

QString TooLargeMessage(YearRange years) {
    return QStringLiteral("Die iCalendar-Ausgabe der Jahre %1-%2 w\u00fcrde gr\u00f6\u00dfer als 1 "
                          "GiB, die Grenze der Ausgabe; bitte weniger Jahre mit --ics-years "
                          "w\u00e4hlen")
        .arg(years.first)
        .arg(years.last);
}

IcsResult WriteIcsOutput(const ProgramState& state, YearRange years, const ICalendarSink& sink) {
    const EventsSurvey survey = Survey(state.model, years);
    if (survey.leastBytes > MostIcsBytes)
        return IcsResult::TooLarge;

    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime stamp(state.clock.today(), state.clock.now(), zone);
    qint64 written = 0;
    bool tooLarge = false;
    ICalendarWriter writer(zone, stamp, survey.firstTimedYear, [&](QByteArrayView text) {
        written += text.size();
        tooLarge = written > MostIcsBytes;
        return !tooLarge && sink(text);
    });
    const bool whole =
        writer.begin() &&
        ForEachCalendarEvent(state.model, years,
                             [&](CalendarEvent&& event) { return writer.add(event); }) &&
        writer.end();
    if (tooLarge)
        return IcsResult::TooLarge;
    return whole ? IcsResult::Written : IcsResult::Stopped;
}

} // namespace kalender
