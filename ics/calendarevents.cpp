#include "ics/calendarevents.h"

#include "ics/eventuids.h"
#include "ics/weekdayrecurrence.h"
#include "model/datetext.h"
#include "model/daykinds.h"
#include "rules/calendarrules.h"

#include <utility>

namespace kalender {

namespace {

// Where the events go as they are made; once the sink has stopped, the rest are dropped and the
// loops end.
class EventStream {
public:
    explicit EventStream(const CalendarEventSink& sink) : sink_(sink) {}
    void push_back(CalendarEvent&& event) {
        if (!stopped_)
            stopped_ = !sink_(std::move(event));
    }
    bool stopped() const { return stopped_; }

private:
    const CalendarEventSink& sink_;
    bool stopped_ = false;
};

// Days from the reminder's first day to the occurrence, when that lies before it.
std::optional<int> DaysBefore(const Occurrence& o) {
    if (!o.date.isValid() || !o.remindFrom.isValid() || o.remindFrom >= o.date)
        return std::nullopt;
    return static_cast<int>(o.remindFrom.daysTo(o.date));
}

const EntrySource& SourceOf(const std::vector<EntrySource>& sources, std::size_t i) {
    static const EntrySource none;
    return i < sources.size() ? sources[i] : none;
}

// A repeat starts a series on its day and month every year: one event per series that reaches
// into the range (the one of the year before runs into its first January), each with the count of
// its own occurrences and the alarm as far ahead as the line's remind-from. Interval 0 is one
// occurrence a year.
void AddRepeatSeries(const CalendarEvent& common, const Appointment& entry, const QString& key,
                     YearRange years, EventStream& events) {
    const EntryDates dates = DatesOf(entry);
    const DateRule& date = entry.date;
    if (date.interval == 0) {
        const std::optional<Occurrence> first = NextOccurrence(dates, QDate(years.first, 1, 1));
        if (!first)
            return;
        CalendarEvent event = common;
        event.repeat = EventRepeat::Yearly;
        event.date = first->date;
        event.alarmDaysBefore = DaysBefore(*first);
        event.uid = EventUids::Uid(key);
        events.push_back(std::move(event));
        return;
    }
    std::vector<Occurrence> series;
    for (int year = years.first - 1; year <= years.last && !events.stopped(); ++year) {
        series.clear();
        RepeatSeriesOfYear(dates, year, series);
        if (series.empty())
            continue;
        CalendarEvent event = common;
        event.repeat = EventRepeat::Daily;
        event.interval = date.interval;
        event.count = static_cast<int>(series.size());
        event.date = series.front().date;
        event.alarmDaysBefore = DaysBefore(series.front());
        event.uid = EventUids::Uid(key, year);
        events.push_back(std::move(event));
    }
}

// One event a day over the range's years.
void AddEachDay(const CalendarEvent& common, const EntryDates& dates, const QString& key,
                YearRange years, EventStream& events) {
    std::vector<Occurrence> days;
    OccurrencesIn(dates, QDate(years.first, 1, 1), QDate(years.last, 12, 31), days);
    for (const Occurrence& o : days) {
        if (events.stopped())
            return;
        CalendarEvent event = common;
        event.date = o.date;
        event.alarmDaysBefore = DaysBefore(o);
        event.uid =
            EventUids::Uid(key, o.date.year() * 10000 + o.date.month() * 100 + o.date.day());
        events.push_back(std::move(event));
    }
}

// Whether no recurrence rule follows a yearly or weekday special day: a Land's holiday that gives
// way on the days of XTRADATE.TXT's own, or a rule of some years that end before the last year
// the program knows (one that runs to it is a rule from its first day on).
bool NoRuleFollows(const SpecialDay& entry) {
    const DateRule& date = entry.date;
    if (date.kind != RuleKind::Yearly && date.kind != RuleKind::Weekday)
        return false;
    return entry.givesWayTo ||
           (date.year != 0 && date.lastYear != date.year && date.lastYear < LastSupportedYear);
}

// A weekday form: one event with its recurrence rule (of one year: with the count of that year's
// days), from its first day in the range on; where no rule holds, or an offset moves the days,
// one event a day over the range's years.
void AddWeekdayEvents(const CalendarEvent& common, const EntryDates& dates, const QString& key,
                      YearRange years, EventStream& events) {
    const DateRule& rule = *dates.date;
    const QString recurrence = dates.offset == 0 ? WeekdayRecurrence(rule) : QString();
    if (!recurrence.isEmpty()) {
        CalendarEvent event = common;
        std::optional<Occurrence> first;
        if (rule.year != 0 && rule.lastYear == rule.year) {
            std::vector<Occurrence> days;
            OccurrencesIn(dates, QDate(rule.year - 1, 12, 1), QDate(rule.year + 1, 1, 31), days);
            if (days.empty())
                return;
            first = days.front();
            event.count = static_cast<int>(days.size());
        } else {
            first = NextOccurrence(dates, QDate(years.first, 1, 1));
        }
        if (!first)
            return;
        event.repeat = EventRepeat::Rule;
        event.rule = recurrence;
        event.date = first->date;
        event.alarmDaysBefore = DaysBefore(*first);
        event.uid = EventUids::Uid(key);
        events.push_back(std::move(event));
        return;
    }
    AddEachDay(common, dates, key, years, events);
}

void AddAppointments(const CalendarModel& model, YearRange years, EventStream& events) {
    EventUids uids(QStringLiteral("CALENDAR.TXT"));
    for (std::size_t i = 0; i < model.appointments.size() && !events.stopped(); ++i) {
        const Appointment& entry = model.appointments[i];
        const EntrySource& source = SourceOf(model.appointmentSources, i);
        if (HasBlankText(entry))
            continue;
        CalendarEvent event;
        event.category = QStringLiteral("Termin");
        event.time = entry.time;
        event.summary = source.rawText;
        const QString& line = source.line.isEmpty() ? entry.text : source.line;
        const EntryDates dates = DatesOf(entry);
        std::optional<Occurrence> first;
        switch (entry.date.kind) {
        case RuleKind::Repeat:
            AddRepeatSeries(event, entry, uids.next(line), years, events);
            continue;
        case RuleKind::Weekday:
            AddWeekdayEvents(event, dates, uids.next(line), years, events);
            continue;
        case RuleKind::Fixed:
            first = OccurrenceOfYear(dates, entry.date.date.year());
            break;
        case RuleKind::Yearly:
            event.repeat = EventRepeat::Yearly;
            first = NextOccurrence(dates, QDate(years.first, 1, 1));
            break;
        case RuleKind::Monthly:
            event.repeat = EventRepeat::Monthly;
            first = NextOccurrence(dates, QDate(years.first, 1, 1));
            break;
        default:
            continue;
        }
        if (!first)
            continue;
        event.date = first->date;
        event.alarmDaysBefore = DaysBefore(*first);
        event.uid = EventUids::Uid(uids.next(line));
        events.push_back(std::move(event));
    }
}

void AddBirthdays(const CalendarModel& model, YearRange years, EventStream& events) {
    EventUids uids(QStringLiteral("BIRTHDAY.TXT"));
    for (std::size_t i = 0; i < model.birthdays.size() && !events.stopped(); ++i) {
        const Birthday& entry = model.birthdays[i];
        if (entry.date.kind == RuleKind::Empty || HasBlankText(entry))
            continue;
        const QString key = uids.next(SourceOf(model.birthdaySources, i).key);
        CalendarEvent event;
        event.summary = entry.text.trimmed() + QStringLiteral(" (Geburtstag)");
        event.category = QStringLiteral("Geburtstag");
        if (entry.birthYear)
            event.description = QStringLiteral("Geburtsjahr ") + QString::number(*entry.birthYear);
        const EntryDates dates = DatesOf(entry);
        std::optional<Occurrence> first;
        if (entry.date.kind == RuleKind::Yearly) {
            // The series begins in the birth year when that is a year before the range's first.
            const std::int64_t born = entry.birthYear.value_or(0);
            const int start = entry.birthYear && born >= FirstSupportedYear && born <= years.first
                                  ? static_cast<int>(born)
                                  : years.first;
            event.repeat = dates.leapDayOn28th && entry.date.day == 29 && entry.date.month == 2
                               ? EventRepeat::YearlyLastDayOfFebruary
                               : EventRepeat::Yearly;
            first = OccurrenceOfYear(dates, start);
        } else if (entry.date.kind == RuleKind::Fixed) {
            first = OccurrenceOfYear(dates, entry.date.date.year());
        }
        if (!first)
            continue;
        event.date = first->date;
        event.alarmDaysBefore = DaysBefore(*first);
        event.uid = EventUids::Uid(key);
        events.push_back(std::move(event));
    }
}

// Whether a yearly special day falls on the same day and month every year: always without an
// offset (29 February then only in leap years), else when eight years agree.
bool SameDayEveryYear(const SpecialDay& entry, const EntryDates& dates, int firstYear) {
    if (entry.offsetDays == 0)
        return true;
    const std::optional<Occurrence> first = OccurrenceOfYear(dates, firstYear);
    for (int y = firstYear; y < firstYear + YearsHoldingALeapDay; ++y) {
        const std::optional<Occurrence> o = OccurrenceOfYear(dates, y);
        if (!first || !o || o->date.day() != first->date.day() ||
            o->date.month() != first->date.month())
            return false;
    }
    return true;
}

void AddSpecialDays(const CalendarModel& model, YearRange years, EventStream& events) {
    EventUids uids(QStringLiteral("XTRADATE.TXT"));
    const int lastYear = std::max(years.last + 1, years.first + YearsHoldingALeapDay - 1);
    for (std::size_t i = 0; i < model.specialDays.size() && !events.stopped(); ++i) {
        const SpecialDay& entry = model.specialDays[i];
        if (entry.date.kind == RuleKind::Empty || HasBlankText(entry))
            continue;
        const QString key = uids.next(SourceOf(model.specialDaySources, i).key);
        const EntryDates dates = DatesOf(entry, OffsetReading::Sheet);
        CalendarEvent event;
        event.summary = entry.text.trimmed();
        event.category = SpecialDayKindName(entry.kind);
        // The occurrence counting from year y when its date falls into `range`: an offset may
        // move it into the year before or after, where the sheet shows it.
        const auto inRange = [&](int y, YearRange range) -> std::optional<Occurrence> {
            const std::optional<Occurrence> o = OccurrenceOfYear(dates, y);
            if (o && o->date.year() >= range.first && o->date.year() <= range.last)
                return o;
            return std::nullopt;
        };
        const auto add = [&](const std::optional<Occurrence>& o, EventRepeat repeat, int year) {
            if (!o)
                return;
            CalendarEvent one = event;
            one.date = o->date;
            one.repeat = repeat;
            one.uid = EventUids::Uid(key, year);
            one.alarmDaysBefore = DaysBefore(*o);
            events.push_back(std::move(one));
        };
        if (NoRuleFollows(entry)) {
            AddEachDay(event, dates, key, years, events);
            continue;
        }
        const bool perYear =
            entry.date.kind == RuleKind::Easter ||
            (entry.date.kind == RuleKind::Yearly && !SameDayEveryYear(entry, dates, years.first));
        if (perYear) {
            // No recurrence rule can follow Easter: one event in each year of the range.
            for (int y = years.first - 1; y <= years.last + 1 && !events.stopped(); ++y)
                add(inRange(y, years), EventRepeat::Once, y);
        } else if (entry.date.kind == RuleKind::Yearly) {
            const YearRange ahead{years.first, lastYear + 1};
            for (int y = years.first - 1; y <= lastYear; ++y) {
                if (const auto o = inRange(y, ahead)) {
                    add(o, EventRepeat::Yearly, 0);
                    break;
                }
            }
        } else if (entry.date.kind == RuleKind::Fixed) {
            add(OccurrenceOfYear(dates, entry.date.date.year()), EventRepeat::Once, 0);
        } else if (entry.date.kind == RuleKind::Weekday) {
            AddWeekdayEvents(event, dates, key, years, events);
        }
    }
}

} // namespace

bool ForEachCalendarEvent(const CalendarModel& model, YearRange years,
                          const CalendarEventSink& sink) {
    EventStream events(sink);
    AddAppointments(model, years, events);
    AddBirthdays(model, years, events);
    AddSpecialDays(model, years, events);
    return !events.stopped();
}

std::vector<CalendarEvent> CalendarEvents(const CalendarModel& model, YearRange years) {
    std::vector<CalendarEvent> events;
    ForEachCalendarEvent(model, years, [&](CalendarEvent&& event) {
        events.push_back(std::move(event));
        return true;
    });
    return events;
}

} // namespace kalender
