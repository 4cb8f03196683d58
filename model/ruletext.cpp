#include "model/ruletext.h"

#include "model/datetext.h"

#include <algorithm>

namespace kalender {

namespace {

// Setting bit 0x20 folds an ASCII capital to lower case ("X" 0x58 becomes 0x78), so `lower` has to
// be a lower-case letter.
bool EndsWithPair(QStringView text, char16_t lower) {
    const qsizetype n = text.size();
    const auto is = [lower](QChar c) { return (c.unicode() | 0x20) == lower; };
    return n >= 2 && is(text[n - 2]) && is(text[n - 1]);
}

// The length is checked first because sliced() requires a range inside the text.
bool PairAt(QStringView text, qsizetype at, QStringView pair) {
    return text.size() >= at + 2 && text.sliced(at, 2).compare(pair, Qt::CaseInsensitive) == 0;
}

// A day and month; day 0 when the text names none.
struct DayMonth {
    int day = 0;
    int month = 0;
};

// The day and month that `kept` (the characters a marker keeps) and a year would read as; a
// leap year, so that 29 February is a day and month.
DayMonth DayAndMonth(QStringView kept, QStringView rest) {
    // "dd.mm." read at fixed places, the shape of nearly every yearly field.
    const auto digit = [&](qsizetype i) {
        return kept[i] >= u'0' && kept[i] <= u'9' ? kept[i].unicode() - u'0' : -1;
    };
    const auto separator = [&](qsizetype i) { return kept[i] == u'.' || kept[i] == u'/'; };
    // The size test comes first, as the lambdas index up to 5 unchecked. "24.12." gives day 24 and
    // month 12; "30.02." has the right shape but names no day.
    if (kept.size() == 6 && rest == u"2000" && separator(2) && separator(5) && digit(0) >= 0 &&
        digit(1) >= 0 && digit(3) >= 0 && digit(4) >= 0) {
        const int day = digit(0) * 10 + digit(1);
        const int month = digit(3) * 10 + digit(4);
        return QDate::isValid(2000, month, day) ? DayMonth{day, month} : DayMonth{};
    }
    // The callers pass at most 6 kept characters and 7 more, well within the 32; longer parts
    // would need a larger buffer.
    QChar text[32];
    qsizetype size = 0;
    for (const QChar c : kept)
        text[size++] = c;
    for (const QChar c : rest)
        text[size++] = c;
    const QDate date = ReadDateText(QStringView(text, size));
    return date.isValid() ? DayMonth{date.day(), date.month()} : DayMonth{};
}

DateRule Unreadable(RuleMarker marker = RuleMarker::None) {
    DateRule rule;
    rule.kind = RuleKind::Unreadable;
    rule.marker = marker;
    return rule;
}

DateRule Yearly(DayMonth dayAndMonth, RuleMarker marker) {
    if (dayAndMonth.day == 0)
        return Unreadable(marker);
    DateRule rule;
    rule.kind = RuleKind::Yearly;
    rule.marker = marker;
    rule.day = static_cast<std::uint8_t>(dayAndMonth.day);
    rule.month = static_cast<std::uint8_t>(dayAndMonth.month);
    return rule;
}

// Qt's number of a German two-letter weekday, any case; 0 for none.
int WeekdayNumber(QStringView name) {
    static constexpr char16_t Names[7][3] = {u"mo", u"di", u"mi", u"do", u"fr", u"sa", u"so"};
    if (name.size() != 2)
        return 0;
    for (int i = 0; i < 7; ++i)
        if (name.compare(QStringView(Names[i], 2), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number of a run of ASCII digits (at most four), -1 for none or more.
int Digits(QStringView text) {
    if (text.isEmpty() || text.size() > 4)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (!IsAsciiDigit(c))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The years a rule holds: "2027" that year, "2019-2200" from the first to the last; both 0 for
// a text that names no supported years, or a last year before the first.
struct YearSpan {
    int first = 0;
    int last = 0;
};
YearSpan ReadYearSpan(QStringView text) {
    const auto year = [](QStringView four) {
        const int y = four.size() == 4 ? Digits(four) : -1;
        return y >= FirstSupportedYear && y <= LastSupportedYear ? y : 0;
    };
    const int first = year(text.first(std::min<qsizetype>(text.size(), 4)));
    const int last = text.size() == 4                      ? first
                     : text.size() == 9 && text[4] == u'-' ? year(text.sliced(5))
                                                           : 0;
    if (first == 0 || last < first)
        return {};
    return {first, last};
}

// "TT.MM.JJJJ-JJJJ": the day and month in the years from the first to the last (both included).
DateRule YearlyInYears(QStringView text) {
    const YearSpan years = ReadYearSpan(text.sliced(6));
    DateRule rule = Yearly(DayAndMonth(text.first(6), u"2000"), RuleMarker::None);
    if (years.first == 0 || rule.kind != RuleKind::Yearly)
        return Unreadable();
    rule.year = static_cast<std::uint16_t>(years.first);
    rule.lastYear = static_cast<std::uint16_t>(years.last);
    return rule;
}

enum class WeekdayReading { NoWeekdayForm, Read, NamesNoDay };

// "TAG.MONAT[.JAHR]" with TAG one of "L", a weekday ("Mi"), a count or "L" before it ("2So",
// "LSo"), a weekday with ">" or "<" and a day ("Mi>16"). A text whose day part has that shape
// is a weekday form; one whose numbers, month or year name nothing names no day.
WeekdayReading ReadWeekdayForm(QStringView text, DateRule& rule) {
    // A date's day ("24.", "5.") is no weekday form: decided on the first two characters, as
    // nearly every field of a full table is one.
    if (text.isEmpty() || (IsAsciiDigit(text[0]) && (text.size() < 2 || !text[1].isLetter())))
        return WeekdayReading::NoWeekdayForm;
    const qsizetype dot = text.indexOf(u'.');
    const QStringView tag = dot < 0 ? text : text.first(dot);
    if (tag.isEmpty())
        return WeekdayReading::NoWeekdayForm;
    int ordinal = 0; // -1: "L"
    WeekdayForm form = WeekdayForm::Every;
    int weekday = 0;
    int day = 0;
    bool numbersName = true;
    if (tag.size() == 1 && (tag[0] == u'L' || tag[0] == u'l')) {
        form = WeekdayForm::LastDay;
    } else {
        // A count or "L", then the weekday, then ">" or "<" and a day.
        qsizetype i = 0;
        while (i < tag.size() && IsAsciiDigit(tag[i]))
            ++i;
        if (i == 0 && tag.size() >= 3 && (tag[0] == u'L' || tag[0] == u'l') &&
            WeekdayNumber(tag.sliced(1, 2)) != 0) {
            ordinal = -1;
            i = 1;
        } else if (i > 0) {
            ordinal = Digits(tag.first(i));
        }
        if (tag.size() < i + 2 || (weekday = WeekdayNumber(tag.sliced(i, 2))) == 0)
            return WeekdayReading::NoWeekdayForm;
        const QStringView rest = tag.sliced(i + 2);
        if (!rest.isEmpty()) {
            if (i > 0 || (rest[0] != u'>' && rest[0] != u'<'))
                return WeekdayReading::NoWeekdayForm;
            form = rest[0] == u'>' ? WeekdayForm::OnOrAfter : WeekdayForm::OnOrBefore;
            day = Digits(rest.sliced(1));
            numbersName = day >= 1 && day <= 31;
        } else if (ordinal == -1) {
            form = WeekdayForm::Last;
        } else if (i > 0) {
            form = WeekdayForm::Nth;
            numbersName = ordinal >= 1 && ordinal <= 5;
        }
    }
    // From here on the text is meant as a weekday form: what is wrong names no day.
    if (!numbersName || dot < 0)
        return WeekdayReading::NamesNoDay;
    const QStringView after = text.sliced(dot + 1);
    const qsizetype dot2 = after.indexOf(u'.');
    const QStringView monthText = dot2 < 0 ? after : after.first(dot2);
    int month = 0;
    if (monthText.compare(u"mm", Qt::CaseInsensitive) != 0) {
        month = monthText.size() == 2 ? Digits(monthText) : -1;
        if (month < 1 || month > 12)
            return WeekdayReading::NamesNoDay;
    }
    YearSpan years;
    if (dot2 >= 0) {
        const QStringView yearText = after.sliced(dot2 + 1);
        if (yearText.compare(u"xx", Qt::CaseInsensitive) != 0) {
            years = ReadYearSpan(yearText);
            if (years.first == 0)
                return WeekdayReading::NamesNoDay;
        }
    }
    rule.kind = RuleKind::Weekday;
    rule.marker = RuleMarker::Weekday;
    rule.form = form;
    rule.weekday = static_cast<std::uint8_t>(weekday);
    rule.ordinal = static_cast<std::uint8_t>(ordinal > 0 ? ordinal : 0);
    rule.day = static_cast<std::uint8_t>(day);
    rule.month = static_cast<std::uint8_t>(month);
    rule.year = static_cast<std::uint16_t>(years.first);
    rule.lastYear = static_cast<std::uint16_t>(years.last);
    return WeekdayReading::Read;
}

} // namespace

bool IsWeekdayForm(QStringView text) {
    DateRule rule;
    return ReadWeekdayForm(text, rule) != WeekdayReading::NoWeekdayForm;
}

bool IsDateOfYears(QStringView text) {
    return text.size() == 15 && text[10] == u'-';
}

// "7" gives 7, "a" gives 10 and "z" gives 35; any other character, a capital included, gives 365.
int RepeatInterval(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'z')
        return c.unicode() - u'a' + 10;
    return 365;
}

DateRule ReadDateRule(QStringView text, RuleField field) {
    DateRule rule;
    if (text.isEmpty())
        return rule;
    const auto keepPrefix = [&](DateRule r) {
        for (qsizetype i = 0; i < 3 && i < text.size(); ++i)
            r.writtenPrefix[i] = text[i].unicode();
        return r;
    };
    const QStringView first6 = text.left(6);
    if (field == RuleField::AppointmentDate || field == RuleField::AppointmentRemindFrom ||
        field == RuleField::SpecialDayDate || field == RuleField::SpecialDayRemindFrom) {
        DateRule weekday;
        switch (ReadWeekdayForm(text, weekday)) {
        case WeekdayReading::Read:
            // Years from one to another only in XTRADATE.TXT's date field.
            if (weekday.lastYear != weekday.year && field != RuleField::SpecialDayDate)
                return keepPrefix(Unreadable(RuleMarker::Weekday));
            return keepPrefix(weekday);
        case WeekdayReading::NamesNoDay:
            return keepPrefix(Unreadable(RuleMarker::Weekday));
        case WeekdayReading::NoWeekdayForm:
            break;
        }
    }
    switch (field) {
    case RuleField::RepeatRemindFrom:
        return keepPrefix(Yearly(DayAndMonth(first6, u"2000"), RuleMarker::RepeatStart));
    case RuleField::AppointmentDate:
        if (text.back() == u'd' || text.back() == u'D') {
            DateRule repeat = Yearly(DayAndMonth(first6, u"2000"), RuleMarker::RepeatStart);
            if (repeat.kind == RuleKind::Yearly) {
                repeat.kind = RuleKind::Repeat;
                repeat.interval =
                    static_cast<std::uint16_t>(text.size() >= 9 ? RepeatInterval(text[8]) : 0);
            }
            return keepPrefix(repeat);
        }
        [[fallthrough]];
    case RuleField::AppointmentRemindFrom:
        if (!EndsWithPair(text, u'x') && EndsWithPair(text, u'm')) {
            const DayMonth day = DayAndMonth(text.left(3), u"01.2000");
            if (day.day == 0)
                return keepPrefix(Unreadable(RuleMarker::Month));
            DateRule monthly;
            monthly.kind = RuleKind::Monthly;
            monthly.marker = RuleMarker::Month;
            monthly.day = static_cast<std::uint8_t>(day.day);
            return keepPrefix(monthly);
        }
        break;
    case RuleField::SpecialDayDate:
    case RuleField::SpecialDayRemindFrom:
        if (PairAt(text, 0, u"ot") || PairAt(text, 3, u"om")) {
            // Only the whole marker names a day; a remind-from keeps it unresolved.
            if (field == RuleField::SpecialDayDate &&
                text.compare(u"ot.om.xx", Qt::CaseInsensitive) == 0) {
                DateRule easter;
                easter.kind = RuleKind::Easter;
                easter.marker = RuleMarker::Easter;
                return keepPrefix(easter);
            }
            return keepPrefix(Unreadable(RuleMarker::Easter));
        }
        break;
    case RuleField::BirthdayDate:
        break;
    }
    if (field == RuleField::SpecialDayDate && IsDateOfYears(text))
        return keepPrefix(YearlyInYears(text));
    if (EndsWithPair(text, u'x'))
        return keepPrefix(Yearly(DayAndMonth(first6, u"2000"), RuleMarker::Year));
    const QDate date = ReadDateText(text);
    if (!date.isValid())
        return keepPrefix(Unreadable());
    rule.kind = RuleKind::Fixed;
    rule.date = date;
    return keepPrefix(rule);
}

QString DateTextOfYear(QStringView text, const DateRule& rule, int year, int month) {
    switch (rule.marker) {
    case RuleMarker::Year:
    case RuleMarker::RepeatStart:
        return text.left(6).toString() + FourDigitYear(year);
    case RuleMarker::Month:
        return text.left(3).toString() + TwoDigitText(month) + u'.' + FourDigitYear(year);
    case RuleMarker::Easter:
        if (EndsWithPair(text, u'x'))
            return text.left(6).toString() + FourDigitYear(year);
        break;
    case RuleMarker::Weekday:
    case RuleMarker::None:
        break;
    }
    return text.toString();
}

} // namespace kalender
