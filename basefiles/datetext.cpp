#include "basefiles/datetext.h"

namespace kalender {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads up to maxDigits digits from position i on; returns the count read.
int ReadDigits(const QString& text, qsizetype& i, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (i < text.size() && count < maxDigits && IsDigit(text[i])) {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
        ++count;
    }
    return count;
}

bool ReadSeparator(const QString& text, qsizetype& i) {
    if (i < text.size() && (text[i] == u'.' || text[i] == u'/')) {
        ++i;
        return true;
    }
    return false;
}

} // namespace

bool IsSupportedDate(QDate date) {
    return date.isValid() && date.year() >= FirstSupportedYear && date.year() <= LastSupportedYear;
}

QDate ReadDateText(const QString& raw) {
    const QString text = raw.trimmed();
    qsizetype i = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    const int dayDigits = ReadDigits(text, i, 2, day);
    if (dayDigits < 1 || !ReadSeparator(text, i))
        return {};
    const int monthDigits = ReadDigits(text, i, 2, month);
    if (monthDigits < 1 || !ReadSeparator(text, i))
        return {};
    const int yearDigits = ReadDigits(text, i, 4, year);
    if (i != text.size())
        return {};
    if (yearDigits == 2)
        year += year < 30 ? 2000 : 1900; // [2000, 2029] or [1930, 1999]
    else if (yearDigits != 4)
        return {};
    const QDate date(year, month, day);
    return IsSupportedDate(date) ? date : QDate();
}

QString FormatDate(QDate date) {
    if (!date.isValid())
        return QString();
    return QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
}

QDate AddDaysSupported(QDate date, std::int64_t days) {
    if (!IsSupportedDate(date))
        return {};
    // The supported years span fewer than 3.7 million days; anything further leaves them.
    constexpr std::int64_t span = 4'000'000;
    if (days > span || days < -span)
        return {};
    const QDate result = date.addDays(days);
    return IsSupportedDate(result) ? result : QDate();
}

QString FourDigitYear(int year) {
    if (year < 0)
        return QString::number(year);
    return QString::number(year).rightJustified(4, u'0');
}

} // namespace kalender
