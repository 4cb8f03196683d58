#include "model/datetext.h"

namespace kalender {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The supported years as Julian day numbers: comparing them avoids splitting a date into parts.
const qint64 FirstSupportedDay = QDate(FirstSupportedYear, 1, 1).toJulianDay();
const qint64 LastSupportedDay = QDate(LastSupportedYear, 12, 31).toJulianDay();

// Reads up to maxDigits digits from position i on; returns the count read.
int ReadDigits(QStringView text, qsizetype& i, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (i < text.size() && count < maxDigits && IsDigit(text[i])) {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
        ++count;
    }
    return count;
}

bool ReadSeparator(QStringView text, qsizetype& i) {
    if (i < text.size() && (text[i] == u'.' || text[i] == u'/')) {
        ++i;
        return true;
    }
    return false;
}

// QStringView::trimmed with the same blanks, inlined: the date readers call it for every entry.
QStringView Trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].isSpace())
        ++begin;
    while (end > begin && text[end - 1].isSpace())
        --end;
    return text.sliced(begin, end - begin);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A date from its parts, checked, without QDate's general constructor: the readers form a date
// for every entry of a full table, most of them several times. Years from 1 on.
QDate FromParts(int year, int month, int day) {
    static constexpr int MonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return {};
    const int length = month == 2 && IsLeapYear(year) ? 29 : MonthLengths[month - 1];
    if (day > length)
        return {};
    // The Julian day number of a date of the (proleptic) Gregorian calendar.
    const int a = (14 - month) / 12;
    const qint64 y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return QDate::fromJulianDay(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 -
                                32045);
}

int DigitAt(QStringView text, qsizetype i) {
    return IsDigit(text[i]) ? text[i].unicode() - u'0' : -1;
}

// "dd.mm.yyyy" (or with "/"), the shape of nearly every date a table holds, read at fixed
// places; false when the text has another shape, which the general reader then takes.
bool ReadFullDate(QStringView text, QDate& date) {
    if (text.size() != 10 || !(text[2] == u'.' || text[2] == u'/') ||
        !(text[5] == u'.' || text[5] == u'/'))
        return false;
    int digits[8];
    static constexpr qsizetype Places[] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int k = 0; k < 8; ++k) {
        digits[k] = DigitAt(text, Places[k]);
        if (digits[k] < 0)
            return false;
    }
    const int year = digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
    date = year < FirstSupportedYear
               ? QDate()
               : FromParts(year, digits[2] * 10 + digits[3], digits[0] * 10 + digits[1]);
    return true;
}

} // namespace

bool IsSupportedDate(QDate date) {
    if (!date.isValid())
        return false;
    const qint64 day = date.toJulianDay();
    return day >= FirstSupportedDay && day <= LastSupportedDay;
}

QDate ReadDateText(const QString& text) {
    return ReadDateText(QStringView(text));
}

QDate ReadDateText(QStringView raw) {
    if (QDate date; ReadFullDate(raw, date))
        return date;
    const QStringView text = Trimmed(raw);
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
    // The year is known here, so the range is checked before the date is formed.
    if (year < FirstSupportedYear || year > LastSupportedYear)
        return {};
    return FromParts(year, month, day);
}

namespace {

// "dd.mm.yyyy" of a valid date with a year of 0..9999 into `text` (room for ten); false for any
// other date.
bool WriteDate(QDate date, QChar* text) {
    if (!date.isValid())
        return false;
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day); // one split instead of three
    if (year < 0 || year > 9999)
        return false;
    const auto digit = [](int value) { return QChar(u'0' + value % 10); };
    text[0] = digit(day / 10);
    text[1] = digit(day);
    text[2] = u'.';
    text[3] = digit(month / 10);
    text[4] = digit(month);
    text[5] = u'.';
    text[6] = digit(year / 1000);
    text[7] = digit(year / 100);
    text[8] = digit(year / 10);
    text[9] = digit(year);
    return true;
}

QString FormatOtherDate(QDate date) {
    return date.isValid()
               ? QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year())
               : QString();
}

} // namespace

QString TwoDigitText(int value) {
    if (value < 0 || value > 99)
        return QString::number(value).rightJustified(2, u'0');
    const QChar digits[] = {QChar(u'0' + value / 10), QChar(u'0' + value % 10)};
    return QString(digits, 2);
}

QString FormatDate(QDate date) {
    QString text(10, Qt::Uninitialized);
    return WriteDate(date, text.data()) ? text : FormatOtherDate(date);
}

FieldText DateField(QDate date) {
    FieldText text;
    return WriteDate(date, text.writeInline(10)) ? text : FieldText(FormatOtherDate(date));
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
    QChar text[11];
    return QString(text, WriteFourDigitYear(text, year));
}

qsizetype WriteFourDigitYear(QChar* out, int year) {
    // As QString::number, padded with zeros to four digits unless negative.
    if (year >= 0 && year <= 9999) {
        out[0] = QChar(u'0' + year / 1000);
        out[1] = QChar(u'0' + year / 100 % 10);
        out[2] = QChar(u'0' + year / 10 % 10);
        out[3] = QChar(u'0' + year % 10);
        return 4;
    }
    char digits[12];
    qsizetype count = 0;
    std::int64_t value = year;
    const bool negative = value < 0;
    if (negative)
        value = -value;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    qsizetype written = 0;
    if (negative)
        out[written++] = u'-';
    else
        for (qsizetype pad = count; pad < 4; ++pad)
            out[written++] = u'0';
    while (count > 0)
        out[written++] = QChar(u'0' + (digits[--count] - '0'));
    return written;
}

} // namespace kalender
