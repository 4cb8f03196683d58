#include "files/entryreader.h"

#include "files/baseline.h"
#include "files/datalocation.h"
#include "files/textfile.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "model/ruletext.h"
#include "model/specialdaykinds.h"
#include "rules/calendarrules.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kalender {

namespace {

std::atomic<std::uint64_t> openings{0};

// The fixed-width fields are taken only from a line that begins with a positive day number.
bool BeginsWithPositiveNumber(const QString& line) {
    const QStringView first = QStringView(line).left(2);
    if (first.size() == 2 && first[0].isDigit() && first[1].isDigit() &&
        first[0].unicode() < 0x80 && first[1].unicode() < 0x80)
        return first[0] != u'0' || first[1] != u'0';
    return LeadingNumber(first) > 0;
}

// Mid(line, position, length) as a view.
QStringView Field(const QString& line, int position, int length) {
    if (position < 1 || position > line.size())
        return {};
    return QStringView(line).sliced(position - 1).left(length);
}

// Mid(line, position) with every ";" replaced, in one pass and one allocation.
QString TailReplacingSeparators(const QString& line, int position, QStringView replacement) {
    if (position < 1 || position > line.size())
        return QString();
    const QStringView tail = QStringView(line).sliced(position - 1);
    qsizetype separators = 0;
    for (const QChar c : tail)
        separators += c == u';';
    if (separators == 0)
        return tail.toString();
    QString text(tail.size() + separators * (replacement.size() - 1), Qt::Uninitialized);
    QChar* out = text.data();
    for (const QChar c : tail) {
        if (c != u';') {
            *out++ = c;
            continue;
        }
        for (const QChar r : replacement)
            *out++ = r;
    }
    return text;
}

// "hh:mm" with two digits each as a time of day, else invalid.
QTime TimeOfDay(QStringView text) {
    const auto digit = [&](int i) {
        return text[i] >= u'0' && text[i] <= u'9' ? text[i].unicode() - u'0' : -100;
    };
    if (text.size() != 5 || text[2] != u':')
        return QTime();
    const int hour = digit(0) * 10 + digit(1);
    const int minute = digit(3) * 10 + digit(4);
    return hour >= 0 && minute >= 0 ? QTime(hour, minute) : QTime();
}

// Hours x 100 + minutes, each read as the leading decimal number ("9.99" is not 9). A field
// such as "1e10" reads as a huge number of hours: clamped, the sum stays finite and still
// compares later than any time of day.
double TimeNumber(QStringView time) {
    const double hours = std::clamp(LeadingNumber(time), -1e6, 1e6);
    return hours * 100 + LeadingNumber(time.right(2));
}

QString Joined(std::initializer_list<QStringView> fields) {
    QString joined;
    for (const QStringView field : fields) {
        joined += field;
        joined += u'\x1f'; // a separator no line contains
    }
    return joined;
}

class ListLines {
public:
    explicit ListLines(const QStringList& lines) : lines_(lines) {}
    bool next(QString& line) {
        if (next_ >= lines_.size())
            return false;
        line = lines_[next_++];
        return true;
    }

private:
    const QStringList& lines_;
    qsizetype next_ = 0;
};

// The common reading loop: each line takes the next index; `store` keeps a parsed line and
// returns how many indexes it takes (a repeat's occurrences, none for a repeat without any).
template <typename Source, typename Store>
int ReadLines(Source* source, int capacity, Store store) {
    if (!source)
        return 0;
    int index = 0;
    int count = 0;
    int fileLine = 0;
    QString line;
    while (source->next(line)) {
        ++fileLine;
        ++index;
        count = std::min(index, capacity);
        if (index > capacity)
            break;
        BaseLine parsed = ParseBaseLine(line);
        if (!parsed.parsed())
            continue; // comments, blank and unreadable lines keep their index empty
        const int taken = store(line, parsed, EntryPlace{index, fileLine}, capacity - index + 1);
        index += taken - 1;
        count = std::min(std::max(index, count), capacity);
        if (index > capacity)
            break;
    }
    return count;
}

template <typename Source>
void ReadAppointmentSource(Source* source, const ReadingContext& context, CalendarModel& model) {
    model.appointments.clear();
    model.appointmentSources.clear();
    const double repeatYears = context.repeatYears == 0.0 ? 1.0 : context.repeatYears;
    model.appointmentCount = ReadLines(
        source, AppointmentCapacity,
        [&](const QString& line, const BaseLine& parsed, EntryPlace place, int room) {
            Appointment entry;
            entry.place = place;
            const bool repeated = !parsed.date.isEmpty() && (parsed.date.view().back() == u'd' ||
                                                             parsed.date.view().back() == u'D');
            entry.date = ReadDateRule(parsed.date, RuleField::AppointmentDate);
            entry.remindFrom =
                ReadDateRule(parsed.remindFrom, repeated ? RuleField::RepeatRemindFrom
                                                         : RuleField::AppointmentRemindFrom);
            int taken = 1;
            if (repeated) {
                // Past the table's room the rest is dropped, and the reading ends.
                const std::int64_t occurrences =
                    RepeatOccurrences(entry.date, repeatYears, context.currentYear);
                if (occurrences == 0)
                    return 0;
                taken = static_cast<int>(std::min<std::int64_t>(occurrences, room + 1));
                entry.occurrences = static_cast<int>(
                    std::min<std::int64_t>(RepeatSeriesLength(entry.date, repeatYears), room));
            }
            QStringView time;
            if (BeginsWithPositiveNumber(line))
                time = Field(line, parsed.p + 1, 5);
            entry.time = TimeOfDay(time);
            entry.timeNumber = TimeNumber(time);
            entry.text = TailReplacingSeparators(line, parsed.p + 1, u". ");
            if (context.keepSources) {
                // The text behind the time as the file gives it, a ";" in it kept.
                QString raw = line.mid(parsed.p);
                if (entry.time.isValid())
                    raw.remove(0, time.size());
                if (raw.startsWith(u';'))
                    raw.remove(0, 1);
                model.appointmentSources.push_back({line, raw.trimmed(), line});
            }
            model.appointments.push_back(std::move(entry));
            return taken;
        });
}

template <typename Source>
void ReadBirthdaySource(Source* source, const ReadingContext& context, CalendarModel& model) {
    model.birthdays.clear();
    model.birthdaySources.clear();
    model.birthdayCount = ReadLines(
        source, BirthdayCapacity,
        [&](const QString& line, const BaseLine& parsed, EntryPlace place, int) {
            Birthday entry;
            entry.place = place;
            entry.date = ReadDateRule(parsed.date, RuleField::BirthdayDate);
            entry.remindFrom = ReadDateRule(parsed.remindFrom, RuleField::BirthdayDate);
            QStringView year;
            if (BeginsWithPositiveNumber(line))
                year = Field(line, parsed.p + 1, 4);
            if (BeginsWithNumber(year))
                entry.birthYear = LeadingInteger(year);
            static_cast<void>(year.trimmed().toInt(&entry.birthYearIsWhole));
            entry.text = TailReplacingSeparators(line, parsed.p + 5, u" ");
            if (context.keepSources)
                model.birthdaySources.push_back(
                    {line, {}, Joined({parsed.date, parsed.remindFrom, year, entry.text})});
            model.birthdays.push_back(std::move(entry));
            return 1;
        });
}

template <typename Source>
void ReadSpecialDaySource(Source* source, const ReadingContext& context, CalendarModel& model) {
    model.specialDays.clear();
    model.specialDaySources.clear();
    model.specialDayCount = ReadLines(
        source, SpecialDayCapacity,
        [&](const QString& line, const BaseLine& parsed, EntryPlace place, int) {
            SpecialDay entry;
            entry.place = place;
            entry.date = ReadDateRule(parsed.date, RuleField::SpecialDayDate);
            entry.remindFrom = ReadDateRule(parsed.remindFrom, RuleField::SpecialDayRemindFrom);
            const QStringView offset = Field(line, parsed.p + 1, 4);
            entry.offsetDays = LeadingInteger(offset);
            entry.offsetIsNumber = IsNumberText(offset);
            const QStringView kind = Field(line, parsed.p + 6, 1);
            entry.kind = KindOfLetter(kind);
            entry.text = TailReplacingSeparators(line, parsed.p + 7, u" ");
            if (context.keepSources)
                model.specialDaySources.push_back(
                    {line, {}, Joined({parsed.date, parsed.remindFrom, offset, kind, entry.text})});
            model.specialDays.push_back(std::move(entry));
            return 1;
        });
}

template <typename Read> void FromList(const std::optional<QStringList>& lines, Read read) {
    if (!lines) {
        read(static_cast<ListLines*>(nullptr));
        return;
    }
    ListLines source(*lines);
    read(&source);
}

template <typename Read> void FromFile(const QString& path, int capacity, Read read) {
    // One line past the capacity tells the reader that the file goes on.
    TextLineReader source(path, capacity + 1);
    ++openings;
    read(source.opened() ? &source : nullptr);
}

} // namespace

void ReadAppointmentEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                            CalendarModel& model) {
    FromList(lines, [&](auto* source) { ReadAppointmentSource(source, context, model); });
}

void ReadBirthdayEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                         CalendarModel& model) {
    FromList(lines, [&](auto* source) { ReadBirthdaySource(source, context, model); });
}

void ReadSpecialDayEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                           CalendarModel& model) {
    FromList(lines, [&](auto* source) { ReadSpecialDaySource(source, context, model); });
}

void ReadCalendarModel(const DataLocation& files, const ReadingContext& context,
                       CalendarModel& model) {
    FromFile(files.path(QStringLiteral("CALENDAR.TXT")), AppointmentCapacity,
             [&](auto* source) { ReadAppointmentSource(source, context, model); });
    FromFile(files.path(QStringLiteral("BIRTHDAY.TXT")), BirthdayCapacity,
             [&](auto* source) { ReadBirthdaySource(source, context, model); });
    FromFile(files.path(QStringLiteral("XTRADATE.TXT")), SpecialDayCapacity,
             [&](auto* source) { ReadSpecialDaySource(source, context, model); });
}

std::uint64_t BaseFileOpenings() {
    return openings.load();
}

} // namespace kalender
