#include "ics/icalendarwriter.h"

#include "model/plaintext.h"

#include <libical/ical.h>

#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>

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

// A text value as RFC 5545 allows it: no control characters but tab and line feed (which
// libical escapes), and no NUL that would end the text early.
QByteArray TextValue(const QString& text) {
    return WithoutControlCharacters(text).toUtf8();
}

QByteArray Text(icalcomponent* component) {
    return TakeText(icalcomponent_as_ical_string_r(component));
}

QByteArray Text(icalproperty* property) {
    return TakeText(icalproperty_as_ical_string_r(property));
}

// A zone of constant offset 0 is written as UTC: "Z" times need no VTIMEZONE.
bool IsUtc(const QTimeZone& zone, const QDateTime& at) {
    return zone.isValid() && zone.offsetFromUtc(at) == 0 && !zone.hasDaylightTime();
}

// Where the events' times of day lie: libical's zone and the VTIMEZONE that names it.
class TimeZoneOfTimes {
public:
    // The VTIMEZONE holds the rules in force from 1 January of `firstYear` on: the zone's
    // history before (back to local mean time) is of no use to the events and costs every
    // reader that works through it.
    TimeZoneOfTimes(const QTimeZone& zone, const QDateTime& at, int firstYear) {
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
        if (firstYear > 1) {
            // Two days before the year in UTC: every zone's 1 January lies after the start.
            icaltimetype start = icaltime_null_time();
            start.year = firstYear - 1;
            start.month = 12;
            start.day = 30;
            start.zone = icaltimezone_get_utc_timezone();
            icaltimezone_truncate_vtimezone(component, start, icaltime_null_time(), 0);
        }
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
    case EventRepeat::Rule:
        rule = icalrecurrencetype_from_string(event.rule.toLatin1().constData());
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

// A moment in UTC within the years 0001 to 9999 that iCalendar's four digits hold: a clock at
// 31.12.9999 23:59 west of Greenwich is in the year 10000 in UTC, one at 01.01.0001 00:00 east of
// it in the year 0.
QDateTime WithinWritableYears(const QDateTime& utc) {
    const QDateTime first(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc());
    return utc < first ? first : (utc > last ? last : utc);
}

// The content lines that many events share (the stamp, the duration, the rules, the
// categories), each written by libical once: writing a property costs libical a dozen small
// allocations, and thousands of events share a handful of these lines.
class SharedLines {
public:
    // The stamp is written here, as the start is: libical writes a moment after 3000 as zeros.
    explicit SharedLines(const QDateTime& utcStamp)
        : stamp_("DTSTAMP:" +
                 WithinWritableYears(utcStamp)
                     .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
                     .toLatin1() +
                 "\r\n"),
          hour_(Text(Property(icalproperty_new_duration(icaldurationtype_from_int(3600))).get())) {}

    // Appends the event's shared lines.
    void appendTo(QByteArray& bytes, const CalendarEvent& event) {
        bytes += stamp_;
        if (event.time.isValid())
            bytes += hour_;
        if (event.repeat == EventRepeat::Rule) // a weekday form's rule is its own
            bytes += Text(Property(icalproperty_new_rrule(RecurrenceOf(event))).get());
        else if (event.repeat != EventRepeat::Once)
            bytes += cached(rules_, RuleKey(event),
                            [&] { return icalproperty_new_rrule(RecurrenceOf(event)); });
        if (!event.category.isEmpty())
            bytes += cached(categories_, event.category, [&] {
                return icalproperty_new_categories(TextValue(event.category).constData());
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

// The start, written here for every year up to 9999: libical writes the dates after 3000 as
// zeros.
QByteArray StartLine(const CalendarEvent& event, const TimeZoneOfTimes& zone) {
    if (!event.time.isValid())
        return "DTSTART;VALUE=DATE:" + event.date.toString(QStringLiteral("yyyyMMdd")).toLatin1() +
               "\r\n";
    QByteArray line = "DTSTART";
    if (!zone.tzid().isEmpty())
        line += ";TZID=" + zone.tzid();
    line += ':' + event.date.toString(QStringLiteral("yyyyMMdd")).toLatin1() + 'T' +
            event.time.toString(QStringLiteral("HHmmss")).toLatin1();
    if (zone.zone() == icaltimezone_get_utc_timezone())
        line += 'Z';
    return line + "\r\n";
}

// The event's own properties but its start; a date without DTEND lasts one day.
icalcomponent* EventOf(const CalendarEvent& event) {
    icalcomponent* vevent = icalcomponent_new_vevent();
    const QByteArray summary = TextValue(event.summary);
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.toUtf8().constData()));
    icalcomponent_add_property(vevent, icalproperty_new_summary(summary.constData()));
    if (!event.description.isEmpty())
        icalcomponent_add_property(
            vevent, icalproperty_new_description(TextValue(event.description).constData()));
    if (event.alarmDaysBefore)
        icalcomponent_add_component(vevent, AlarmOf(*event.alarmDaysBefore, summary));
    return vevent;
}

constexpr QByteArrayView CalendarEnd = "END:VCALENDAR\r\n";

} // namespace

QByteArray ProductId() {
    return QByteArrayLiteral("-//Kalender//Kalender 4.00//DE");
}

struct ICalendarWriter::Parts {
    Parts(const QTimeZone& zone, const QDateTime& stamp, int firstYear)
        : times(zone, stamp, firstYear), shared(stamp.toUTC()) {}
    TimeZoneOfTimes times;
    SharedLines shared;
    QByteArray event; // the text of one event, its capacity kept from event to event
};

ICalendarWriter::ICalendarWriter(const QTimeZone& zone, const QDateTime& stamp, int firstYear,
                                 ICalendarSink sink)
    : parts_(std::make_unique<Parts>(zone, stamp, firstYear)), sink_(std::move(sink)) {}

ICalendarWriter::~ICalendarWriter() = default;

bool ICalendarWriter::begin() {
    const Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(ProductId().constData()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty* name = icalproperty_new_x("Kalender");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    parts_->times.addDefinitionTo(calendar.get());
    // The calendar's head as libical writes it, without its end: the events follow one by one.
    QByteArray head = Text(calendar.get());
    if (!head.endsWith(CalendarEnd))
        return false;
    head.chop(CalendarEnd.size());
    return sink_(head);
}

bool ICalendarWriter::add(const CalendarEvent& event) {
    // Each event is written by libical on its own and freed at once, its shared lines put in
    // behind its first line: one tree of thousands of events costs several times as much.
    const QByteArray own = Text(Component(EventOf(event)).get());
    const QByteArrayView begin = "BEGIN:VEVENT\r\n";
    if (!own.startsWith(begin))
        return true;
    QByteArray& bytes = parts_->event;
    bytes.clear();
    bytes += begin;
    parts_->shared.appendTo(bytes, event);
    // The start follows the UID, a line of its own (never folded: it is short).
    const qsizetype uidEnd = own.indexOf("\r\n", begin.size()) + 2;
    bytes += QByteArrayView(own).sliced(begin.size(), uidEnd - begin.size());
    bytes += StartLine(event, parts_->times);
    bytes += QByteArrayView(own).sliced(uidEnd);
    return sink_(bytes);
}

bool ICalendarWriter::end() {
    return sink_(CalendarEnd);
}

QByteArray WriteICalendar(const std::vector<CalendarEvent>& events, const QTimeZone& zone,
                          const QDateTime& stamp) {
    std::optional<int> firstYear;
    for (const CalendarEvent& event : events)
        if (event.time.isValid())
            firstYear = std::min(firstYear.value_or(event.date.year()), event.date.year());
    QByteArray bytes;
    ICalendarWriter writer(zone, stamp, firstYear.value_or(stamp.date().year()),
                           [&](QByteArrayView text) {
                               bytes += text;
                               return true;
                           });
    writer.begin();
    for (const CalendarEvent& event : events)
        writer.add(event);
    writer.end();
    return bytes;
}

} // namespace kalender
