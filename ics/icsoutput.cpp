#include "ics/icsoutput.h"

#include "app/standardoutput.h"
#include "files/programstate.h"
#include "ics/icalendarwriter.h"

#include <QTimeZone>

#include <algorithm>
#include <cstdio>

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

int TooLarge(YearRange years) {
    const QByteArray message =
        QStringLiteral(
            "kalender: Die iCalendar-Ausgabe der Jahre %1-%2 w\u00fcrde gr\u00f6\u00dfer "
            "als 1 GiB, die Grenze der Ausgabe; bitte weniger Jahre mit --ics-years "
            "w\u00e4hlen\n")
            .arg(years.first)
            .arg(years.last)
            .toUtf8();
    std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
    return 2;
}

} // namespace

int WriteIcsOutput(const ProgramState& state, YearRange years, StandardOutput& out) {
    const EventsSurvey survey = Survey(state.model, years);
    if (survey.leastBytes > MostIcsBytes)
        return TooLarge(years);

    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime stamp(state.clock.today(), state.clock.now(), zone);
    qint64 written = 0;
    bool tooLarge = false;
    ICalendarWriter writer(zone, stamp, survey.firstTimedYear, [&](QByteArrayView text) {
        written += text.size();
        if (written > MostIcsBytes) {
            tooLarge = true;
            return false;
        }
        out.writeBytes(text);
        return !out.failed();
    });
    if (writer.begin() && ForEachCalendarEvent(state.model, years, [&](CalendarEvent&& event) {
            return writer.add(event);
        }))
        writer.end();
    if (tooLarge) {
        out.finish(0);
        return TooLarge(years);
    }
    return out.finish(0);
}

} // namespace kalender
