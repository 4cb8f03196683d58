#include "rules/calendarrules.h"

#include "model/datetext.h"
#include "model/easter.h"
#include "model/numbertext.h"

#include <algorithm>
#include <cmath>

namespace kalender {

namespace {

bool Supported(int year) {
    return year >= FirstSupportedYear && year <= LastSupportedYear;
}

// Whether a rule bounded to years ("2019-2200", a weekday form's "2027") holds in `year`.
bool HoldsIn(const DateRule& rule, int year) {
    return rule.year == 0 || (year >= rule.year && year <= rule.lastYear);
}

// The day and month of a yearly rule in one year; invalid where the year lacks it or the rule
// does not hold in it.
QDate YearlyIn(const DateRule& rule, int year, bool leapDayOn28th) {
    if (!Supported(year) || !HoldsIn(rule, year))
        return {};
    const QDate date(year, rule.month, rule.day);
    if (!date.isValid() && leapDayOn28th && rule.month == 2 && rule.day == 29)
        return QDate(year, 2, 28);
    return date;
}

// Months counted from year 0, so that stepping across a year's end is one addition.
int MonthNumber(QDate date) {
    int year = 0;
    int month = 0;
    date.getDate(&year, &month, nullptr);
    return year * 12 + month - 1;
}
QDate DayOfMonthNumber(int monthNumber, int day) {
    const int year = monthNumber / 12;
    if (!Supported(year))
        return {};
    return QDate(year, monthNumber % 12 + 1, day);
}

// The days a weekday rule names for the month `monthNumber`, in date order, until `each`
// returns false (then false); a ">" or "<" form's day may lie in the month after or before.
template <typename Each> bool WeekdayDaysOfMonth(const DateRule& rule, int monthNumber, Each each) {
    const int year = monthNumber / 12;
    const int month = monthNumber % 12 + 1;
    if ((rule.month != 0 && rule.month != month) || !HoldsIn(rule, year) || !Supported(year))
        return true;
    const QDate first(year, month, 1);
    const int length = first.daysInMonth();                                    // [28, 31]
    const int firstOfWeekday = 1 + (rule.weekday - first.dayOfWeek() + 7) % 7; // [1, 7]
    switch (rule.form) {
    case WeekdayForm::Every:
        for (int day = firstOfWeekday; day <= length; day += 7)
            if (!each(QDate(year, month, day)))
                return false;
        return true;
    case WeekdayForm::Nth: {
        const int day = firstOfWeekday + 7 * (rule.ordinal - 1);
        return day > length || each(QDate(year, month, day));
    }
    case WeekdayForm::Last: {
        const int lastWeekday = QDate(year, month, length).dayOfWeek();
        return each(QDate(year, month, length - (lastWeekday - rule.weekday + 7) % 7));
    }
    case WeekdayForm::OnOrAfter:
    case WeekdayForm::OnOrBefore: {
        // A month without the day gives none, as "31.mm" skips the short months.
        if (rule.day > length)
            return true;
        const QDate anchor(year, month, rule.day);
        const int shift = rule.form == WeekdayForm::OnOrAfter
                              ? (rule.weekday - anchor.dayOfWeek() + 7) % 7
                              : -((anchor.dayOfWeek() - rule.weekday + 7) % 7);
        const QDate day = AddDaysSupported(anchor, shift);
        return !day.isValid() || each(day);
    }
    case WeekdayForm::LastDay:
        return each(QDate(year, month, length));
    }
    return true;
}

// The latest day a weekday rule names on or before `day`; invalid when there is none. A rule of
// every year names a day at least once in any fourteen months.
QDate LatestWeekdayDayOnOrBefore(const DateRule& rule, QDate day) {
    if (!day.isValid())
        return {};
    int from = MonthNumber(day) + 1; // a "<" form of the next month may fall before the day
    int to = from - 14;
    if (rule.year != 0) {
        // A form of some years: their months only, however long ago.
        from = std::min(from, rule.lastYear * 12 + 11);
        to = std::max(from - 14, rule.year * 12);
    }
    for (int month = from; month >= to; --month) {
        QDate latest;
        WeekdayDaysOfMonth(rule, month, [&](QDate d) {
            if (d > day)
                return false;
            latest = d;
            return true;
        });
        if (latest.isValid())
            return latest;
    }
    return {};
}

// The day the rule names in the year (or month) that `base` lies in; `step` years (months) on.
QDate SameKindBase(const EntryDates& e, QDate base, int step) {
    const DateRule& date = *e.date;
    if (date.kind == RuleKind::Monthly)
        return DayOfMonthNumber(MonthNumber(base) + step, date.day);
    if (date.kind == RuleKind::Easter)
        return Supported(base.year() + step) ? EasterSunday(base.year() + step) : QDate();
    return YearlyIn(date, base.year() + step, e.leapDayOn28th);
}

// The remind-from of the day `base` (before the offset) of a yearly, monthly, Easter or fixed
// entry; `baseYear` is base's year, handed in as the caller mostly knows it: splitting a date
// into its parts is the dearest step of the rules.
QDate RemindFromOf(const EntryDates& e, QDate base, int baseYear) {
    const DateRule& remind = *e.remindFrom;
    switch (remind.kind) {
    case RuleKind::Fixed:
        return remind.date;
    case RuleKind::Weekday:
        // The latest remind-from day on or before the occurrence.
        return LatestWeekdayDayOnOrBefore(remind, base);
    case RuleKind::Yearly: {
        QDate from = YearlyIn(remind, baseYear, e.leapDayOn28th);
        // The same kind on both sides: a remind-from after the date belongs to the year before;
        // so for a weekday date, which has its days in any year.
        if ((e.date->kind == RuleKind::Yearly || e.date->kind == RuleKind::Weekday) &&
            from.isValid() && from > base)
            from = YearlyIn(remind, baseYear - 1, e.leapDayOn28th);
        return from;
    }
    case RuleKind::Monthly: {
        QDate from = DayOfMonthNumber(MonthNumber(base), remind.day);
        if ((e.date->kind == RuleKind::Monthly || e.date->kind == RuleKind::Weekday) &&
            from.isValid() && from > base)
            from = DayOfMonthNumber(MonthNumber(base) - 1, remind.day);
        return from;
    }
    default:
        return {};
    }
}

QDate RemindFromOf(const EntryDates& e, QDate base) {
    return RemindFromOf(e, base, base.year());
}

// Whether the period of the day `base` began in the year (month) before: the remind-from has
// the date's kind and, in the same year (month), would come after it.
bool PeriodCrossesIntoIt(const EntryDates& e, QDate base) {
    if (e.remindFrom->kind != e.date->kind)
        return false;
    const QDate from = RemindFromOf(e, base);
    if (!from.isValid())
        return false;
    return e.date->kind == RuleKind::Monthly ? MonthNumber(from) < MonthNumber(base)
                                             : from.year() < base.year();
}

// A repeat's series of one year: its start, where the next one starts, and how far ahead each
// occurrence is announced.
struct Series {
    QDate start;
    QDate nextStart;
    std::optional<std::int64_t> lead; // none: not announced ahead
};

Series SeriesOf(const EntryDates& e, int year) {
    const DateRule& date = *e.date;
    Series series;
    if (!Supported(year))
        return series;
    series.start = QDate(year, date.month, date.day);
    series.nextStart = RepeatSeriesLastDay(date, year).addDays(1);
    if (!series.start.isValid() || e.remindFrom->kind != RuleKind::Yearly)
        return series;
    // The latest day and month of the remind-from on or before the start.
    QDate from = QDate(year, e.remindFrom->month, e.remindFrom->day);
    if (from.isValid() && from > series.start)
        from = QDate(year - 1, e.remindFrom->month, e.remindFrom->day);
    if (from.isValid())
        series.lead = from.daysTo(series.start);
    return series;
}

// Whether one of the special days falls on `day`.
bool AnyFallsOn(const std::vector<SpecialDay>& days, QDate day);

// Visits the occurrences dated in the span in date order until `visit` returns false.
template <typename Visitor> void Visit(const EntryDates& e, const DateSpan& span, Visitor visit) {
    const QDate first = span.first;
    const QDate last = span.last;
    if (!e.hasDates || !first.isValid() || !last.isValid() || first > last)
        return;
    // The remind-from is worked out only for an occurrence in the range.
    const auto offer = [&](QDate base, auto remindFrom) {
        const QDate date = e.offset == 0 ? base : AddDaysSupported(base, e.offset);
        if (!date.isValid() || date < first)
            return true;
        if (date > last)
            return false;
        if (e.givesWayTo && AnyFallsOn(*e.givesWayTo, date))
            return true;
        return visit(Occurrence{date, remindFrom()});
    };
    // The days the rule names that the offset moves into the range.
    const bool ownEnds = e.offset == 0 && span.supported;
    const QDate firstBase = ownEnds ? first : AddDaysSupported(first, -e.offset);
    const QDate lastBase = ownEnds ? last : AddDaysSupported(last, -e.offset);
    const QDate fromBase = firstBase.isValid() ? firstBase : QDate(FirstSupportedYear, 1, 1);
    const QDate toBase = lastBase.isValid() ? lastBase : QDate(LastSupportedYear, 12, 31);
    if (!firstBase.isValid() && !lastBase.isValid())
        return;

    const DateRule& date = *e.date;
    if (date.kind == RuleKind::Empty || date.kind == RuleKind::Unreadable)
        return;
    if (date.kind == RuleKind::Fixed) {
        offer(date.date, [&] { return RemindFromOf(e, date.date); });
        return;
    }
    // The months of the ends: the span's own without an offset.
    const int fromMonth = ownEnds ? span.firstMonth : MonthNumber(fromBase);
    const int toMonth = ownEnds ? span.lastMonth : MonthNumber(toBase);
    const int fromYear = fromMonth / 12;
    const int toYear = toMonth / 12;
    switch (date.kind) {
    case RuleKind::Empty:
    case RuleKind::Unreadable:
    case RuleKind::Fixed:
        return;
    case RuleKind::Yearly:
    case RuleKind::Easter: {
        // A yearly rule bounded to years: those only.
        const bool bounded = date.kind == RuleKind::Yearly && date.year != 0;
        const int lastYear = bounded ? std::min<int>(toYear, date.lastYear) : toYear;
        for (int year = bounded ? std::max<int>(fromYear, date.year) : fromYear; year <= lastYear;
             ++year) {
            const QDate base = date.kind == RuleKind::Easter
                                   ? (Supported(year) ? EasterSunday(year) : QDate())
                                   : YearlyIn(date, year, e.leapDayOn28th);
            if (base.isValid() && !offer(base, [&] { return RemindFromOf(e, base, year); }))
                return;
        }
        return;
    }
    case RuleKind::Monthly:
        for (int month = fromMonth; month <= toMonth; ++month) {
            const QDate base = DayOfMonthNumber(month, date.day);
            if (base.isValid() && !offer(base, [&] { return RemindFromOf(e, base, month / 12); }))
                return;
        }
        return;
    case RuleKind::Weekday: {
        // A ">" or "<" form of the month before or after may fall into the range.
        int from = fromMonth - 1;
        int to = toMonth + 1;
        if (date.year != 0) {
            from = std::max(from, date.year * 12);
            to = std::min(to, date.lastYear * 12 + 11);
        }
        for (int month = from; month <= to; ++month) {
            const bool goOn = WeekdayDaysOfMonth(date, month, [&](QDate base) {
                return offer(base, [&] { return RemindFromOf(e, base); });
            });
            if (!goOn)
                return;
        }
        return;
    }
    case RuleKind::Repeat:
        // A series may run into the next year, so the one of the year before is looked at.
        for (int year = fromYear - 1; year <= toYear; ++year) {
            const Series series = SeriesOf(e, year);
            if (!series.start.isValid())
                continue;
            const int step = date.interval;
            std::int64_t i = 0;
            if (step > 0 && series.start < fromBase)
                i = (series.start.daysTo(fromBase) + step - 1) / step;
            for (; i < e.occurrences && (step > 0 || i == 0); ++i) {
                const QDate base = AddDaysSupported(series.start, i * step);
                if (!base.isValid() || base >= series.nextStart || base > toBase)
                    break;
                const auto remindFrom = [&] {
                    return series.lead ? base.addDays(-*series.lead) : QDate();
                };
                if (!offer(base, remindFrom))
                    return;
            }
        }
        return;
    }
}

bool AnyFallsOn(const std::vector<SpecialDay>& days, QDate day) {
    const DateSpan span(day, day);
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    bool found = false;
    for (const SpecialDay& other : days) {
        // A fixed or yearly day without an offset is compared as it is: the many of a long file.
        const DateRule& rule = other.date;
        if (other.offsetDays == 0 && rule.kind == RuleKind::Fixed) {
            if (rule.date == day)
                return true;
            continue;
        }
        if (other.offsetDays == 0 && rule.kind == RuleKind::Yearly) {
            if (rule.day == dayOfMonth && rule.month == month && HoldsIn(rule, year))
                return true;
            continue;
        }
        Visit(DatesOf(other, OffsetReading::Sheet), span, [&](const Occurrence&) {
            found = true;
            return false;
        });
        if (found)
            return true;
    }
    return false;
}

// Whether an occurrence on `day` gives way to another entry's.
bool GivesWay(const EntryDates& e, QDate day) {
    return e.givesWayTo && AnyFallsOn(*e.givesWayTo, day);
}

// A test involving a date that cannot be read does not hold.
DueKind Decide(const Occurrence& o, QDate today, ReminderMode mode, bool& inPeriod) {
    inPeriod = false;
    if (o.remindFrom.isValid() && o.remindFrom <= today) {
        if (o.date == today) {
            inPeriod = true;
            return DueKind::Today;
        }
        return mode == AllRelevant ? DueKind::Upcoming : DueKind::None;
    }
    return o.date == today ? DueKind::Today : DueKind::None;
}

Due DueOf(const EntryDates& dates, QDate today, ReminderMode mode, bool& inPeriod) {
    inPeriod = false;
    const std::optional<Occurrence> next = NextOccurrence(dates, today);
    if (!next)
        return {};
    const DueKind kind = Decide(*next, today, mode, inPeriod);
    return kind == DueKind::None ? Due{} : Due{kind, *next};
}

} // namespace

double RepeatHorizon(double repeatYears) {
    const double horizon = RoundHalfEven(365.0 * repeatYears);
    return std::isnan(horizon) ? 0.0 : horizon;
}

std::int64_t RepeatOccurrences(const DateRule& date, double repeatYears, int year) {
    const double horizon = RepeatHorizon(repeatYears == 0.0 ? 1.0 : repeatYears);
    if (horizon < 0)
        return 0;
    if (date.kind != RuleKind::Repeat || date.interval == 0)
        return 1;
    const QDate start(year, date.month, date.day);
    if (!start.isValid())
        return 1;
    const double lastDay =
        std::min(horizon, static_cast<double>(start.daysTo(QDate(LastSupportedYear, 12, 31))));
    return static_cast<std::int64_t>(std::floor(lastDay / date.interval)) + 1;
}

std::int64_t RepeatSeriesLength(const DateRule& date, double repeatYears) {
    return RepeatOccurrences(date, repeatYears, 2000);
}

QDate RepeatSeriesLastDay(const DateRule& date, int year) {
    return QDate(year + 1, date.month, 1).addDays(date.day - 2);
}

bool NamesADayIn(const DateRule& rule, int year, int month, bool leapDayOn28th) {
    switch (rule.kind) {
    case RuleKind::Empty:
    case RuleKind::Unreadable:
        return false;
    case RuleKind::Fixed:
    case RuleKind::Easter:
    case RuleKind::Weekday:
        return true;
    case RuleKind::Yearly:
        // A rule bounded to other years still names its days in them.
        if (!HoldsIn(rule, year))
            return QDate::isValid(2000, rule.month, rule.day);
        return YearlyIn(rule, year, leapDayOn28th).isValid();
    case RuleKind::Repeat:
        return QDate::isValid(year, rule.month, rule.day);
    case RuleKind::Monthly:
        return QDate::isValid(year, month, rule.day);
    }
    return false;
}

bool IsSupportedMonth(int month, int year) {
    return month >= 1 && month <= 12 && Supported(year);
}

EntryDates DatesOf(const Appointment& entry) {
    return EntryDates{&entry.date, &entry.remindFrom, 0, true, false, entry.occurrences};
}

EntryDates DatesOf(const Birthday& entry) {
    return EntryDates{&entry.date, &entry.remindFrom, 0, true, true, 1};
}

EntryDates DatesOf(const SpecialDay& entry, OffsetReading reading) {
    const bool hasDates = reading == OffsetReading::Sheet || entry.offsetIsNumber;
    return EntryDates{&entry.date, &entry.remindFrom,     entry.offsetDays, hasDates, false,
                      1,           entry.givesWayTo.get()};
}

DateSpan::DateSpan(QDate from, QDate to) : first(from), last(to) {
    if (first.isValid())
        firstMonth = MonthNumber(first);
    if (last.isValid())
        lastMonth = MonthNumber(last);
    supported = IsSupportedDate(first) && IsSupportedDate(last);
}

void OccurrencesIn(const EntryDates& dates, const DateSpan& span, std::vector<Occurrence>& out) {
    Visit(dates, span, [&](const Occurrence& o) {
        out.push_back(o);
        return true;
    });
}

void OccurrencesIn(const EntryDates& dates, QDate first, QDate last, std::vector<Occurrence>& out) {
    OccurrencesIn(dates, DateSpan(first, last), out);
}

void RepeatSeriesOfYear(const EntryDates& dates, int year, std::vector<Occurrence>& out) {
    const DateRule& date = *dates.date;
    const QDate start(year, date.month, date.day);
    if (date.kind == RuleKind::Repeat && start.isValid())
        OccurrencesIn(dates, start, RepeatSeriesLastDay(date, year), out);
}

std::optional<Occurrence> NextOccurrence(const EntryDates& dates, QDate day) {
    std::optional<Occurrence> next;
    // A periodic rule comes back within the years that hold a 29 February; a fixed date is
    // wherever the line puts it.
    const bool once =
        dates.date->kind == RuleKind::Fixed ||
        ((dates.date->kind == RuleKind::Weekday || dates.date->kind == RuleKind::Yearly) &&
         dates.date->year != 0);
    QDate last = once ? QDate() : AddDaysSupported(day, (YearsHoldingALeapDay + 1) * 366);
    if (!last.isValid())
        last = QDate(LastSupportedYear, 12, 31);
    Visit(dates, DateSpan(day, last), [&](const Occurrence& o) {
        next = o;
        return false;
    });
    return next;
}

std::optional<Occurrence> OccurrenceOfYear(const EntryDates& dates, int year) {
    if (!dates.hasDates || !Supported(year))
        return std::nullopt;
    QDate base;
    switch (dates.date->kind) {
    case RuleKind::Fixed:
        base = dates.date->date;
        break;
    case RuleKind::Yearly:
    case RuleKind::Easter:
        base = SameKindBase(dates, QDate(year, 1, 1), 0);
        break;
    default:
        return std::nullopt;
    }
    const QDate day = AddDaysSupported(base, dates.offset);
    if (!base.isValid() || !day.isValid() || GivesWay(dates, day))
        return std::nullopt;
    return Occurrence{day, RemindFromOf(dates, base)};
}

void CurrentOccurrences(const EntryDates& dates, QDate today, std::vector<Occurrence>& out) {
    if (!dates.hasDates)
        return;
    if (dates.givesWayTo) {
        // The occurrences found without the others, less those on their days.
        EntryDates own = dates;
        own.givesWayTo = nullptr;
        std::vector<Occurrence> found;
        CurrentOccurrences(own, today, found);
        for (const Occurrence& o : found)
            if (!AnyFallsOn(*dates.givesWayTo, o.date))
                out.push_back(o);
        return;
    }
    const DateRule& date = *dates.date;
    switch (date.kind) {
    case RuleKind::Empty:
    case RuleKind::Unreadable:
        return;
    case RuleKind::Fixed: {
        const QDate day = AddDaysSupported(date.date, dates.offset);
        if (day.isValid())
            out.push_back({day, RemindFromOf(dates, date.date)});
        return;
    }
    case RuleKind::Repeat: {
        RepeatSeriesOfYear(dates, today.year(), out);
        return;
    }
    case RuleKind::Weekday: {
        // The days of today's month for a form of every month and year, else of the month (or
        // months) of today's year or of the form's own year.
        const int year =
            date.year != 0 ? std::clamp<int>(today.year(), date.year, date.lastYear) : today.year();
        int from = year * 12;
        int to = year * 12 + 11;
        if (date.month == 0 && (date.year == 0 || year == today.year()))
            from = to = year * 12 + today.month() - 1;
        for (int month = from; month <= to; ++month)
            WeekdayDaysOfMonth(date, month, [&](QDate base) {
                const QDate day = AddDaysSupported(base, dates.offset);
                if (day.isValid())
                    out.push_back({day, RemindFromOf(dates, base)});
                return true;
            });
        return;
    }
    case RuleKind::Yearly:
    case RuleKind::Monthly:
    case RuleKind::Easter: {
        // A yearly rule bounded to years shows the day of the nearest of them.
        const int year = date.kind == RuleKind::Yearly && date.year != 0
                             ? std::clamp<int>(today.year(), date.year, date.lastYear)
                             : today.year();
        QDate base =
            SameKindBase(dates,
                         date.kind == RuleKind::Monthly ? QDate(today.year(), today.month(), 1)
                                                        : QDate(year, 1, 1),
                         0);
        if (!base.isValid())
            return;
        QDate day = AddDaysSupported(base, dates.offset);
        if (day.isValid() && day < today && PeriodCrossesIntoIt(dates, base)) {
            base = SameKindBase(dates, base, 1);
            day = AddDaysSupported(base, dates.offset);
        }
        if (day.isValid())
            out.push_back({day, RemindFromOf(dates, base)});
        return;
    }
    }
}

Due AppointmentDue(const Appointment& entry, QDate today, QTime now, ReminderMode mode) {
    bool inPeriod = false;
    const Due due = DueOf(DatesOf(entry), today, mode, inPeriod);
    // An appointment of today within its period is over at its time. One without a time of day
    // lasts the whole day: counted as 00:00 it would be gone from the list of everything relevant
    // all day while the list of today's entries still shows it.
    const bool allDay = !entry.time.isValid() && entry.timeNumber == 0;
    if (due.kind == DueKind::Today && inPeriod && mode != TodayOnly && !allDay &&
        !(entry.timeNumber > now.hour() * 100 + now.minute()))
        return {};
    return due;
}

Due BirthdayDue(const Birthday& entry, QDate today, ReminderMode mode) {
    const EntryDates dates = DatesOf(entry);
    if (today.dayOfWeek() == Qt::Monday) {
        for (const auto& [daysAgo, kind] :
             {std::pair{2, DueKind::SaturdayLookBack}, std::pair{1, DueKind::SundayLookBack}}) {
            const QDate day = today.addDays(-daysAgo);
            const std::optional<Occurrence> then = NextOccurrence(dates, day);
            if (then && then->date == day)
                return {kind, *then};
        }
    }
    bool inPeriod = false;
    return DueOf(dates, today, mode, inPeriod);
}

Due SpecialDayDue(const SpecialDay& entry, QDate today, ReminderMode mode) {
    bool inPeriod = false;
    return DueOf(DatesOf(entry, OffsetReading::Reminders), today, mode, inPeriod);
}

std::int64_t AgeInYear(const Birthday& entry, int year) {
    return year - entry.birthYear.value_or(0);
}

std::int64_t AgeOn(const Birthday& entry, QDate day) {
    return AgeInYear(entry, day.year());
}

} // namespace kalender
