#include "ics/icalendarwriter.h"

#include <libical/ical.h>

#include <QHash>

#include <memory>

namespace kalender {

namespace {

// libical's objects, freed by the function libical gives for each kind.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T* object) const { Free(object); }
};
using Component = std::unique_ptr<icalcomponent, FreeWith<icalcomponent_free>>;
using Property = std::unique_ptr<icalproperty, FreeWith<icalproperty_free>>;

// A text that libical wrote into a buffer of its own, which is freed here.
QByteArray TakeText(char* text) {
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

QByteArray Text(icalcomponent* component) {
    return TakeText(icalcomponent_as_ical_string_r(component));
}

QByteArray Text(icalproperty* property) {
    return TakeText(icalproperty_as_ical_string_r(property));
}

icaltimetype DateValue(QDate date) {
    icaltimetype value = icaltime_null_date();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    return value;
}

icaltimetype DateTimeValue(QDate date, QTime time, const icaltimezone* zone) {
    icaltimetype value = icaltime_null_time();
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    value.hour = time.hour();
    value.minute = time.minute();
    value.second = time.second();
    return zone ? icaltime_set_timezone(&value, zone) : value;
}

// A zone of constant offset 0 is written as UTC: "Z" times need no VTIMEZONE.
bool IsUtc(const QTimeZone& zone, const QDateTime& at) {
    return zone.isValid() && zone.offsetFromUtc(at) == 0 && !zone.hasDaylightTime();
}

// Where the events' times of day lie: libical's zone and the VTIMEZONE that names it.
class TimeZoneOfTimes {
public:
    TimeZoneOfTimes(const QTimeZone& zone, const QDateTime& at) {
        if (IsUtc(zone, at)) {
            zone_ = icaltimezone_get_utc_timezone();
            return;
        }
        const QByteArray id = zone.id();
        const icaltimezone* known = icaltimezone_get_builtin_timezone(id.constData());
        if (!known)
            return; // floating times: the same clock time wherever the calendar is read
        // libical names the zones of the system's data with a prefix of its own; other
        // programs know them by the IANA name.
        icalcomponent* component =
            icalcomponent_new_clone(icaltimezone_get_component(const_cast<icaltimezone*>(known)));
        icalproperty* tzid = icalcomponent_get_first_property(component, ICAL_TZID_PROPERTY);
        icalproperty_set_tzid(tzid, id.constData());
        owned_ = icaltimezone_new();
        icaltimezone_set_component(owned_, component);
        zone_ = owned_;
        tzid_ = id;
    }
    ~TimeZoneOfTimes() {
        if (owned_)
            icaltimezone_free(owned_, 1);
    }
    TimeZoneOfTimes(const TimeZoneOfTimes&) = delete;
    TimeZoneOfTimes& operator=(const TimeZoneOfTimes&) = delete;

    const icaltimezone* zone() const { return zone_; }
    const QByteArray& tzid() const { return tzid_; } // empty for UTC and floating times

    void addDefinitionTo(icalcomponent* calendar) const {
        if (owned_)
            icalcomponent_add_component(
                calendar, icalcomponent_new_clone(icaltimezone_get_component(owned_)));
    }

private:
    icaltimezone* owned_ = nullptr;
    const icaltimezone* zone_ = nullptr;
    QByteArray tzid_;
};

icalrecurrencetype RecurrenceOf(const CalendarEvent& event) {
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    switch (event.repeat) {
    case EventRepeat::Once:
        break;
    case EventRepeat::Yearly:
        rule.freq = ICAL_YEARLY_RECURRENCE;
        break;
    case EventRepeat::YearlyLastDayOfFebruary:
        rule.freq = ICAL_YEARLY_RECURRENCE;
        rule.by_month[0] = 2;
        rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
        rule.by_month_day[0] = -1;
        rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    case EventRepeat::Monthly:
        rule.freq = ICAL_MONTHLY_RECURRENCE;
        rule.by_month_day[0] = static_cast<short>(event.date.day());
        rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        break;
    case EventRepeat::Daily:
        rule.freq = ICAL_DAILY_RECURRENCE;
        rule.interval = static_cast<short>(event.interval);
        rule.count = event.count;
        break;
    }
    return rule;
}

icalcomponent* AlarmOf(int daysBefore, const QByteArray& summary) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(summary.constData()));
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    trigger.duration.is_neg = 1;
    trigger.duration.days = static_cast<unsigned int>(daysBefore);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    return alarm;
}

// The content lines that many events share (the stamp, the duration, the rules, the
// categories), each written by libical once: writing a property costs libical a dozen small
// allocations, and thousands of events share a handful of these lines.
class SharedLines {
public:
    explicit SharedLines(icaltimetype stamp)
        : stamp_(Text(Property(icalproperty_new_dtstamp(stamp)).get())),
          hour_(Text(Property(icalproperty_new_duration(icaldurationtype_from_int(3600))).get())) {}

    // Appends the event's shared lines.
    void appendTo(QByteArray& bytes, const CalendarEvent& event) {
        bytes += stamp_;
        if (event.time.isValid())
            bytes += hour_;
        if (event.repeat != EventRepeat::Once)
            bytes += cached(rules_, RuleKey(event),
                            [&] { return icalproperty_new_rrule(RecurrenceOf(event)); });
        if (!event.category.isEmpty())
            bytes += cached(categories_, event.category, [&] {
                return icalproperty_new_categories(event.category.toUtf8().constData());
            });
    }

private:
    // What a rule depends on: its kind, the day of the month, the interval and the count.
    static qint64 RuleKey(const CalendarEvent& event) {
        return ((static_cast<qint64>(event.repeat) * 32 + event.date.day()) * 65536 +
                event.interval) *
                   65536 +
               event.count;
    }

    template <typename Key, typename Make>
    const QByteArray& cached(QHash<Key, QByteArray>& lines, const Key& key, Make make) {
        auto found = lines.find(key);
        if (found == lines.end())
            found = lines.insert(key, Text(Property(make()).get()));
        return *found;
    }

    QByteArray stamp_;
    QByteArray hour_;
    QHash<qint64, QByteArray> rules_;
    QHash<QString, QByteArray> categories_;
};

// The event's own properties; a date without DTEND lasts one day.
icalcomponent* EventOf(const CalendarEvent& event, const TimeZoneOfTimes& zone) {
    icalcomponent* vevent = icalcomponent_new_vevent();
    const QByteArray summary = event.summary.toUtf8();
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.toUtf8().constData()));
    if (event.time.isValid()) {
        icalproperty* start =
            icalproperty_new_dtstart(DateTimeValue(event.date, event.time, zone.zone()));
        if (!zone.tzid().isEmpty())
            icalproperty_add_parameter(start, icalparameter_new_tzid(zone.tzid().constData()));
        icalcomponent_add_property(vevent, start);
    } else {
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(DateValue(event.date)));
    }
    icalcomponent_add_property(vevent, icalproperty_new_summary(summary.constData()));
    if (!event.description.isEmpty())
        icalcomponent_add_property(
            vevent, icalproperty_new_description(event.description.toUtf8().constData()));
    if (event.alarmDaysBefore)
        icalcomponent_add_component(vevent, AlarmOf(*event.alarmDaysBefore, summary));
    return vevent;
}

} // namespace

QByteArray ProductId() {
    return QByteArrayLiteral("-//Kalender//Kalender 4.00//DE");
}

QByteArray WriteICalendar(const std::vector<CalendarEvent>& events, const QTimeZone& zone,
                          const QDateTime& stamp) {
    const Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(ProductId().constData()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty* name = icalproperty_new_x("Kalender");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);

    const TimeZoneOfTimes times(zone, stamp);
    times.addDefinitionTo(calendar.get());
    const QDateTime utc = stamp.toUTC();
    const icaltimetype stampValue =
        DateTimeValue(utc.date(), utc.time(), icaltimezone_get_utc_timezone());

    // Each event is written by libical on its own and freed at once, its shared lines put in
    // behind its first line, and the events put in before the calendar's end: one tree of
    // thousands of events, written and freed as a whole, costs several times as much.
    QByteArray bytes = Text(calendar.get());
    const QByteArray end = QByteArrayLiteral("END:VCALENDAR\r\n");
    if (!bytes.endsWith(end))
        return bytes;
    bytes.chop(end.size());
    bytes.reserve(bytes.size() + static_cast<qsizetype>(events.size()) * 400);
    SharedLines shared(stampValue);
    const QByteArray begin = QByteArrayLiteral("BEGIN:VEVENT\r\n");
    for (const CalendarEvent& event : events) {
        const QByteArray own = Text(Component(EventOf(event, times)).get());
        if (!own.startsWith(begin))
            continue;
        bytes += begin;
        shared.appendTo(bytes, event);
        bytes += QByteArrayView(own).sliced(begin.size());
    }
    bytes += end;
    return bytes;
}

} // namespace kalender
