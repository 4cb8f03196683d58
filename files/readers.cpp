#include "files/readers.h"

#include "files/baseline.h"
#include "files/programstate.h"
#include "files/textfile.h"
#include "model/datetext.h"
#include "model/numbertext.h"

#include <algorithm>
#include <cmath>

namespace kalender {

namespace {

// The fixed-width fields are taken only from a line that begins with a positive day number.
bool BeginsWithPositiveNumber(const QString& line) {
    const QStringView first = QStringView(line).left(2);
    // Two digits, the start of nearly every line, are read at once.
    if (first.size() == 2 && first[0].isDigit() && first[1].isDigit() &&
        first[0].unicode() < 0x80 && first[1].unicode() < 0x80)
        return first[0] != u'0' || first[1] != u'0';
    return LeadingNumber(first) > 0;
}

// Mid(line, position, length) as a field text, without a QString of its own.
ShortFieldText Field(const QString& line, int position, int length) {
    if (position < 1 || position > line.size())
        return ShortFieldText();
    return ShortFieldText(QStringView(line).sliced(position - 1).left(length));
}

// A trailing "d" in either case; called for every appointment.
bool EndsWithRepeatMark(QStringView date) {
    return !date.isEmpty() && (date.back() == u'd' || date.back() == u'D');
}

// Mid(line, position) with every ";" replaced, made in one pass and one allocation. Copied one
// character at a time: the line was decoded just before, and a block copy reading it back at
// once stalls on the stores that wrote it.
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

// Lines already split, handed out as TextLineReader hands out a file's.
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

// Drives the common reading loop: for each line, hands the entry index to `store`, which
// returns the index of the last entry it wrote (repeats write several). Takes lines from
// `source` only while the table has room, so a huge file is never split beyond that.
template <typename Table, typename Source, typename Store>
void ReadLines(Source* source, std::int16_t loadStartIndex, Table& table, Store store) {
    table.clear();
    if (!source)
        return;
    int index = loadStartIndex;
    QString line;
    while (source->next(line)) {
        ++index;
        table.count = static_cast<std::int16_t>(std::min(index, Table::capacity));
        if (index > Table::capacity)
            return;
        BaseLine parsed = ParseBaseLine(line);
        if (!parsed.parsed())
            continue; // comments, blank lines and unreadable lines keep an empty entry
        index = store(index, line, parsed);
        if (index > Table::capacity)
            return;
    }
}

// One occurrence of a repeated appointment: the parsed line with its own date.
AppointmentEntry Occurrence(const AppointmentEntry& parsed, const FieldText& date,
                            const FieldText& remindFrom) {
    AppointmentEntry occurrence = parsed;
    occurrence.Date = date;
    occurrence.RemindFrom = remindFrom;
    return occurrence;
}

// Writes the occurrences of a repeated appointment from index k on; returns the index of the
// last one written (k - 1 when there is none).
int ExpandRepeat(AppointmentTableType& table, int k, double repeatYears, int currentYear) {
    const AppointmentEntry parsed = table[k];
    const QString year = FourDigitYear(currentYear);
    const FieldText startText = FieldText::joined({parsed.Date.view().left(6), year});
    const FieldText remindFrom = FieldText::joined({parsed.RemindFrom.view().left(6), year});
    const double horizon = RepeatHorizon(repeatYears);

    table[k] = AppointmentEntry{};
    if (horizon < 0)
        return k - 1;

    const QDate start = ReadDateText(startText);
    const int interval = parsed.Date.size() >= 9 ? RepeatInterval(parsed.Date[8]) : 0;
    if (interval == 0 || !start.isValid()) {
        // One occurrence: the start date as formed, readable or not.
        table[k] = Occurrence(parsed, start.isValid() ? DateField(start) : startText, remindFrom);
        table.count = static_cast<std::int16_t>(k);
        return k;
    }

    int last = k - 1;
    for (std::int64_t i = 0; static_cast<double>(i * interval) <= horizon; ++i) {
        const std::int64_t index = k + i;
        if (index > AppointmentTableType::capacity)
            return AppointmentTableType::capacity + 1;
        const QDate date = AddDaysSupported(start, i * interval);
        if (!date.isValid())
            break;
        table[static_cast<int>(index)] = Occurrence(parsed, DateField(date), remindFrom);
        table.count = static_cast<std::int16_t>(index);
        last = static_cast<int>(index);
    }
    return last;
}

template <typename Read> void FromList(const std::optional<QStringList>& lines, Read read) {
    if (!lines) {
        read(static_cast<ListLines*>(nullptr));
        return;
    }
    ListLines source(*lines);
    read(&source);
}

template <typename Read> void FromFile(const QString& path, qsizetype capacity, Read read) {
    // One line past the capacity tells the reader that the file goes on.
    TextLineReader source(path, capacity + 1);
    read(source.opened() ? &source : nullptr);
}

template <typename Source>
void ReadAppointmentSource(Source* source, std::int16_t loadStartIndex, double& repeatYears,
                           int currentYear, AppointmentTableType& table,
                           bool keepFileLines = true) {
    if (repeatYears == 0.0)
        repeatYears = 1.0;
    // Entry index minus line number: each line takes the next index, and a repeat's occurrences
    // (or its absence) move the following lines' indexes on (or back).
    int shift = loadStartIndex;
    ReadLines(source, loadStartIndex, table, [&](int index, const QString& line, BaseLine& parsed) {
        AppointmentEntry& entry = table[index];
        entry.SourceLine = index - shift;
        entry.Date = std::move(parsed.date);
        entry.RemindFrom = std::move(parsed.remindFrom);
        if (BeginsWithPositiveNumber(line))
            entry.Time = Field(line, parsed.p + 1, 5);
        entry.Text = TailReplacingSeparators(line, parsed.p + 1, u". ");
        const int last = EndsWithRepeatMark(entry.Date)
                             ? ExpandRepeat(table, index, repeatYears, currentYear)
                             : index;
        // Every occurrence of a repeat keeps the line it comes from.
        if (keepFileLines) {
            for (int i = index; i <= std::min(last, static_cast<int>(table.count)); ++i)
                table.SetFileLine(i, line);
        }
        shift += last - index;
        return last;
    });
}

// Date and remind-from as parsed, kept twice: the resolution for a year rewrites only the first.
template <typename Entry> void StoreDates(Entry& entry, BaseLine& parsed) {
    entry.FileDate = parsed.date;
    entry.Date = std::move(parsed.date);
    entry.FileRemindFrom = parsed.remindFrom;
    entry.RemindFrom = std::move(parsed.remindFrom);
}

template <typename Source>
void ReadBirthdaySource(Source* source, std::int16_t loadStartIndex, BirthdayTableType& table) {
    ReadLines(source, loadStartIndex, table, [&](int index, const QString& line, BaseLine& parsed) {
        BirthdayEntry& entry = table[index];
        StoreDates(entry, parsed);
        if (BeginsWithPositiveNumber(line))
            entry.BirthYear = Field(line, parsed.p + 1, 4);
        entry.Text = TailReplacingSeparators(line, parsed.p + 5, u" ");
        return index;
    });
}

template <typename Source>
void ReadSpecialDaySource(Source* source, std::int16_t loadStartIndex, SpecialDayTableType& table) {
    ReadLines(source, loadStartIndex, table, [&](int index, const QString& line, BaseLine& parsed) {
        SpecialDayEntry& entry = table[index];
        StoreDates(entry, parsed);
        entry.Offset = Field(line, parsed.p + 1, 4);
        entry.Kind = Field(line, parsed.p + 6, 1);
        entry.Text = TailReplacingSeparators(line, parsed.p + 7, u" ");
        return index;
    });
}

} // namespace

void ReadAppointmentLines(const std::optional<QStringList>& lines, std::int16_t loadStartIndex,
                          double& repeatYears, int currentYear, AppointmentTableType& table) {
    FromList(lines, [&](auto* source) {
        ReadAppointmentSource(source, loadStartIndex, repeatYears, currentYear, table);
    });
}

void ReadBirthdayLines(const std::optional<QStringList>& lines, std::int16_t loadStartIndex,
                       BirthdayTableType& table) {
    FromList(lines, [&](auto* source) { ReadBirthdaySource(source, loadStartIndex, table); });
}

void ReadSpecialDayLines(const std::optional<QStringList>& lines, std::int16_t loadStartIndex,
                         SpecialDayTableType& table) {
    FromList(lines, [&](auto* source) { ReadSpecialDaySource(source, loadStartIndex, table); });
}

void ReadAppointments(const QString& fileName, ProgramState& state) {
    FromFile(state.files.path(fileName), AppointmentTableType::capacity, [&](auto* source) {
        ReadAppointmentSource(source, state.tables.LoadStartIndex, state.settings.RepeatYears,
                              state.clock.today().year(), state.tables.AppointmentTable,
                              state.tables.KeepAppointmentFileLines);
    });
}

void ReadBirthdays(const QString& fileName, ProgramState& state) {
    FromFile(state.files.path(fileName), BirthdayTableType::capacity, [&](auto* source) {
        ReadBirthdaySource(source, state.tables.LoadStartIndex, state.tables.BirthdayTable);
    });
}

void ReadSpecialDays(const QString& fileName, ProgramState& state) {
    FromFile(state.files.path(fileName), SpecialDayTableType::capacity, [&](auto* source) {
        ReadSpecialDaySource(source, state.tables.LoadStartIndex, state.tables.SpecialDayTable);
    });
}

} // namespace kalender
