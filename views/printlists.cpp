#include "views/printlists.h"

#include "model/datetext.h"
#include "model/germannames.h"
#include "model/daykinds.h"
#include "rules/calendarrules.h"
#include "views/reminders.h"

namespace kalender {

namespace {

QStringList DayFields(QDate date) {
    return {GermanWeekdayShort(date), FormatDate(date)};
}

// The rows of every occurrence in the range, in the lists' order, by month.
template <typename Entry, typename Dates, typename Row, typename Minute>
QList<PrintSection> Rows(const std::vector<Entry>& entries, const PrintRange& range, Dates dates,
                         Row row, Minute minute) {
    const QDate first = range.first();
    const QDate last = range.last();
    std::vector<ListItem> items;
    std::vector<Occurrence> occurrences;
    QList<DatedRow> rows;
    int order = 0;
    for (const Entry& entry : entries) {
        ++order;
        if (HasBlankText(entry))
            continue;
        occurrences.clear();
        OccurrencesIn(dates(entry), first, last, occurrences);
        for (const Occurrence& o : occurrences) {
            items.push_back({o.date, minute(entry), order, QString::number(rows.size())});
            rows.append({o.date, DayFields(o.date) << row(entry, o.date)});
        }
    }
    QList<DatedRow> ordered;
    for (const QString& index : InListOrder(items))
        ordered.append(rows[index.toLongLong()]);
    return MonthSections(ordered, range, {});
}

int NoTime(const auto&) {
    return -1;
}

} // namespace

QString AgeInBrackets(const Birthday& entry, int year) {
    if (!entry.birthYearIsWhole || !entry.birthYear || *entry.birthYear > year)
        return QString();
    const std::int64_t age = AgeInYear(entry, year);
    return age == 1 ? QStringLiteral("(1 Jahr)") : QStringLiteral("(%1 Jahre)").arg(age);
}

PrintDocument BuildAppointmentList(const CalendarModel& model, const PrintRange& range) {
    return {{PrintListHeading(PrintListKind::Appointments, range)},
            Rows(
                model.appointments, range, [](const Appointment& e) { return DatesOf(e); },
                [](const Appointment& e, QDate) { return QStringList{e.text}; }, MinuteOfDay)};
}

PrintDocument BuildBirthdayList(const CalendarModel& model, const PrintRange& range) {
    return {{PrintListHeading(PrintListKind::Birthdays, range)},
            Rows(
                model.birthdays, range, [](const Birthday& e) { return DatesOf(e); },
                [](const Birthday& e, QDate date) {
                    QString name = e.text.trimmed();
                    const QString age = AgeInBrackets(e, date.year());
                    if (!age.isEmpty())
                        name += u' ' + age;
                    return QStringList{name};
                },
                NoTime<Birthday>)};
}

PrintDocument BuildSpecialDayList(const CalendarModel& model, const PrintRange& range) {
    return {{PrintListHeading(PrintListKind::SpecialDays, range)},
            Rows(
                model.specialDays, range,
                [](const SpecialDay& e) { return DatesOf(e, OffsetReading::Sheet); },
                [](const SpecialDay& e, QDate) {
                    QStringList fields{e.text.trimmed()};
                    if (const QString kind = SpecialDayKindName(e.kind); !kind.isEmpty())
                        fields << kind;
                    return fields;
                },
                NoTime<SpecialDay>)};
}

} // namespace kalender
