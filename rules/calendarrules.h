#pragma once

#include "model/entries.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace kalender {

// 365 x repeatYears rounded half to even (0 for a repeatYears that is no number): the days a
// repeat's series runs at most.
double RepeatHorizon(double repeatYears);

// The table indexes a repeat takes, counted from its first index: one per occurrence of the
// series begun in `year`, up to the horizon of repeatYears (0 counts as 1) and the last supported
// day; one when the interval is 0 or the day does not exist that year; none for a negative
// horizon.
std::int64_t RepeatOccurrences(const DateRule& date, double repeatYears, int year);

// The occurrences of a repeat's series in any year: this year's may be shorter (begun late in
// 9999, or on a 29 February it lacks); the others run their whole length, so they are counted in
// 2000, a leap year far from the last one supported.
std::int64_t RepeatSeriesLength(const DateRule& date, double repeatYears);

// The last day of the series a repeat starts in `year`: the day before the next year's series
// starts (a series of 29 February gives way on 1 March of a common year).
QDate RepeatSeriesLastDay(const DateRule& date, int year);

// Whether a date field's rule names a day in `year` (a monthly one in `month` of it), as a line is
// judged for the year of reading: an empty or unreadable field names none, nor a 29 February in
// a common year unless leapDayOn28th puts it on the 28th.
bool NamesADayIn(const DateRule& rule, int year, int month, bool leapDayOn28th);

// Whether a month can be laid out and shown: its whole grid, the grey days of the months
// around it included, lies in the supported years (January 100 to December 9999).
bool IsSupportedMonth(int month, int year);

// Eight years in a row hold a 29 February, whatever the century (1897 to 1903 hold none): a
// yearly, monthly, Easter or repeated rule names a day within them, if ever.
inline constexpr int YearsHoldingALeapDay = 8;

// One day an entry falls on, with the first day of its reminder period.
struct Occurrence {
    QDate date;
    QDate remindFrom; // invalid: the occurrence is not announced ahead
};

// A special day's offset as the sheet reads it (its leading number, a blank as 0) or as the
// reminders do (only a field that is a number as a whole; otherwise the day has no date).
enum class OffsetReading { Sheet, Reminders };

// An entry's dates as the rules read them, alike for the three kinds of entries.
struct EntryDates {
    const DateRule* date = nullptr;
    const DateRule* remindFrom = nullptr;
    std::int64_t offset = 0;    // days from each day the rule names to the occurrence
    bool hasDates = true;       // false: no occurrence at all
    bool leapDayOn28th = false; // a 29 February falls on the 28th in a common year
    int occurrences = 1;        // a repeat's occurrences in one series at most
    // A Land's holiday: no occurrence on a day one of these special days falls on (sheet offsets).
    const std::vector<SpecialDay>* givesWayTo = nullptr;
};
EntryDates DatesOf(const Appointment& entry);
EntryDates DatesOf(const Birthday& entry);
EntryDates DatesOf(const SpecialDay& entry, OffsetReading reading);

// Every occurrence from `first` to `last`, in date order, appended to `out`:
// - a fixed date once; a yearly day in every year (29 February in leap years only, or on the
//   28th where leapDayOn28th says so); a monthly day in every month that has it; Easter Sunday
//   of every year; each moved by the offset;
// - a repeat: a series a year, starting on its day and month and stepping its interval for its
//   occurrences, up to the day the next year's series starts.
// The remind-from of an occurrence: a fixed one as it is; a yearly (monthly) one in the year
// (month) of the day the rule names, taken from the year (month) before when the date has the
// same kind and would come first, so that the period crosses the end of the year (month); a
// repeat's lies as far before each occurrence as the line's lies before the series' start.
void OccurrencesIn(const EntryDates& dates, QDate first, QDate last, std::vector<Occurrence>& out);

// A range of days with the years and months of its ends, split once for the many entries looked
// up in it: splitting a date into its parts is the dearest step of the rules.
struct DateSpan {
    DateSpan(QDate from, QDate to);
    QDate first;
    QDate last;
    int firstMonth = 0; // months counted from year 0, of a valid end
    int lastMonth = 0;
    bool supported = false; // both ends lie in the supported years
};
// As above, for the span's days.
void OccurrencesIn(const EntryDates& dates, const DateSpan& span, std::vector<Occurrence>& out);

// The occurrences of the series a repeat starts in `year`, appended to `out`; none when the year
// lacks its start.
void RepeatSeriesOfYear(const EntryDates& dates, int year, std::vector<Occurrence>& out);

// The first occurrence on `day` or later.
std::optional<Occurrence> NextOccurrence(const EntryDates& dates, QDate day);

// The occurrences a list of the whole table shows for today: a yearly (monthly) entry's in
// today's year (month), the next one when its period already crosses into it and it has
// passed; every occurrence of a repeat's series of today's year; a fixed date as it is.
void CurrentOccurrences(const EntryDates& dates, QDate today, std::vector<Occurrence>& out);

// The occurrence of a fixed, yearly or Easter rule that counts from its day in `year` (before the
// offset moves it, possibly into another year); none for the other kinds or a year without it.
std::optional<Occurrence> OccurrenceOfYear(const EntryDates& dates, int year);

enum ReminderMode : std::int16_t { AllRelevant = 0, TodayOnly = -1 };

enum class DueKind {
    None,
    Today,            // the occurrence is today
    Upcoming,         // its reminder period has begun (AllRelevant only)
    SaturdayLookBack, // a Monday's report of Saturday's birthday ("Vorgestern")
    SundayLookBack,   // and of Sunday's ("Gestern")
};
struct Due {
    DueKind kind = DueKind::None;
    Occurrence occurrence;
};

// Whether an entry is due today, for its next occurrence from today on: today's occurrence
// always gives its today line when its period has not begun (or cannot be read); within the
// period an appointment's today line needs its time later than now, unless the mode is
// TodayOnly; an occurrence ahead is upcoming from its remind-from on, in AllRelevant. On a
// Monday a birthday of the weekend just past is reported first, in both modes.
Due AppointmentDue(const Appointment& entry, QDate today, QTime now, ReminderMode mode);
Due BirthdayDue(const Birthday& entry, QDate today, ReminderMode mode);
Due SpecialDayDue(const SpecialDay& entry, QDate today, ReminderMode mode);

// The age a birthday gives in the year of `day`: that year minus the birth year (0 when the
// field does not begin with a number).
// The one age of the sheet's list, the printed list and the reminders.
std::int64_t AgeInYear(const Birthday& entry, int year);
std::int64_t AgeOn(const Birthday& entry, QDate day);

} // namespace kalender
