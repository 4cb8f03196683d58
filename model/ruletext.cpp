#include "model/ruletext.h"

#include "model/datetext.h"

namespace kalender {

namespace {

bool EndsWithPair(QStringView text, char16_t lower) {
    const qsizetype n = text.size();
    const auto is = [lower](QChar c) { return (c.unicode() | 0x20) == lower; };
    return n >= 2 && is(text[n - 2]) && is(text[n - 1]);
}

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
    if (kept.size() == 6 && rest == u"2000" && separator(2) && separator(5) && digit(0) >= 0 &&
        digit(1) >= 0 && digit(3) >= 0 && digit(4) >= 0) {
        const int day = digit(0) * 10 + digit(1);
        const int month = digit(3) * 10 + digit(4);
        return QDate::isValid(2000, month, day) ? DayMonth{day, month} : DayMonth{};
    }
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

} // namespace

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
    case RuleMarker::None:
        break;
    }
    return text.toString();
}

} // namespace kalender
