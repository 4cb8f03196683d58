#include "views/recurringdates.h"

#include "model/datetext.h"

#include <algorithm>

namespace kalender {

namespace {

bool IsBlank(const QString& text) {
    return QStringView(text).trimmed().isEmpty();
}

// Occurrences sorted by day; a stable sort keeps the table order within a day.
template <typename Table, typename Resolve, typename Keep>
std::vector<EntryOccurrence> InMonth(const Table& table, int month, int year, Resolve resolve,
                                     Keep keep) {
    std::vector<EntryOccurrence> occurrences;
    for (int i = 1; i <= table.count; ++i) {
        if (!keep(table[i]))
            continue;
        FieldText text = resolve(table[i]);
        const QDate date = ReadDateText(text);
        if (date.isValid() && date.month() == month && date.year() == year)
            occurrences.push_back({i, date, std::move(text)});
    }
    std::stable_sort(
        occurrences.begin(), occurrences.end(),
        [](const EntryOccurrence& a, const EntryOccurrence& b) { return a.date < b.date; });
    return occurrences;
}

} // namespace

namespace {

// A resolved date text is at most the six kept characters, a month and a year. It is written
// into a field text's own storage when it fits there, else into a buffer of its own.
struct ResolvedText {
    static constexpr int LongestFittingYear = 9999; // six, three and a month and four digits fit

    explicit ResolvedText(int year, FieldText* field = nullptr)
        : text(field && year >= 0 && year <= LongestFittingYear
                   ? field->writeInline(FieldText::Capacity)
                   : reinterpret_cast<QChar*>(buffer)),
          inField(text != reinterpret_cast<QChar*>(buffer)) {}

    char16_t buffer[32];
    QChar* text;
    bool inField;
    qsizetype size = 0;

    void append(QStringView part) {
        for (const QChar c : part)
            text[size++] = c;
    }
    void appendYear(int year) { size += WriteFourDigitYear(text + size, year); }
    void appendTwoDigits(int value) {
        if (value >= 0 && value <= 99) {
            text[size++] = QChar(u'0' + value / 10);
            text[size++] = QChar(u'0' + value % 10);
        } else {
            append(TwoDigitText(value));
        }
    }
    QStringView view() const { return QStringView(text, size); }
    // The field the text was written for.
    void finish(FieldText& field) const {
        if (inField)
            field.writeInline(size);
        else
            field = view();
    }
};

// The textual resolutions; false when the text carries no marker and stays as it is.
bool ResolveAppointment(QStringView date, int month, int year, ResolvedText& out) {
    if (HasYearMarker(date)) {
        out.append(date.left(6));
        out.appendYear(year);
        return true;
    }
    if (HasMonthMarker(date)) {
        out.append(date.left(3));
        out.appendTwoDigits(month);
        out.append(u".");
        out.appendYear(year);
        return true;
    }
    return false;
}

bool ResolveBirthday(QStringView date, int year, ResolvedText& out) {
    if (!HasYearMarker(date))
        return false;
    out.append(date.left(6));
    out.appendYear(year);
    const QStringView text = out.view();
    if (text.size() >= 6 && text[0] == u'2' && text[1] == u'9' && text[2] == u'.' &&
        text[3] == u'0' && text[4] == u'2' && text[5] == u'.' && !QDate::isLeapYear(year)) {
        out.text[0] = u'2';
        out.text[1] = u'8';
    }
    return true;
}

} // namespace

FieldText ResolveAppointmentDateText(QStringView date, int month, int year) {
    FieldText field;
    ResolvedText resolved(year, &field);
    if (!ResolveAppointment(date, month, year, resolved))
        return FieldText(date);
    resolved.finish(field);
    return field;
}

FieldText ResolveBirthdayDateText(QStringView date, int year) {
    FieldText field;
    ResolvedText resolved(year, &field);
    if (!ResolveBirthday(date, year, resolved))
        return FieldText(date);
    resolved.finish(field);
    return field;
}

QDate ReadResolvedAppointmentDate(QStringView date, int month, int year) {
    ResolvedText resolved(year);
    return ResolveAppointment(date, month, year, resolved) ? ReadDateText(resolved.view())
                                                           : ReadDateText(date);
}

QDate ReadResolvedBirthdayDate(QStringView date, int year) {
    ResolvedText resolved(year);
    return ResolveBirthday(date, year, resolved) ? ReadDateText(resolved.view())
                                                 : ReadDateText(date);
}

std::vector<EntryOccurrence> AppointmentsInMonth(const AppointmentTableType& table, int month,
                                                 int year) {
    return InMonth(
        table, month, year,
        [&](const AppointmentEntry& e) { return ResolveAppointmentDateText(e.Date, month, year); },
        [](const AppointmentEntry& e) { return !e.Date.isEmpty() && !IsBlank(e.Text); });
}

std::vector<EntryOccurrence> BirthdaysInMonth(const BirthdayTableType& table, int month, int year) {
    return InMonth(
        table, month, year,
        [&](const BirthdayEntry& e) { return ResolveBirthdayDateText(e.FileDate, year); },
        [](const BirthdayEntry& e) { return !e.FileDate.isEmpty() && !IsBlank(e.Text); });
}

} // namespace kalender
