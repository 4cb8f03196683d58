#include "ics/weekdayrecurrence.h"

#include <QDate>
#include <QStringList>

namespace kalender {

namespace {

// iCalendar's weekday names by Qt's number (1 = Monday).
QString DayName(int weekday) {
    static const char* const Names[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    return QString::fromLatin1(Names[(weekday + 6) % 7]);
}

// The shortest a month can be: February 28 days.
int ShortestLength(int month) {
    return month == 2 ? 28 : QDate(2001, month, 1).daysInMonth();
}

QString Numbers(const QList<int>& values) {
    QStringList texts;
    for (const int value : values)
        texts << QString::number(value);
    return texts.join(u',');
}

// The day of the year of day `day` of `month` that holds in every year: counted from 1 January
// for January and February, from 31 December (as -1) for the other months.
int StableYearDay(int month, int day) {
    if (month <= 2)
        return QDate(2001, month, day).dayOfYear();
    return -(static_cast<int>(QDate(2001, month, day).daysTo(QDate(2001, 12, 31))) + 1);
}

// Seven days of the year from `first` on, across the year's start or end: after -1 comes 1 (the
// next year's first day names the same weekday for the year after), before 1 comes -1.
QList<int> SevenYearDays(int first) {
    QList<int> days;
    for (int i = 0; i < 7; ++i) {
        int day = first + i;
        if (first < 0 && day >= 0)
            day += 1; // -1 then 1
        else if (first > 0 && day <= 0)
            day -= 1;
        days << day;
    }
    return days;
}

} // namespace

QString WeekdayRecurrence(const DateRule& rule) {
    if (rule.kind != RuleKind::Weekday)
        return QString();
    const bool everyMonth = rule.month == 0;
    const QString frequency = everyMonth ? QStringLiteral("FREQ=MONTHLY")
                                         : QStringLiteral("FREQ=YEARLY;BYMONTH=%1").arg(rule.month);
    const QString day = QStringLiteral("BYDAY=") + DayName(rule.weekday);
    switch (rule.form) {
    case WeekdayForm::Every:
        return everyMonth ? QStringLiteral("FREQ=WEEKLY;") + day : frequency + u';' + day;
    case WeekdayForm::Nth:
        // A fifth is the weekday on the 29th to 31st: clients differ on a month without one.
        if (rule.ordinal == 5)
            return frequency + QStringLiteral(";BYMONTHDAY=29,30,31;") + day;
        return frequency + QStringLiteral(";BYDAY=%1").arg(int{rule.ordinal}) +
               DayName(rule.weekday);
    case WeekdayForm::Last:
        return frequency + QStringLiteral(";BYDAY=-1") + DayName(rule.weekday);
    case WeekdayForm::LastDay:
        return frequency + QStringLiteral(";BYMONTHDAY=-1");
    case WeekdayForm::OnOrAfter:
    case WeekdayForm::OnOrBefore: {
        const bool after = rule.form == WeekdayForm::OnOrAfter;
        const int firstDay = after ? rule.day : rule.day - 6;
        const int lastDay = after ? rule.day + 6 : rule.day;
        const int shortest = everyMonth ? 28 : ShortestLength(rule.month);
        if (firstDay >= 1 && lastDay <= shortest) {
            QList<int> days;
            for (int d = firstDay; d <= lastDay; ++d)
                days << d;
            return frequency + QStringLiteral(";BYMONTHDAY=") + Numbers(days) + u';' + day;
        }
        // Across a month's end: only a form of one month has the same days of the year, and
        // only where its day is in every year (not 29 February).
        if (everyMonth || rule.day > shortest)
            return QString();
        const int anchor = StableYearDay(rule.month, rule.day);
        const int first = after ? anchor : (anchor > 6 || anchor < 0 ? anchor - 6 : anchor - 7);
        return QStringLiteral("FREQ=YEARLY;BYYEARDAY=") + Numbers(SevenYearDays(first)) + u';' +
               day;
    }
    }
    return QString();
}

} // namespace kalender
