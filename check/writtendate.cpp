#include "check/writtendate.h"

#include "model/datetext.h"
#include "model/easter.h"

namespace kalender {

namespace {

bool PairAt(QStringView text, qsizetype at, QStringView pair) {
    return text.size() >= at + 2 && text.sliced(at, 2).compare(pair, Qt::CaseInsensitive) == 0;
}

bool EndsWith(QStringView text, QStringView pair) {
    return text.size() >= 2 && PairAt(text, text.size() - 2, pair);
}

} // namespace

QString DateTextFor(QStringView text, RuleField field, int year, int month) {
    QString date = text.toString();
    if (EndsWith(text, u"xx")) {
        date = text.left(6).toString() + FourDigitYear(year);
    } else if ((field == RuleField::AppointmentDate || field == RuleField::AppointmentRemindFrom) &&
               EndsWith(text, u"mm")) {
        return text.left(3).toString() + TwoDigitText(month) + u'.' + FourDigitYear(year);
    }
    if (field == RuleField::BirthdayDate && date.startsWith(u"29.02.") && EndsWith(text, u"xx") &&
        !QDate::isLeapYear(year))
        date[1] = u'8';
    if (field == RuleField::SpecialDayDate) {
        const DayAndMonth easter = EasterDayAndMonth(year);
        if (PairAt(date, 0, u"ot"))
            date = TwoDigitText(easter.day) + date.mid(2);
        if (PairAt(date, 3, u"om"))
            date = date.left(3) + TwoDigitText(easter.month) + date.right(date.size() - 5);
    }
    return date;
}

} // namespace kalender
