#include "files/entryreader.h"

#include "files/baseline.h"
#include "files/datalocation.h"
#include "files/linefindings.h"
#include "files/textfile.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "model/ruletext.h"
#include "model/daykinds.h"
#include "rules/calendarrules.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace kalender {

namespace {

// Counts tries, not successes: a file that could not be opened is counted too.
std::atomic<std::uint64_t> openings{0};

// The fixed-width fields are taken only from a line that begins with a positive day number.
bool BeginsWithPositiveNumber(const QString& line) {
    const QStringView first = QStringView(line).left(2);
    // isDigit also accepts digits of other scripts, so the 0x80 test keeps this quick path to
    // ASCII. "07" is accepted and "00" refused here; a shorter or mixed start such as "7." goes on
    // to LeadingNumber.
    if (first.size() == 2 && first[0].isDigit() && first[1].isDigit() &&
        first[0].unicode() < 0x80 && first[1].unicode() < 0x80)
        return first[0] != u'0' || first[1] != u'0';
    return LeadingNumber(first) > 0;
}

// Mid(line, position, length) as a view.
QStringView Field(const QString& line, int position, int length) {
    // Positions count from 1. One past the end gives an empty view, and a field cut off by the
    // line's end gives what is left of it. The view points into the line and must not outlive it.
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
    // The length has to match exactly what the loop writes, as the buffer starts uninitialized:
    // "a;b" with a replacement of two characters needs 3 + 1 * (2 - 1) = 4.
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
        // -100 is low enough that one bad character makes the whole number negative, whatever the
        // other digit is: "9x" gives 90 - 100 = -10.
        return text[i] >= u'0' && text[i] <= u'9' ? text[i].unicode() - u'0' : -100;
    };
    if (text.size() != 5 || text[2] != u':')
        return QTime();
    const int hour = digit(0) * 10 + digit(1);
    const int minute = digit(3) * 10 + digit(4);
    // Values such as 25:00 pass the sign test, but QTime itself makes them invalid.
    return hour >= 0 && minute >= 0 ? QTime(hour, minute) : QTime();
}

// Hours x 100 + minutes, each read as the leading decimal number ("9.99" is not 9). A field
// such as "1e10" reads as a huge number of hours: clamped, the sum stays finite and still
// compares later than any time of day.
double TimeNumber(QStringView time) {
    const double hours = std::clamp(LeadingNumber(time), -1e6, 1e6);
    // "09:30" gives 930. The minutes are not checked for range, so "09:75" still gives 975
    // although TimeOfDay refuses it.
    return hours * 100 + LeadingNumber(time.right(2));
}

// The separator follows each field, so "ab", "c" and "a", "bc" give different results.
QString Joined(std::initializer_list<QStringView> fields) {
    QString joined;
    for (const QStringView field : fields) {
        joined += field;
        joined += u'\x1f'; // a separator no line contains
    }
    return joined;
}

// Offers the same next() as TextLineReader, so that ReadLines can take either. It holds only a
// reference: the list must outlive it.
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

// Comments and blank lines store nothing.
bool StoresSomething(QStringView line) {
    if (line.startsWith(u'[') || line.startsWith(u';'))
        return false;
    return std::any_of(line.begin(), line.end(),
                       [](QChar c) { return c != u' ' && c != u'\t' && c != u'\v' && c != u'\f'; });
}

// Judged from the bytes, so that counting the lines behind a full table decodes none of them.
bool StoresSomething(const QByteArray& bytes) {
    if (bytes.startsWith('[') || bytes.startsWith(';'))
        return false;
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return c != ' ' && c != '\t' && c != '\v' && c != '\f'; });
}

// What only a file knows of its lines: the encoding a line was saved in and its cut.
void AddSourceFindings(ListLines&, LineReasons&) {}
void AddSourceFindings(TextLineReader& file, LineReasons& reasons) {
    if (!file.isUtf8() && ContainsUtf8Sequence(file.lineBytes()))
        reasons.push_back({LineField::Line, Utf8InWindows1252Reason(file.firstNonUtf8Line())});
    if (file.lineCut())
        reasons.push_back({LineField::Line, CutLineReason()});
}

// The lines behind a full table that would store something, the first named; `current` is the
// line last read when it is the first one lost.
struct LostLines {
    qint64 count = 0;
    qint64 firstLine = 0;
    QString first;
    void add(qint64 fileLine, const QString& line) {
        if (count++ == 0) {
            firstLine = fileLine;
            first = line;
        }
    }
};
void CountLostLines(ListLines& source, qint64 fileLine, const QString* current, LostLines& lost) {
    if (current && StoresSomething(*current))
        lost.add(fileLine, *current);
    QString line;
    while (source.next(line))
        if (++fileLine; StoresSomething(line))
            lost.add(fileLine, line);
}
void CountLostLines(TextLineReader& file, qint64 fileLine, const QString* current,
                    LostLines& lost) {
    if (current && StoresSomething(file.lineBytes()))
        lost.add(fileLine, *current);
    QByteArray bytes;
    while (file.nextBytes(bytes))
        if (StoresSomething(bytes))
            lost.add(file.lineNumber(), file.decode(bytes));
}

// The common reading loop: each line takes the next index; `store` keeps a parsed line and
// returns how many indexes it takes (a repeat's occurrences, none for a repeat without any),
// adding what it cannot read as meant to `reasons` when there are findings to keep.
template <typename Source, typename Store>
int ReadLines(Source* source, int capacity, FileFindings* findings, Store store) {
    if (!source)
        return 0;
    int index = 0;
    int count = 0;
    int fileLine = 0;
    QString line;
    LineReasons reasons;
    LineReasons* const noted = findings ? &reasons : nullptr;
    const auto keep = [&] {
        for (auto& [field, reason] : reasons)
            findings->lines.push_back({fileLine, line, field, std::move(reason)});
        reasons.clear();
    };
    const auto lose = [&](bool currentIsLost) {
        if (!findings)
            return;
        LostLines lost;
        CountLostLines(*source, fileLine, currentIsLost ? &line : nullptr, lost);
        if (lost.count > 0)
            findings->lines.push_back({lost.firstLine, lost.first, LineField::Line,
                                       FullTableReason(lost.count, capacity)});
    };
    while (source->next(line)) {
        ++fileLine;
        ++index;
        count = std::min(index, capacity);
        if (index > capacity) {
            lose(true);
            break;
        }
        BaseLine parsed = ParseBaseLine(line);
        if (!parsed.parsed()) {
            // Comments, blank and unreadable lines keep their index empty.
            if (noted && parsed.status != BaseLineStatus::Comment &&
                parsed.status != BaseLineStatus::Blank) {
                reasons.push_back({LineField::Separators, SeparatorReason(parsed.status)});
                AddSourceFindings(*source, reasons);
                keep();
            }
            continue;
        }
        const int taken =
            store(line, parsed, EntryPlace{index, fileLine}, capacity - index + 1, noted);
        if (noted) {
            AddSourceFindings(*source, reasons);
            keep();
        }
        index += taken - 1;
        count = std::min(std::max(index, count), capacity);
        if (index > capacity) {
            lose(false);
            break;
        }
    }
    return count;
}

FileFindings* FindingsOf(BaseFile file, const ReadingContext& context, CalendarModel& model) {
    FileFindings& findings = model.findingsOf(file);
    findings = FileFindings{};
    return context.keepFindings ? &findings : nullptr;
}

FindingYear YearOf(const ReadingContext& context) {
    return FindingYear{context.currentYear, context.currentMonth, context.repeatYears};
}

template <typename Source>
void ReadAppointmentSource(Source* source, const ReadingContext& context, CalendarModel& model) {
    model.appointments.clear();
    model.appointmentSources.clear();
    const double repeatYears = context.repeatYears == 0.0 ? 1.0 : context.repeatYears;
    FileFindings* const findings = FindingsOf(BaseFile::Appointments, context, model);
    model.appointmentCount = ReadLines(
        source, AppointmentCapacity, findings,
        [&](const QString& line, const BaseLine& parsed, EntryPlace place, int room,
            LineReasons* reasons) {
            Appointment entry;
            entry.place = place;
            entry.date = ReadDateRule(parsed.date, RuleField::AppointmentDate);
            const bool repeated = entry.date.marker == RuleMarker::RepeatStart;
            entry.remindFrom =
                ReadDateRule(parsed.remindFrom, repeated ? RuleField::RepeatRemindFrom
                                                         : RuleField::AppointmentRemindFrom);
            const std::int64_t occurrences =
                repeated ? RepeatOccurrences(entry.date, repeatYears, context.currentYear) : 1;
            if (reasons)
                AppointmentFindings(line, parsed, entry, occurrences, place.index, YearOf(context),
                                    *reasons);
            int taken = 1;
            if (repeated) {
                // Past the table's room the rest is dropped, and the reading ends.
                if (occurrences == 0)
                    return 0;
                taken = static_cast<int>(std::min<std::int64_t>(occurrences, room + 1));
                entry.occurrences = static_cast<int>(
                    std::min<std::int64_t>(RepeatSeriesLength(entry.date, repeatYears), room));
            }
            QStringView time;
            // A weekday form names its day without a number in front; its time counts too.
            if (BeginsWithPositiveNumber(line) || entry.date.kind == RuleKind::Weekday)
                time = Field(line, parsed.p + 1, 5);
            entry.time = TimeOfDay(time);
            entry.timeNumber = TimeNumber(time);
            // An empty or blank time field stands for no time: the text begins behind it, so
            // that no view shows the ". " its separator would become.
            const qsizetype timeEnd = line.indexOf(u';', parsed.p);
            entry.timeFieldEmpty =
                timeEnd >= 0 &&
                QStringView(line).sliced(parsed.p, timeEnd - parsed.p).trimmed().isEmpty();
            const qsizetype textStart = entry.timeFieldEmpty ? timeEnd + 1 : parsed.p;
            entry.text = TailReplacingSeparators(line, static_cast<int>(textStart) + 1, u". ");
            if (context.keepSources) {
                // The text behind the time as the file gives it, a ";" in it kept.
                QString raw = line.mid(textStart);
                if (!entry.timeFieldEmpty && entry.time.isValid())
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
        source, BirthdayCapacity, FindingsOf(BaseFile::Birthdays, context, model),
        [&](const QString& line, const BaseLine& parsed, EntryPlace place, int,
            LineReasons* reasons) {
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
            if (reasons)
                BirthdayFindings(line, parsed, entry, YearOf(context), *reasons);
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
        source, SpecialDayCapacity, FindingsOf(BaseFile::SpecialDays, context, model),
        [&](const QString& line, const BaseLine& parsed, EntryPlace place, int,
            LineReasons* reasons) {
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
            if (reasons)
                SpecialDayFindings(line, parsed, entry, YearOf(context), *reasons);
            if (context.keepSources)
                model.specialDaySources.push_back(
                    {line, {}, Joined({parsed.date, parsed.remindFrom, offset, kind, entry.text})});
            model.specialDays.push_back(std::move(entry));
            return 1;
        });
}

template <typename Read> void FromList(const std::optional<QStringList>& lines, Read read) {
    if (!lines) {
        // The cast gives the generic lambda a pointer type to deduce; a bare nullptr would not
        // match auto*.
        read(static_cast<ListLines*>(nullptr));
        return;
    }
    ListLines source(*lines);
    read(&source);
}

void NoteMissing(const std::optional<QStringList>& lines, FileFindings& findings) {
    if (!lines)
        findings.reading = FileReading::Missing;
}

FileReading ReadingOf(FileOpenStatus status) {
    switch (status) {
    case FileOpenStatus::Opened:
        return FileReading::Read;
    case FileOpenStatus::Missing:
        return FileReading::Missing;
    case FileOpenStatus::NotRegularFile:
        return FileReading::NotRegularFile;
    case FileOpenStatus::Unreadable:
        return FileReading::Unreadable;
    }
    return FileReading::Unreadable;
}

template <typename Read>
void FromFile(const QString& path, int capacity, FileFindings& findings, Read read) {
    // One line past the capacity tells the reader that the file goes on.
    TextLineReader source(path, capacity + 1);
    ++openings;
    read(source.opened() ? &source : nullptr);
    findings.reading = ReadingOf(source.status());
}

// Puts the Land's holidays read from `source` behind the special days of the model.
template <typename Source>
void AddFederalHolidaySource(Source* source, const ReadingContext& context, CalendarModel& model) {
    ReadingContext own = context;
    own.keepFindings = false;
    CalendarModel land;
    ReadSpecialDaySource(source, own, land);
    auto fileHolidays = std::make_shared<std::vector<SpecialDay>>();
    for (const SpecialDay& day : model.specialDays)
        if (day.kind == SpecialDayKind::Holiday)
            fileHolidays->push_back(day);
    std::shared_ptr<const std::vector<SpecialDay>> givesWayTo;
    if (!fileHolidays->empty())
        givesWayTo = std::move(fileHolidays);
    for (std::size_t i = 0; i < land.specialDays.size(); ++i) {
        SpecialDay day = std::move(land.specialDays[i]);
        day.place.index += model.specialDayCount;
        day.givesWayTo = givesWayTo;
        model.specialDays.push_back(std::move(day));
        if (context.keepSources) {
            // Its own identity in the export, apart from a line of XTRADATE.TXT alike.
            EntrySource entrySource = std::move(land.specialDaySources[i]);
            entrySource.key = QStringLiteral("Bundesland|") + entrySource.key;
            model.specialDaySources.push_back(std::move(entrySource));
        }
    }
}

} // namespace

void AddFederalHolidayEntries(const std::optional<QStringList>& lines,
                              const ReadingContext& context, CalendarModel& model) {
    FromList(lines, [&](auto* source) { AddFederalHolidaySource(source, context, model); });
}

void ReadAppointmentEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                            CalendarModel& model) {
    FromList(lines, [&](auto* source) { ReadAppointmentSource(source, context, model); });
    NoteMissing(lines, model.findingsOf(BaseFile::Appointments));
}

void ReadBirthdayEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                         CalendarModel& model) {
    FromList(lines, [&](auto* source) { ReadBirthdaySource(source, context, model); });
    NoteMissing(lines, model.findingsOf(BaseFile::Birthdays));
}

void ReadSpecialDayEntries(const std::optional<QStringList>& lines, const ReadingContext& context,
                           CalendarModel& model) {
    FromList(lines, [&](auto* source) { ReadSpecialDaySource(source, context, model); });
    NoteMissing(lines, model.findingsOf(BaseFile::SpecialDays));
}

void ReadCalendarModel(const DataLocation& files, const ReadingContext& context,
                       CalendarModel& model) {
    FromFile(files.path(BaseFileName(BaseFile::Appointments)), AppointmentCapacity,
             model.findingsOf(BaseFile::Appointments),
             [&](auto* source) { ReadAppointmentSource(source, context, model); });
    FromFile(files.path(BaseFileName(BaseFile::Birthdays)), BirthdayCapacity,
             model.findingsOf(BaseFile::Birthdays),
             [&](auto* source) { ReadBirthdaySource(source, context, model); });
    FromFile(files.path(BaseFileName(BaseFile::SpecialDays)), SpecialDayCapacity,
             model.findingsOf(BaseFile::SpecialDays),
             [&](auto* source) { ReadSpecialDaySource(source, context, model); });
    if (!context.federalHolidayFile.isEmpty()) {
        FileFindings notKept;
        FromFile(context.federalHolidayFile, SpecialDayCapacity, notKept,
                 [&](auto* source) { AddFederalHolidaySource(source, context, model); });
    }
}

QString BaseFileName(BaseFile file) {
    switch (file) {
    case BaseFile::Appointments:
        return QStringLiteral("CALENDAR.TXT");
    case BaseFile::Birthdays:
        return QStringLiteral("BIRTHDAY.TXT");
    case BaseFile::SpecialDays:
        break;
    }
    return QStringLiteral("XTRADATE.TXT");
}

std::uint64_t BaseFileOpenings() {
    return openings.load();
}

} // namespace kalender
