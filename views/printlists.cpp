#include "views/printlists.h"

#include "model/datetext.h"
#include "model/germannames.h"
#include "views/monthgrid.h"
#include "views/movabledays.h"
#include "views/recurringdates.h"

#include <QRegularExpression>

#include <algorithm>

namespace kalender {

namespace {

QStringList DayFields(QDate date) {
    return {GermanWeekdayShort(date), FormatDate(date)};
}

} // namespace

std::optional<QTime> AppointmentTimeOfDay(QStringView time) {
    static const QRegularExpression shape(QStringLiteral("^\\d{2}:\\d{2}$"));
    if (!shape.match(time).hasMatch())
        return std::nullopt;
    const QTime value = QTime::fromString(time.toString(), QStringLiteral("hh:mm"));
    return value.isValid() ? std::optional<QTime>(value) : std::nullopt;
}

QString AgeInBrackets(QStringView birthYear, int year) {
    bool whole = false;
    const int born = birthYear.trimmed().toInt(&whole);
    if (!whole || born > year)
        return QString();
    const int age = year - born;
    return age == 1 ? QStringLiteral("(1 Jahr)") : QStringLiteral("(%1 Jahre)").arg(age);
}

PrintDocument BuildAppointmentList(const AppointmentTableType& table, const PrintRange& range) {
    struct Item {
        EntryOccurrence occurrence;
        std::optional<QTime> time;
    };
    std::vector<Item> items;
    for (int month = range.firstMonth(); month <= range.lastMonth(); ++month) {
        for (EntryOccurrence& occurrence : AppointmentsInMonth(table, month, range.year)) {
            const std::optional<QTime> time = AppointmentTimeOfDay(table[occurrence.index].Time);
            items.push_back({std::move(occurrence), time});
        }
    }
    // The months come in order, each by day then table order; a stable sort by date and time
    // keeps the table order among equals. No time sorts before every time.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.occurrence.date != b.occurrence.date)
            return a.occurrence.date < b.occurrence.date;
        if (a.time.has_value() != b.time.has_value())
            return !a.time.has_value();
        return a.time.has_value() && *a.time < *b.time;
    });

    QList<DatedRow> rows;
    for (const Item& item : items)
        rows.append({item.occurrence.date, DayFields(item.occurrence.date)
                                               << table[item.occurrence.index].Text});
    return {{PrintListHeading(PrintListKind::Appointments, range)}, MonthSections(rows, range, {})};
}

PrintDocument BuildBirthdayList(const BirthdayTableType& table, const PrintRange& range) {
    QList<DatedRow> rows;
    for (int month = range.firstMonth(); month <= range.lastMonth(); ++month) {
        for (const EntryOccurrence& occurrence : BirthdaysInMonth(table, month, range.year)) {
            const BirthdayEntry& entry = table[occurrence.index];
            QString name = entry.Text.trimmed();
            const QString age = AgeInBrackets(entry.BirthYear, occurrence.date.year());
            if (!age.isEmpty())
                name += u' ' + age;
            rows.append({occurrence.date, DayFields(occurrence.date) << name});
        }
    }
    return {{PrintListHeading(PrintListKind::Birthdays, range)}, MonthSections(rows, range, {})};
}

std::unique_ptr<DateTables> TablesResolvedFor(const DateTables& tables, int year) {
    auto resolved = std::make_unique<DateTables>(tables);
    // The resolution writes into the dates; it starts again from the file's.
    SpecialDayTableType& specialDays = resolved->SpecialDayTable;
    for (int i = 1; i <= specialDays.count; ++i) {
        specialDays[i].Date = specialDays[i].FileDate;
        specialDays[i].RemindFrom = specialDays[i].FileRemindFrom;
    }
    ResolveSpecialDayEntries(year, *resolved);
    return resolved;
}

PrintDocument BuildSpecialDayList(const SpecialDayTableType& table, const PrintRange& range) {
    QList<DatedRow> rows;
    for (int month = range.firstMonth(); month <= range.lastMonth(); ++month) {
        for (const EntryOccurrence& occurrence : SpecialDaysInMonth(table, month, range.year)) {
            const SpecialDayEntry& entry = table[occurrence.index];
            const QString text = entry.Text.trimmed();
            if (text.isEmpty())
                continue;
            QStringList fields = DayFields(occurrence.date) << text;
            if (const QString kind = SpecialDayKindName(entry.Kind); !kind.isEmpty())
                fields << kind;
            rows.append({occurrence.date, fields});
        }
    }
    return {{PrintListHeading(PrintListKind::SpecialDays, range)}, MonthSections(rows, range, {})};
}

PrintDocument BuildSpecialDayList(const DateTables& tables, const PrintRange& range) {
    return BuildSpecialDayList(TablesResolvedFor(tables, range.year)->SpecialDayTable, range);
}

} // namespace kalender
