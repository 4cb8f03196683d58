#pragma once

#include "model/diagnostics.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kalender {

// How many table indexes each file fills at most. Every line takes the next index, comment and
// blank lines included; a repeat takes one index per occurrence of its series, and the lines
// past the last index are not read.
inline constexpr int AppointmentCapacity = 2048;
inline constexpr int BirthdayCapacity = 1024;
inline constexpr int SpecialDayCapacity = 512;

// What a date field of a base file says, read once.
enum class RuleKind : std::uint8_t {
    Empty,      // a blank field
    Unreadable, // a text that names no date and no rule
    Fixed,      // one day: "24.12.2026"
    Yearly,     // the day and month every year: "24.12.xx"
    Monthly,    // the day every month: "15.mm.mm"
    Repeat,     // every `interval` days from the day and month, a series each year: "05.01.xx7d"
    Easter,     // Easter Sunday of every year: "ot.om.xx"
    Weekday,    // a day named by its weekday in a month: "2So.05.xx", "Mi.mm.xx", "L.mm.xx"
};

// How a weekday form names its days in a month.
enum class WeekdayForm : std::uint8_t {
    Every,      // every such weekday: "Mi.mm.xx"
    Nth,        // the 1st to 5th such weekday, none where the month lacks it: "2So.05.xx"
    Last,       // the last such weekday: "LSo.03.xx"
    OnOrAfter,  // the first such weekday on or after the day: "Mi>16.11.xx"
    OnOrBefore, // the last such weekday on or before the day: "So<24.12.xx"
    LastDay,    // the month's last day: "L.mm.xx"
};

// Which marker of a date field the reading recognised, readable or not: it tells how the field
// names a day of a given year (and month).
enum class RuleMarker : std::uint8_t {
    None,        // a date as written
    Year,        // "xx": the first six characters and the year
    Month,       // "mm": the first three characters, the month and the year
    RepeatStart, // a repeat's "d", or its remind-from: the first six characters and the year
    Easter,      // "ot" or "om": Easter's day and month
    Weekday,     // a weekday form "TAG.MONAT.JAHR"
};

struct DateRule {
    RuleKind kind = RuleKind::Empty;
    RuleMarker marker = RuleMarker::None;
    std::uint8_t day = 0;   // Yearly, Monthly, Repeat; Weekday: the day of ">" and "<"
    std::uint8_t month = 0; // Yearly, Repeat; Weekday: 1-12, 0 for every month ("mm")
    WeekdayForm form = WeekdayForm::Every; // Weekday
    std::uint8_t weekday = 0;              // Weekday: 1 = Monday ... 7 = Sunday (Qt's numbers)
    std::uint8_t ordinal = 0;              // Weekday, Nth: 1-5
    // Weekday, Yearly: the first and last year the rule holds ("2019-2200"; one year, both the
    // same); 0 for every year ("xx").
    std::uint16_t year = 0;
    std::uint16_t lastYear = 0;
    std::uint16_t interval = 0; // Repeat: days between occurrences; 0 gives one a year
    QDate date;                 // Fixed
    // The first three characters of the field as written: a fixed date's month-list item begins
    // with them, so "5.12.2026" gives "5.1" (the other kinds write a two-digit day).
    char16_t writtenPrefix[3] = {};
};

// The letter of a special day's kind, by which the sheet colours its day.
enum class SpecialDayKind : std::uint8_t {
    None,     // another letter, a lower-case one or none: the colour stays
    Holiday,  // F
    Memorial, // D
    Action,   // A
    Custom,   // B
    Private,  // P
};

// Where an entry comes from: the index its line takes in its table and the file line number.
struct EntryPlace {
    int index = 0;    // first table index (a repeat takes `occurrences` indexes from here)
    int fileLine = 0; // 1 for the first line of the file
};

struct Appointment {
    DateRule date;
    DateRule remindFrom; // a repeat's: the day and month its first occurrence is announced from
    int occurrences = 1; // Repeat: the occurrences one series has at most (its table indexes)
    QTime time;          // the time field read as HH:MM; invalid when it is none
    // The time as the reminders compare it with now: hours x 100 + minutes, each the leading
    // number of its part ("9.30" and "" count too).
    double timeNumber = 0;
    bool timeFieldEmpty = false; // the time field is empty or blank: the text begins behind it
    QString text;                // from the time on (behind an empty one), each ";" stored as ". "
    EntryPlace place;
};

struct Birthday {
    DateRule date;
    DateRule remindFrom;
    // The birth year field's leading number; none when the field does not begin with one.
    std::optional<std::int64_t> birthYear;
    bool birthYearIsWhole = false; // the field is a whole number, as the printed lists ask
    QString text;                  // each ";" stored as " "
    EntryPlace place;
};

struct SpecialDay {
    DateRule date;
    DateRule remindFrom;
    // The offset field read twice, as the views differ: the sheet takes its leading number
    // (a blank counts as 0), the reminders only a field that is a number as a whole.
    std::int64_t offsetDays = 0;
    bool offsetIsNumber = false;
    SpecialDayKind kind = SpecialDayKind::None;
    QString text; // each ";" stored as " "
    EntryPlace place;
    // A holiday of the Land that SETTING.TXT names gives way on a day that one of these
    // XTRADATE.TXT entries of kind F also falls on: the day is shown once, as the file writes it.
    std::shared_ptr<const std::vector<SpecialDay>> givesWayTo;
};

// What the export to other programs needs of a line beyond the entry: kept only when asked.
struct EntrySource {
    QString line;    // the file line
    QString rawText; // an appointment's text behind the time, with its ";" as written
    QString key;     // what the event's identity is made from
};

// An entry whose text is blank has nothing to show: the month lists, the full lists, the print
// lists and the export leave it out.
template <typename Entry> bool HasBlankText(const Entry& entry) {
    return QStringView(entry.text).trimmed().isEmpty();
}

// The three base files, read once; every view asks the rules about these entries.
struct CalendarModel {
    std::vector<Appointment> appointments;
    std::vector<Birthday> birthdays;
    std::vector<SpecialDay> specialDays;
    // The highest table index in use per file, comment lines and repeats included.
    int appointmentCount = 0;
    int birthdayCount = 0;
    int specialDayCount = 0;
    // Parallel to the entries, when the reading keeps them.
    std::vector<EntrySource> appointmentSources;
    std::vector<EntrySource> birthdaySources;
    std::vector<EntrySource> specialDaySources;
    // What the reading could not read as meant, per file, when it was asked to tell.
    std::array<FileFindings, 3> findings;
    FileFindings& findingsOf(BaseFile file) { return findings[static_cast<std::size_t>(file)]; }
    const FileFindings& findingsOf(BaseFile file) const {
        return findings[static_cast<std::size_t>(file)];
    }

    void clear() { *this = CalendarModel{}; }
};

} // namespace kalender
