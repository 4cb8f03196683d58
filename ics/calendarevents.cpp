#include "ics/calendarevents.h"

#include "files/baseline.h"
#include "files/readers.h"
#include "ics/eventuids.h"
#include "model/datetext.h"
#include "model/germannames.h"
#include "model/numbertext.h"
#include "model/ruletext.h"
#include "rules/calendarrules.h"
#include "views/movabledays.h"
#include "views/recurringdates.h"

#include <memory>
#include <utility>

namespace kalender {

namespace {

// Eight years hold a leap year, so a yearly date on 29 February is found within them.
constexpr int YearsToFindAYearlyDate = 8;

bool IsBlank(const QString& text) {
    return QStringView(text).trimmed().isEmpty();
}

QString Joined(std::initializer_list<QStringView> fields) {
    qsizetype size = 0;
    for (const QStringView field : fields)
        size += field.size() + 1;
    QString joined;
    joined.reserve(size);
    for (const QStringView field : fields) {
        joined += field;
        joined += u'\x1f'; // a separator no line contains
    }
    return joined;
}

// Days from the reminder's first day to the date, when that lies before the date.
// `remindFromIn(k)` resolves the remind-from for the date's year or month moved by k: a
// remind-from that resolves after the date belongs to the period before (across the end of
// the year or month), as the reminders read it.
template <typename RemindFromIn>
std::optional<int> DaysBefore(QDate date, RemindFromIn remindFromIn) {
    QDate remindFrom = remindFromIn(0);
    if (remindFrom.isValid() && remindFrom > date)
        remindFrom = remindFromIn(-1);
    if (!date.isValid() || !remindFrom.isValid() || remindFrom >= date)
        return std::nullopt;
    return static_cast<int>(remindFrom.daysTo(date));
}

// "hh:mm" as a time of day, else invalid (QTime::fromString costs more than the rest of an
// appointment's event).
QTime TimeOfDay(QStringView text) {
    const auto digit = [&](int i) { return text[i].isDigit() ? text[i].digitValue() : -100; };
    if (text.size() != 5 || text[2] != u':')
        return QTime();
    const int hour = digit(0) * 10 + digit(1);
    const int minute = digit(3) * 10 + digit(4);
    return hour >= 0 && minute >= 0 ? QTime(hour, minute) : QTime();
}

std::pair<int, int> MonthMovedBy(QDate date, int k) {
    const int months = date.year() * 12 + (date.month() - 1) + k;
    return {months % 12 + 1, months / 12};
}

// The text after the time as the file gives it, a ";" in it kept; the reader's copy turned each
// ";" into ". ".
QString AppointmentSummary(const AppointmentEntry& entry, const QString& fileLine, bool hasTime) {
    const BaseLine parsed = ParseBaseLine(fileLine);
    const bool fromFile = parsed.parsed();
    QString text = fromFile ? fileLine.mid(parsed.p) : entry.Text;
    if (hasTime)
        text.remove(0, entry.Time.size());
    // The separator behind the time field, also when that field is empty.
    const QString separator = fromFile ? QStringLiteral(";") : QStringLiteral(". ");
    if (text.startsWith(separator))
        text.remove(0, separator.size());
    return text.trimmed();
}

// The first day from the start of the year on which a yearly appointment falls: 29 February
// waits for a leap year. Invalid when the text never reads as a date.
QDate FirstYearlyDate(QStringView date, int firstYear) {
    for (int y = firstYear; y < firstYear + YearsToFindAYearlyDate; ++y) {
        const QDate first = ReadDateText(ResolveAppointmentDateText(date, 1, y));
        if (first.isValid())
            return first;
    }
    return QDate();
}

// The same for a monthly appointment: the 31st waits for January, the 30th of February for
// March.
QDate FirstMonthlyDate(QStringView date, int firstYear) {
    for (int month = 1; month <= 12; ++month) {
        const QDate first = ReadDateText(ResolveAppointmentDateText(date, month, firstYear));
        if (first.isValid())
            return first;
    }
    return QDate();
}

// The date field as the file gives it: the reader writes each occurrence's own date.
FieldText FileDate(const AppointmentEntry& entry, const QString& fileLine) {
    const BaseLine parsed = ParseBaseLine(fileLine);
    return parsed.parsed() ? parsed.date : entry.Date;
}

bool EndsWithRepeatMark(QStringView date) {
    return !date.isEmpty() && (date.back() == u'd' || date.back() == u'D');
}

// A repeat starts a series on its day and month every year: one event per series that reaches
// into the range (the one of the year before runs into its first January), each with the count of
// its own occurrences and the alarm as far ahead as the line's remind-from.
void AddRepeatSeries(const CalendarEvent& common, const AppointmentEntry& entry,
                     const QString& fileLine, int occurrences, YearRange years, EventUids& uids,
                     std::vector<CalendarEvent>& events) {
    const BaseLine parsed = ParseBaseLine(fileLine);
    const DateRule date =
        ReadDateRule(parsed.parsed() ? parsed.date : entry.Date, RuleField::AppointmentDate);
    const DateRule remindFrom = ReadDateRule(parsed.parsed() ? parsed.remindFrom : entry.RemindFrom,
                                             RuleField::RepeatRemindFrom);
    if (date.kind != RuleKind::Repeat)
        return;
    const EntryDates dates{&date, &remindFrom, 0, true, false, occurrences};
    const QString key = uids.next(fileLine.isEmpty() ? entry.Text : fileLine);
    if (date.interval == 0) {
        // One occurrence a year: the yearly rule from the first year of the range.
        const std::optional<Occurrence> first = NextOccurrence(dates, QDate(years.first, 1, 1));
        if (!first)
            return;
        CalendarEvent event = common;
        event.repeat = EventRepeat::Yearly;
        event.date = first->date;
        if (first->remindFrom.isValid() && first->remindFrom < event.date)
            event.alarmDaysBefore = static_cast<int>(first->remindFrom.daysTo(event.date));
        event.uid = EventUids::Uid(key);
        events.push_back(std::move(event));
        return;
    }
    std::vector<Occurrence> series;
    for (int year = years.first - 1; year <= years.last; ++year) {
        const QDate start(year, date.month, date.day);
        if (!start.isValid())
            continue;
        series.clear();
        OccurrencesIn(dates, start, QDate(year + 1, date.month, 1).addDays(date.day - 2), series);
        if (series.empty())
            continue;
        CalendarEvent event = common;
        event.repeat = EventRepeat::Daily;
        event.interval = date.interval;
        event.count = static_cast<int>(series.size());
        event.date = series.front().date;
        const QDate from = series.front().remindFrom;
        if (from.isValid() && from < event.date)
            event.alarmDaysBefore = static_cast<int>(from.daysTo(event.date));
        event.uid = EventUids::Uid(key, year);
        events.push_back(std::move(event));
    }
}

void AddAppointments(const AppointmentTableType& table, YearRange years,
                     std::vector<CalendarEvent>& events) {
    EventUids uids(QStringLiteral("CALENDAR.TXT"));
    for (int i = 1; i <= table.count; ++i) {
        const AppointmentEntry& entry = table[i];
        // The occurrences of one repeated line follow each other and share its number.
        int occurrences = 1;
        while (entry.SourceLine > 0 && i + occurrences <= table.count &&
               table[i + occurrences].SourceLine == entry.SourceLine)
            ++occurrences;
        i += occurrences - 1;
        if (entry.Date.isEmpty() || IsBlank(entry.Text))
            continue;

        CalendarEvent event;
        event.category = QStringLiteral("Termin");
        event.time = TimeOfDay(entry.Time);
        const QString& fileLine = table.FileLine(i);
        event.summary = AppointmentSummary(entry, fileLine, event.time.isValid());
        const FieldText& remindFrom = entry.RemindFrom;
        if (EndsWithRepeatMark(FileDate(entry, fileLine))) {
            AddRepeatSeries(event, entry, fileLine, occurrences, years, uids, events);
            continue;
        }
        if (HasYearMarker(entry.Date)) {
            event.repeat = EventRepeat::Yearly;
            event.date = FirstYearlyDate(entry.Date, years.first);
            const QDate date = event.date;
            event.alarmDaysBefore = DaysBefore(date, [&](int k) {
                return ReadDateText(
                    ResolveAppointmentDateText(remindFrom, date.month(), date.year() + k));
            });
        } else if (HasMonthMarker(entry.Date)) {
            event.repeat = EventRepeat::Monthly;
            event.date = FirstMonthlyDate(entry.Date, years.first);
            const QDate date = event.date;
            event.alarmDaysBefore = DaysBefore(date, [&](int k) {
                const auto [month, year] = MonthMovedBy(date, k);
                return ReadDateText(ResolveAppointmentDateText(remindFrom, month, year));
            });
        } else {
            event.date = ReadDateText(entry.Date);
            event.alarmDaysBefore =
                DaysBefore(event.date, [&](int) { return ReadDateText(remindFrom); });
        }
        if (!event.date.isValid() || (event.repeat == EventRepeat::Daily && event.interval < 1))
            continue;
        event.uid = EventUids::Uid(uids.next(fileLine.isEmpty() ? entry.Text : fileLine));
        events.push_back(std::move(event));
    }
}

void AddBirthdays(const BirthdayTableType& table, YearRange years,
                  std::vector<CalendarEvent>& events) {
    EventUids uids(QStringLiteral("BIRTHDAY.TXT"));
    for (int i = 1; i <= table.count; ++i) {
        const BirthdayEntry& entry = table[i];
        if (entry.FileDate.isEmpty() || IsBlank(entry.Text))
            continue;
        const QString key =
            uids.next(Joined({entry.FileDate, entry.FileRemindFrom, entry.BirthYear, entry.Text}));
        CalendarEvent event;
        event.summary = entry.Text.trimmed() + QStringLiteral(" (Geburtstag)");
        event.category = QStringLiteral("Geburtstag");
        const bool knownYear = BeginsWithNumber(entry.BirthYear);
        const std::int64_t birthYear = knownYear ? LeadingInteger(entry.BirthYear) : 0;
        if (knownYear)
            event.description = QStringLiteral("Geburtsjahr ") + QString::number(birthYear);
        if (HasYearMarker(entry.FileDate)) {
            // The series begins in the birth year when that is a year before the range's first.
            const int start =
                knownYear && birthYear >= FirstSupportedYear && birthYear <= years.first
                    ? static_cast<int>(birthYear)
                    : years.first;
            event.repeat = entry.FileDate.view().startsWith(u"29.02.")
                               ? EventRepeat::YearlyLastDayOfFebruary
                               : EventRepeat::Yearly;
            event.date = ReadDateText(ResolveBirthdayDateText(entry.FileDate, start));
        } else {
            event.date = ReadDateText(entry.FileDate);
        }
        if (!event.date.isValid())
            continue;
        const QDate date = event.date;
        event.alarmDaysBefore = DaysBefore(date, [&](int k) {
            return ReadDateText(ResolveBirthdayDateText(entry.FileRemindFrom, date.year() + k));
        });
        event.uid = EventUids::Uid(key);
        events.push_back(std::move(event));
    }
}

bool IsEasterRelative(QStringView date) {
    return date.left(2).compare(u"ot", Qt::CaseInsensitive) == 0 ||
           date.mid(3, 2).compare(u"om", Qt::CaseInsensitive) == 0;
}

// The effective dates of every special day in each of a run of years, as the month sheet of
// that year finds them.
class EffectiveDates {
public:
    EffectiveDates(const SpecialDayTableType& table, int firstYear, int lastYear)
        : firstYear_(firstYear) {
        auto scratch = std::make_unique<DateTables>();
        for (int year = firstYear; year <= lastYear; ++year) {
            scratch->SpecialDayTable.count = table.count;
            for (int i = 1; i <= table.count; ++i) {
                SpecialDayEntry& copy = scratch->SpecialDayTable[i];
                copy.Date = table[i].FileDate;
                copy.RemindFrom = table[i].FileRemindFrom;
                copy.Offset = table[i].Offset;
            }
            ResolveSpecialDayEntries(year, *scratch);
            std::vector<QDate>& dates = byYear_.emplace_back(table.count + 1);
            for (int i = 1; i <= table.count; ++i)
                dates[static_cast<std::size_t>(i)] = GridEffectiveDate(scratch->SpecialDayTable[i]);
        }
    }

    QDate of(int entry, int year) const {
        return byYear_[static_cast<std::size_t>(year - firstYear_)]
                      [static_cast<std::size_t>(entry)];
    }

    // The date of that year's day when it falls into the range of years: an offset may move
    // it into the year before or after, where the sheet shows it.
    QDate inRange(int entry, int year, YearRange range) const {
        const QDate date = of(entry, year);
        return date.isValid() && date.year() >= range.first && date.year() <= range.last ? date
                                                                                         : QDate();
    }

private:
    int firstYear_;
    std::vector<std::vector<QDate>> byYear_;
};

// Whether a yearly special day falls on the same day and month every year: always without an
// offset (29 February then only in leap years), else when eight years agree.
bool SameDayEveryYear(const SpecialDayEntry& entry, const EffectiveDates& dates, int index,
                      int firstYear) {
    if (LeadingInteger(entry.Offset) == 0)
        return true;
    const QDate first = dates.of(index, firstYear);
    for (int y = firstYear; y < firstYear + YearsToFindAYearlyDate; ++y) {
        const QDate date = dates.of(index, y);
        if (!date.isValid() || date.day() != first.day() || date.month() != first.month())
            return false;
    }
    return true;
}

void AddSpecialDays(const SpecialDayTableType& table, YearRange years,
                    std::vector<CalendarEvent>& events) {
    EventUids uids(QStringLiteral("XTRADATE.TXT"));
    const int lastYear = std::max(years.last + 1, years.first + YearsToFindAYearlyDate - 1);
    // From the year before: its day may be moved into the range.
    const EffectiveDates dates(table, years.first - 1, lastYear);
    for (int i = 1; i <= table.count; ++i) {
        const SpecialDayEntry& entry = table[i];
        if (entry.FileDate.isEmpty() || IsBlank(entry.Text))
            continue;
        const QString key = uids.next(
            Joined({entry.FileDate, entry.FileRemindFrom, entry.Offset, entry.Kind, entry.Text}));
        CalendarEvent event;
        event.summary = entry.Text.trimmed();
        event.category = SpecialDayCategory(entry.Kind);
        const auto add = [&](QDate date, EventRepeat repeat, int year) {
            if (!date.isValid())
                return;
            CalendarEvent one = event;
            one.date = date;
            one.repeat = repeat;
            one.uid = EventUids::Uid(key, year);
            one.alarmDaysBefore = DaysBefore(date, [&](int k) {
                QString remindFrom = entry.FileRemindFrom.toString();
                ReplaceYearMarker(remindFrom, date.year() + k);
                return ReadDateText(remindFrom);
            });
            events.push_back(std::move(one));
        };
        const bool perYear =
            IsEasterRelative(entry.FileDate) ||
            (HasYearMarker(entry.FileDate) && !SameDayEveryYear(entry, dates, i, years.first));
        if (perYear) {
            // No recurrence rule can follow Easter: one event in each year of the range.
            for (int y = years.first - 1; y <= years.last + 1; ++y)
                add(dates.inRange(i, y, years), EventRepeat::Once, y);
        } else if (HasYearMarker(entry.FileDate)) {
            const YearRange ahead{years.first, lastYear + 1};
            for (int y = years.first - 1; y <= lastYear; ++y) {
                if (dates.inRange(i, y, ahead).isValid()) {
                    add(dates.inRange(i, y, ahead), EventRepeat::Yearly, 0);
                    break;
                }
            }
        } else {
            add(dates.of(i, years.first), EventRepeat::Once, 0);
        }
    }
}

} // namespace

QString SpecialDayCategory(QStringView kind) {
    return SpecialDayKindName(kind);
}

std::vector<CalendarEvent> CalendarEvents(const DateTables& tables, YearRange years) {
    std::vector<CalendarEvent> events;
    AddAppointments(tables.AppointmentTable, years, events);
    AddBirthdays(tables.BirthdayTable, years, events);
    AddSpecialDays(tables.SpecialDayTable, years, events);
    return events;
}

} // namespace kalender
