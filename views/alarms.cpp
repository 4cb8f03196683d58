#include "views/alarms.h"

#include "model/datetext.h"
#include "model/germannames.h"
#include "rules/calendarrules.h"

#include <algorithm>

namespace kalender {

namespace {

// The text behind the time: the entry's text begins with the time field and the ". " that
// stands for its separator.
QStringView TextBehindTime(const Appointment& entry, const QString& time) {
    QStringView rest(entry.text);
    if (rest.startsWith(time))
        rest = rest.mid(time.size());
    if (rest.startsWith(u". "))
        rest = rest.mid(2);
    return rest.trimmed();
}

} // namespace

QString AlarmSummary(const Appointment& entry) {
    const QString time = entry.time.toString(QStringLiteral("HH:mm"));
    return time + u' ' + TextBehindTime(entry, time).toString();
}

std::vector<Alarm> AlarmsBetween(const CalendarModel& model, int leadMinutes,
                                 const QDateTime& after, const QDateTime& until) {
    std::vector<Alarm> alarms;
    if (!after.isValid() || !until.isValid() || until <= after)
        return alarms;
    const qint64 leadSeconds = static_cast<qint64>(std::clamp(leadMinutes, 0, 24 * 60)) * 60;
    // An appointment lies at most a day after its alarm.
    const DateSpan span(after.date(), until.date().addDays(1));
    std::vector<Occurrence> occurrences;
    std::vector<std::pair<int, Alarm>> found;
    int order = 0;
    for (const Appointment& entry : model.appointments) {
        ++order;
        // A time with nothing behind it has nothing to announce.
        if (!entry.time.isValid() ||
            TextBehindTime(entry, entry.time.toString(QStringLiteral("HH:mm"))).isEmpty())
            continue;
        occurrences.clear();
        OccurrencesIn(DatesOf(entry), span, occurrences);
        for (const Occurrence& occurrence : occurrences) {
            const QDateTime due(occurrence.date, entry.time);
            const QDateTime moment = due.addSecs(-leadSeconds);
            if (moment <= after || moment > until)
                continue;
            const QString summary = AlarmSummary(entry);
            found.push_back(
                {order,
                 {moment, due, summary,
                  QStringLiteral("Termin am %1, %2 um %3")
                      .arg(GermanWeekdayLong(occurrence.date), FormatDate(occurrence.date),
                           entry.time.toString(QStringLiteral("HH:mm"))),
                  FormatDate(occurrence.date) + u' ' + summary}});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.moment != b.second.moment ? a.second.moment < b.second.moment
                                                  : a.first < b.first;
    });
    alarms.reserve(found.size());
    for (auto& [unused, alarm] : found)
        alarms.push_back(std::move(alarm));
    return alarms;
}

std::optional<QDateTime> NextAlarmMoment(const CalendarModel& model, int leadMinutes,
                                         const QDateTime& after, const QDateTime& until) {
    const std::vector<Alarm> alarms = AlarmsBetween(model, leadMinutes, after, until);
    if (alarms.empty())
        return std::nullopt;
    return alarms.front().moment;
}

} // namespace kalender
