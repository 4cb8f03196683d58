/*
 * Works out which appointments, birthdays and special days are to be reported on the clock's
 * current day and forms their text lines. Each of the three passes sets the reference date in the
 * shared tables, clears its own list, resolves the date markers of its table and lets DecideDue
 * sort the entries. The passes also write to the tables: appointments keep their resolved dates in
 * fields of their own, while birthdays have theirs replaced in place. ComputeReminders runs all
 * three, but each can run alone.
 */
#include "reminders/reminders.h"

#include "basefiles/datetext.h"
#include "basefiles/germannames.h"
#include "basefiles/numbertext.h"
#include "basefiles/movabledays.h"
#include "startup/programstate.h"

#include <algorithm>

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
    // The reminder period has begun. With t on 10 May and r on 1 May, a d of 12 May is Upcoming in
    // AllRelevant and None in TodayOnly, and a d of 9 May is None in both.
    if (r.isValid() && r <= t) {
        if (!(d.isValid() && d >= t))
            return Due::None;
        if (d == t)
            return Due::TodayInPeriod;
        return mode == AllRelevant ? Due::Upcoming : Due::None;
    }
    // The period lies ahead or r cannot be read. The day itself is still reported, so a bad
    // remind-from costs only the advance notice.
    return d.isValid() && d == t ? Due::TodayOutsidePeriod : Due::None;
}

void SetReferenceDate(DateTables& tables, QDate today) {
    // Day and month are padded to two digits because ResolveAppointmentDate splices the month into
    // a date text: March has to give "03".
    tables.ReferenceDay = QString::asprintf("%02d", today.day());
    tables.ReferenceMonth = QString::asprintf("%02d", today.month());
    tables.ReferenceYear = FourDigitYear(today.year());
}

// "xx" gives the reference year, "mm" the reference month and year.
QString ResolveAppointmentDate(const QString& date, const DateTables& tables) {
    // In March 2024 "24.12.xx" becomes "24.12.2024" and "15.mm" becomes "15.03.2024". A date
    // without either ending is returned unchanged.
    if (date.endsWith(u"xx", Qt::CaseInsensitive))
        return date.left(6) + tables.ReferenceYear;
    if (date.endsWith(u"mm", Qt::CaseInsensitive))
        return date.left(3) + tables.ReferenceMonth + u'.' + tables.ReferenceYear;
    return date;
}

// A birthday on 29 February is kept in a year without one on the 28th.
void ResolveBirthdayDate(QString& date, int year) {
    // The move to the 28th follows only a replaced marker: in 2023 "29.02.xx" ends as
    // "28.02.2023", while in 2024 it keeps the 29th.
    if (!ReplaceYearMarker(date, year))
        return;
    if (date.startsWith(u"29.02.") && !QDate::isLeapYear(year))
        date.replace(0, 2, QStringLiteral("28"));
}

// A time field such as "1e10" reads as a huge number of hours: clamped, the sum stays in range
// and still compares later than any time of day.
std::int64_t TimeValue(const QString& time) {
    const std::int64_t hours =
        std::clamp<std::int64_t>(LeadingInteger(time), -1'000'000, 1'000'000);
    // Hours times 100 plus minutes, the same scale as nowValue in ComputeDueAppointments: "14:30"
    // gives 1430. The scale has gaps, as 1459 is followed by 1500, but it keeps the order, which
    // is all the comparison needs.
    return hours * 100 + LeadingInteger(time.right(2));
}

} // namespace

QString AppointmentHeading(QDate today) {
    return QStringLiteral("Gemeldete Termine für ") + GermanWeekdayLong(today) +
           QStringLiteral(", den ") + FormatDate(today);
}

QString AgeText(std::int64_t age) {
    // The blank stands where a negative number has its minus sign, so 42 gives " 42" and -1 gives
    // "-1". Callers append the result straight to the text.
    return age >= 0 ? u' ' + QString::number(age) : QString::number(age);
}

void ComputeDueAppointments(ReminderMode mode, ProgramState& state, ReminderLists& lists) {
    const QDate today = state.clock.today();
    const QTime now = state.clock.now();
    DateTables& tables = state.tables;
    // Must come before the loop, since ResolveAppointmentDate takes month and year from these
    // tables.
    SetReferenceDate(tables, today);
    lists.appointments.clear();
    const int nowValue = now.hour() * 100 + now.minute();

    AppointmentTableType& table = tables.AppointmentTable;
    for (int i = 1; i <= table.count; ++i) {
        AppointmentEntry& entry = table[i];
        // The resolved fields are reset even for an entry with a blank date, so nothing from an
        // earlier pass stays in them. Date itself keeps its marker and can be resolved again on
        // another day.
        entry.ResolvedDate = entry.Date;
        entry.ResolvedRemindFrom = entry.RemindFrom;
        entry.ResolvedText = entry.Text;
        if (entry.Date.isEmpty())
            continue;
        entry.ResolvedDate = ResolveAppointmentDate(entry.Date, tables);
        entry.ResolvedRemindFrom = ResolveAppointmentDate(entry.RemindFrom, tables);

        const QDate d = ReadDateText(entry.ResolvedDate);
        const QDate r = ReadDateText(entry.ResolvedRemindFrom);
        // Lines are formed only for due entries: most entries of a full table are not.
        const auto todayLine = [&entry] {
            return QStringLiteral("Heute: Termin,") + entry.ResolvedText;
        };
        switch (DecideDue(d, r, today, mode)) {
        case Due::None:
            break;
        case Due::TodayInPeriod:
            // At 14:30 an appointment at 14:30 is already gone from AllRelevant and one at 15:00
            // is still listed. TodayOnly lists both.
            if (TimeValue(entry.Time) > nowValue || mode == TodayOnly)
                lists.appointments.append(todayLine());
            break;
        case Due::TodayOutsidePeriod:
            // Outside the reminder period the time is not looked at, so the line stays all day.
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

    BirthdayTableType& table = tables.BirthdayTable;
    for (int i = 1; i <= table.count; ++i) {
        BirthdayEntry& entry = table[i];
        // The resolved text replaces the marker in the table itself, so whoever reads the table
        // after this pass finds the full date.
        ResolveBirthdayDate(entry.Date, today.year());
        ResolveBirthdayDate(entry.RemindFrom, today.year());
        if (entry.Date.isEmpty())
            continue;
        const auto age = [&] {
            // Counts calendar years only: birth year 1980 gives " 44ter" throughout 2024.
            return AgeText(today.year() - LeadingInteger(entry.BirthYear)) + QStringLiteral("ter");
        };
        const QDate d = ReadDateText(entry.Date);
        const auto datedLine = [&] {
            return GermanWeekdayShort(d) + u',' + entry.Date + u',' + entry.Text + age();
        };

        // On a Monday the weekend's birthdays are reported, whatever the reminder period.
        if (d.isValid() && d.dayOfWeek() == Qt::Saturday && d.addDays(2) == today) {
            lists.birthdays.append(QStringLiteral("Vorgestern ") + datedLine());
            continue;
        }
        // DecideDue gives None for every day before today, so without these two tests the weekend
        // would go unreported. On Monday 4 March 2024 they pick up 2 March as "Vorgestern" and 3
        // March as "Gestern".
        if (d.isValid() && d.dayOfWeek() == Qt::Sunday && d.addDays(1) == today) {
            lists.birthdays.append(QStringLiteral("Gestern ") + datedLine());
            continue;
        }

        switch (DecideDue(d, ReadDateText(entry.RemindFrom), today, mode)) {
        case Due::None:
            break;
        // A birthday has no time of day, so both kinds of today give the same line.
        case Due::TodayInPeriod:
        case Due::TodayOutsidePeriod:
            lists.birthdays.append(QStringLiteral("Heute: ") + entry.Text + age());
            break;
        case Due::Upcoming:
            lists.birthdays.append(datedLine());
            break;
        }
    }
}

void ComputeDueSpecialDays(ReminderMode mode, ProgramState& state, ReminderLists& lists) {
    const QDate today = state.clock.today();
    DateTables& tables = state.tables;
    SetReferenceDate(tables, today);
    lists.specialDays.clear();
    // Has to run before the loop, which reads the entries through a const reference and expects
    // their dates to be resolved.
    ResolveSpecialDayEntries(today.year(), tables);

    const SpecialDayTableType& table = tables.SpecialDayTable;
    for (int i = 1; i <= table.count; ++i) {
        const SpecialDayEntry& entry = table[i];
        if (entry.Date.isEmpty())
            continue;
        // The decision rests on this date and not on entry.Date. The Upcoming line prints it too,
        // so the day shown is the day that was tested.
        const QDate d = ReminderEffectiveDate(entry);
        if (!d.isValid())
            continue;
        switch (DecideDue(d, ReadDateText(entry.RemindFrom), today, mode)) {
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
