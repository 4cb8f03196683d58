#include "views/reminders.h"

#include "files/programstate.h"
#include "model/datetext.h"
#include "model/germannames.h"
#include "model/numbertext.h"
#include "views/movabledays.h"
#include "views/recurringdates.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kalender {

namespace {

enum class Due {
    None,
    TodayInPeriod, // D = T and the reminder period has begun: appointments check the time
    TodayOutsidePeriod,
    Upcoming,
};

// A test involving a date that cannot be read does not hold.
Due DecideDue(QDate d, QDate r, QDate t, ReminderMode mode) {
    if (r.isValid() && r <= t) {
        if (!(d.isValid() && d >= t))
            return Due::None;
        if (d == t)
            return Due::TodayInPeriod;
        return mode == AllRelevant ? Due::Upcoming : Due::None;
    }
    return d.isValid() && d == t ? Due::TodayOutsidePeriod : Due::None;
}

void SetReferenceDate(DateTables& tables, QDate today) {
    tables.ReferenceDay = TwoDigitText(today.day());
    tables.ReferenceMonth = TwoDigitText(today.month());
    tables.ReferenceYear = FourDigitYear(today.year());
}

// A birthday on 29 February is kept in a year without one on the 28th.
void ResolveBirthdayDate(FieldText& date, int year) {
    date = ResolveBirthdayDateText(date, year);
}

// The appointment time: hours times 100 plus the minutes, each read as the leading decimal
// number ("9.99" is not 9). A field such as "1e10" reads as a huge number of hours: clamped,
// the sum stays finite and still compares later than any time of day.
double TimeValue(QStringView time) {
    const double hours = std::clamp(LeadingNumber(time), -1e6, 1e6);
    return hours * 100 + LeadingNumber(time.right(2));
}

// The occurrence and reminder period of an entry whose date and remind-from carry the same
// marker and whose remind-from, resolved for the same year or month, lies after its date: the
// period then runs from the remind-from to the next occurrence, across the end of the year or
// month. `resolve(ofDate, k)` reads the date (or the remind-from) resolved for the k-th year or
// month from today's (-1, 0, +1); `occurrence` turns a resolved date into the day the entry
// falls on (a special day's offset).
struct Period {
    QDate date;
    QDate remindFrom;
};
// `date` and `remindFrom` are the two resolved for today's year or month, resolve(true, 0) and
// resolve(false, 0), which the caller has mostly read already.
template <typename Resolve, typename Occurrence>
std::optional<Period> CrossingPeriod(QDate today, QDate date, QDate remindFrom, Resolve resolve,
                                     Occurrence occurrence) {
    if (!date.isValid() || !remindFrom.isValid() || remindFrom <= date)
        return std::nullopt;
    const QDate current = occurrence(date);
    if (current.isValid() && today <= current)
        return Period{current, resolve(false, -1)};
    return Period{occurrence(resolve(true, 1)), remindFrom};
}
template <typename Resolve, typename Occurrence>
std::optional<Period> CrossingPeriod(QDate today, Resolve resolve, Occurrence occurrence) {
    return CrossingPeriod(today, resolve(true, 0), resolve(false, 0), resolve, occurrence);
}

QDate SameDay(QDate date) {
    return date;
}

// Today with its year and month taken apart once: a table asks for them at every entry.
struct Today {
    explicit Today(QDate today) : date(today), year(today.year()), month(today.month()) {}
    QDate date;
    int year;
    int month;
};

// Year and month k months away from today's month.
std::pair<int, int> MonthFrom(const Today& today, int k) {
    const int months = today.year * 12 + (today.month - 1) + k;
    return {months % 12 + 1, months / 12};
}

// `date` and `remindFrom`: the entry's two resolved for today's year and month.
std::optional<Period> AppointmentCrossing(const AppointmentEntry& entry, const Today& today,
                                          QDate date, QDate remindFrom) {
    const bool yearly = HasYearMarker(entry.Date) && HasYearMarker(entry.RemindFrom);
    const bool monthly = HasMonthMarker(entry.Date) && HasMonthMarker(entry.RemindFrom);
    if (!yearly && !monthly)
        return std::nullopt;
    return CrossingPeriod(
        today.date, date, remindFrom,
        [&](bool ofDate, int k) {
            const auto [month, year] =
                yearly ? std::pair{today.month, today.year + k} : MonthFrom(today, k);
            return ReadResolvedAppointmentDate(ofDate ? entry.Date : entry.RemindFrom, month, year);
        },
        SameDay);
}

// `current`: the file's date and remind-from resolved for today's year, when already read.
std::optional<Period> BirthdayCrossing(const BirthdayEntry& entry, const Today& today,
                                       std::optional<Period> current) {
    if (!HasYearMarker(entry.FileDate) || !HasYearMarker(entry.FileRemindFrom))
        return std::nullopt;
    const auto resolve = [&](bool ofDate, int k) {
        return ReadResolvedBirthdayDate(ofDate ? entry.FileDate : entry.FileRemindFrom,
                                        today.year + k);
    };
    if (current)
        return CrossingPeriod(today.date, current->date, current->remindFrom, resolve, SameDay);
    return CrossingPeriod(today.date, resolve, SameDay);
}

// Whether "ot" or "om" stands anywhere in the text, in either case.
bool ContainsEasterMarker(QStringView text) {
    const auto lower = [](QChar c) { return c.unicode() | 0x20; };
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (lower(text[i]) == u'o' && (lower(text[i + 1]) == u't' || lower(text[i + 1]) == u'm'))
            return true;
    }
    return false;
}

// Whether the crossing is decided on the date as written, before the offset; a day given
// relative to Easter never crosses.
std::optional<Period> SpecialDayCrossing(const SpecialDayEntry& entry, const Today& today) {
    if (!HasYearMarker(entry.FileDate) || !HasYearMarker(entry.FileRemindFrom) ||
        !IsNumberText(entry.Offset) || ContainsEasterMarker(entry.FileDate))
        return std::nullopt;
    const std::int64_t offset = LeadingInteger(entry.Offset);
    return CrossingPeriod(
        today.date,
        [&](bool ofDate, int k) {
            return ReadWithYearMarkerReplaced(ofDate ? entry.FileDate : entry.FileRemindFrom,
                                              today.year + k);
        },
        [offset](QDate date) { return AddDaysSupported(date, offset); });
}

} // namespace

QString AppointmentHeading(QDate today) {
    return QStringLiteral("Gemeldete Termine für ") + GermanWeekdayLong(today) +
           QStringLiteral(", den ") + FormatDate(today);
}

QString DueBirthdayHeading() {
    return QStringLiteral("Geburtstage");
}

QString DueSpecialDayHeading() {
    return QStringLiteral("Feiertage, besondere Tage");
}

QString AgeText(std::int64_t age) {
    return age >= 0 ? u' ' + QString::number(age) : QString::number(age);
}

void ComputeDueAppointments(ReminderMode mode, ProgramState& state, ReminderLists& lists) {
    const QDate today = state.clock.today();
    const QTime now = state.clock.now();
    DateTables& tables = state.tables;
    SetReferenceDate(tables, today);
    lists.appointments.clear();
    const double nowValue = now.hour() * 100 + now.minute();

    // "xx" gives the reference year, "mm" the reference month and year.
    const Today reference(today);
    AppointmentTableType& table = tables.AppointmentTable;
    for (int i = 1; i <= table.count; ++i) {
        AppointmentEntry& entry = table[i];
        entry.ResolvedText = entry.Text;
        if (entry.Date.isEmpty()) {
            entry.ResolvedDate = entry.Date;
            entry.ResolvedRemindFrom = entry.RemindFrom;
            continue;
        }
        entry.ResolvedDate =
            ResolveAppointmentDateText(entry.Date, reference.month, reference.year);
        entry.ResolvedRemindFrom =
            ResolveAppointmentDateText(entry.RemindFrom, reference.month, reference.year);
        QDate d = ReadDateText(entry.ResolvedDate);
        QDate r = ReadDateText(entry.ResolvedRemindFrom);
        if (const auto crossing = AppointmentCrossing(entry, reference, d, r)) {
            entry.ResolvedDate = DateField(crossing->date);
            entry.ResolvedRemindFrom = DateField(crossing->remindFrom);
            d = ReadDateText(entry.ResolvedDate);
            r = ReadDateText(entry.ResolvedRemindFrom);
        }
        // Lines are formed only for due entries: most entries of a full table are not.
        const auto todayLine = [&entry] {
            return QStringLiteral("Heute: Termin,") + entry.ResolvedText;
        };
        switch (DecideDue(d, r, today, mode)) {
        case Due::None:
            break;
        case Due::TodayInPeriod:
            if (TimeValue(entry.Time) > nowValue || mode == TodayOnly)
                lists.appointments.append(todayLine());
            break;
        case Due::TodayOutsidePeriod:
            lists.appointments.append(todayLine());
            break;
        case Due::Upcoming:
            lists.appointments.append(GermanWeekdayShort(d) + u',' + entry.ResolvedDate + u',' +
                                      entry.ResolvedText);
            break;
        }
    }
}

void ComputeDueBirthdays(ReminderMode mode, ProgramState& state, ReminderLists& lists) {
    const QDate today = state.clock.today();
    DateTables& tables = state.tables;
    SetReferenceDate(tables, today);
    lists.birthdays.clear();
    // Saturday and Sunday lie two and one days back only from a Monday.
    const bool todayIsMonday = today.dayOfWeek() == Qt::Monday;
    const Today reference(today);

    BirthdayTableType& table = tables.BirthdayTable;
    for (int i = 1; i <= table.count; ++i) {
        BirthdayEntry& entry = table[i];
        // Resolved from the file's dates, the two are those the crossing reads first.
        const bool asInFile =
            entry.Date == entry.FileDate && entry.RemindFrom == entry.FileRemindFrom;
        ResolveBirthdayDate(entry.Date, reference.year);
        ResolveBirthdayDate(entry.RemindFrom, reference.year);
        if (entry.Date.isEmpty())
            continue;
        // The date as the table holds it, or as formed for an occurrence in another year.
        const auto line = [&](QDate date) {
            const FieldText text = ReadDateText(entry.Date) == date ? entry.Date : DateField(date);
            return GermanWeekdayShort(date) + u',' + text + u',' + entry.Text +
                   AgeText(date.year() - LeadingInteger(entry.BirthYear)) + QStringLiteral("ter");
        };

        // On a Monday the weekend's birthdays are reported, whatever the reminder period; the
        // weekend may lie in the year before.
        const QDate entryDate = ReadDateText(entry.Date);
        const auto fellOn = [&](int daysAgo) {
            const QDate day = today.addDays(-daysAgo);
            const FieldText& written = entry.FileDate.isEmpty() ? entry.Date : entry.FileDate;
            const QDate date = day.year() != reference.year && HasYearMarker(written)
                                   ? ReadResolvedBirthdayDate(written, day.year())
                                   : entryDate;
            return date.isValid() && date == day;
        };
        if (todayIsMonday && fellOn(2)) {
            lists.birthdays.append(QStringLiteral("Vorgestern ") + line(today.addDays(-2)));
            continue;
        }
        if (todayIsMonday && fellOn(1)) {
            lists.birthdays.append(QStringLiteral("Gestern ") + line(today.addDays(-1)));
            continue;
        }

        QDate d = entryDate;
        QDate r = ReadDateText(entry.RemindFrom);
        if (const auto crossing = BirthdayCrossing(
                entry, reference, asInFile ? std::optional(Period{d, r}) : std::nullopt)) {
            d = crossing->date;
            r = crossing->remindFrom;
        }
        switch (DecideDue(d, r, today, mode)) {
        case Due::None:
            break;
        case Due::TodayInPeriod:
        case Due::TodayOutsidePeriod:
            lists.birthdays.append(QStringLiteral("Heute: ") + entry.Text +
                                   AgeText(reference.year - LeadingInteger(entry.BirthYear)) +
                                   QStringLiteral("ter"));
            break;
        case Due::Upcoming:
            lists.birthdays.append(line(d));
            break;
        }
    }
}

void ComputeDueSpecialDays(ReminderMode mode, ProgramState& state, ReminderLists& lists) {
    const QDate today = state.clock.today();
    DateTables& tables = state.tables;
    SetReferenceDate(tables, today);
    lists.specialDays.clear();
    const Today reference(today);
    ResolveSpecialDayEntries(reference.year, tables);

    const SpecialDayTableType& table = tables.SpecialDayTable;
    for (int i = 1; i <= table.count; ++i) {
        const SpecialDayEntry& entry = table[i];
        if (entry.Date.isEmpty())
            continue;
        QDate d = ReminderEffectiveDate(entry);
        QDate r = ReadDateText(entry.RemindFrom);
        if (const auto crossing = SpecialDayCrossing(entry, reference)) {
            d = crossing->date;
            r = crossing->remindFrom;
        }
        if (!d.isValid())
            continue;
        switch (DecideDue(d, r, today, mode)) {
        case Due::None:
            break;
        case Due::TodayInPeriod:
        case Due::TodayOutsidePeriod:
            lists.specialDays.append(entry.Text);
            break;
        case Due::Upcoming:
            lists.specialDays.append(FormatDate(d) + u' ' + entry.Text);
            break;
        }
    }
}

void ComputeReminders(ReminderMode mode, ProgramState& state, ReminderLists& lists) {
    ComputeDueAppointments(mode, state, lists);
    ComputeDueBirthdays(mode, state, lists);
    ComputeDueSpecialDays(mode, state, lists);
}

} // namespace kalender
