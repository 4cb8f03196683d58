#include "files/entryreader.h"
#include "model/easter.h"
#include "rules/calendarrules.h"

#include <gtest/gtest.h>

#include <string>

using namespace kalender;

namespace {

// Picks the reader in ModelOf and then the list that SheetDates and DueFor look into. Both steps
// need the same value, because a model read for one kind has entries in that kind's list only.
enum class File { Appointments, Birthdays, SpecialDays };

// The text needs two-digit days and months and a four-digit year. Anything else, the empty string
// included, gives an invalid QDate and no error, so a typing slip in a case shows up only as a
// failed comparison.
QDate Day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// One line read into a model of its own, in memory.
CalendarModel ModelOf(File file, const char* line, double repeatYears = 1.0, int year = 2027) {
    CalendarModel model;
    // The year is 2027 unless a caller passes another, yet cases expect days in 1999, 2026 or 3001
    // from lines read this way. A rule with an open year must therefore not be tied to the year it
    // was read for.
    const ReadingContext context{year, repeatYears, false};
    // UTF-8, unlike in Day, because some lines hold umlauts, such as Dreikönig.
    const QStringList lines{QString::fromUtf8(line)};
    switch (file) {
    case File::Appointments:
        ReadAppointmentEntries(lines, context, model);
        break;
    case File::Birthdays:
        ReadBirthdayEntries(lines, context, model);
        break;
    case File::SpecialDays:
        ReadSpecialDayEntries(lines, context, model);
        break;
    }
    return model;
}

// Takes the first entry, so the reader must have stored one even for a line whose day can't be
// read. The case with 5.1.xx depends on that: it expects an entry without days, not a missing
// entry.
EntryDates SheetDates(File file, const CalendarModel& model) {
    switch (file) {
    case File::Appointments:
        return DatesOf(model.appointments.at(0));
    case File::Birthdays:
        return DatesOf(model.birthdays.at(0));
    // Special days are handled after the switch, which gives the function a return value on each
    // path through it.
    case File::SpecialDays:
        break;
    }
    // Only special days have an offset and so need to be told how to read it. The sheet's reading
    // takes a blank offset as 0, which BlankOffsetOnTheSheetIsTheDay relies on.
    return DatesOf(model.specialDays.at(0), OffsetReading::Sheet);
}

// Keeps the order and any duplicates, so comparing with an expected list also checks that the days
// come sorted and once each.
QStringList Dates(const std::vector<Occurrence>& occurrences) {
    QStringList dates;
    for (const Occurrence& o : occurrences)
        dates << o.date.toString(QStringLiteral("dd.MM.yyyy"));
    return dates;
}

struct RangeCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters and
    // digits, without spaces or hyphens.
    const char* name;
    File file;
    // The day comes first in the line: xx leaves the year open, mm.mm the month and year, and
    // ot.om stands for Easter Sunday. An ending such as 7d repeats the day at that interval.
    const char* line;
    // How many years a repeat runs on from its first day; fractions are allowed. Lines without a
    // repeat get 1 here, and their expected days don't depend on it.
    double repeatYears;
    // The first day of the range belongs to it: a case starting on 01.05.2027 expects that very
    // day.
    const char* first;
    const char* last;
    // In the order of the dates; an empty list means that the rule must name no day at all in the
    // range.
    QStringList expected;
};

// Has no set-up of its own and only carries the parameter type. The test and its table are tied
// together by this class name.
class OccurrencesInRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OccurrencesInRange, AreTheDaysOfTheRule) {
    const RangeCase& c = GetParam();
    // Kept in a variable so that the entry outlives the search, whatever the dates made from it
    // still refer to.
    const CalendarModel model = ModelOf(c.file, c.line, c.repeatYears);
    std::vector<Occurrence> found;
    OccurrencesIn(SheetDates(c.file, model), Day(c.first), Day(c.last), found);
    EXPECT_EQ(Dates(found), c.expected);
}

// GoodFridayFromEaster: Easter is 05.04.2026, less 2 days 03.04.2026. OffsetIntoTheNextYear:
// 28.12.2026 plus 5 is 02.01.2027, so a search in January must also try the base day of the year
// before. SeriesEndsAtTheHorizon: 26 weeks after 05.01.2027 is 06.07.2027, 182 days on and within
// half a year; 13.07.2027 is beyond it. SeriesEndsWhereTheNextBegins: the horizon is two years,
// but the series of 2027 stops before 05.01.2028, where the next one starts, so the two don't
// overlap. An interval of 0 must give one day a year and not an endless series.
INSTANTIATE_TEST_SUITE_P(RuleKinds, OccurrencesInRange,
                         ::testing::Values(RangeCase{"FixedOnce",
                                                     File::Appointments,
                                                     "24.12.2026;;;X",
                                                     1,
                                                     "01.12.2026",
                                                     "31.12.2027",
                                                     {"24.12.2026"}},
                                           RangeCase{"YearlyOverTheYearsEnd",
                                                     File::Appointments,
                                                     "31.12.xx;;;X",
                                                     1,
                                                     "25.12.2026",
                                                     "05.01.2028",
                                                     {"31.12.2026", "31.12.2027"}},
                                           RangeCase{"MonthlySkipsMonthsWithoutTheDay",
                                                     File::Appointments,
                                                     "31.mm.mm;;;X",
                                                     1,
                                                     "01.01.2027",
                                                     "30.04.2027",
                                                     {"31.01.2027", "31.03.2027"}},
                                           RangeCase{"MonthlyOverTheYearsEnd",
                                                     File::Appointments,
                                                     "02.mm.mm;;;X",
                                                     1,
                                                     "15.12.2026",
                                                     "15.01.2027",
                                                     {"02.01.2027"}},
                                           RangeCase{"LeapDayAppointmentOnlyInLeapYears",
                                                     File::Appointments,
                                                     "29.02.xx;;;X",
                                                     1,
                                                     "01.01.2027",
                                                     "31.12.2028",
                                                     {"29.02.2028"}},
                                           RangeCase{"LeapDayBirthdayOnThe28thInCommonYears",
                                                     File::Birthdays,
                                                     "29.02.xx;;1960;Hans",
                                                     1,
                                                     "01.01.2027",
                                                     "31.12.2028",
                                                     {"28.02.2027", "29.02.2028"}},
                                           RangeCase{"GoodFridayFromEaster",
                                                     File::SpecialDays,
                                                     "ot.om.xx;;-002;F;Karfreitag",
                                                     1,
                                                     "01.01.2026",
                                                     "31.12.2026",
                                                     {"03.04.2026"}},
                                           RangeCase{"GoodFridayIn3001",
                                                     File::SpecialDays,
                                                     "ot.om.xx;;-002;F;Karfreitag",
                                                     1,
                                                     "01.01.3001",
                                                     "31.12.3001",
                                                     {"03.04.3001"}},
                                           RangeCase{"OffsetIntoTheNextYear",
                                                     File::SpecialDays,
                                                     "28.12.xx;;+005;B;X",
                                                     1,
                                                     "01.01.2027",
                                                     "31.01.2027",
                                                     {"02.01.2027"}},
                                           RangeCase{"BlankOffsetOnTheSheetIsTheDay",
                                                     File::SpecialDays,
                                                     "01.05.xx;;    ;F;X",
                                                     1,
                                                     "01.05.2027",
                                                     "31.05.2027",
                                                     {"01.05.2027"}},
                                           // A series a year: December still holds the series begun
                                           // on 5 January 2026, whose last occurrence (04.01.2027)
                                           // comes just before the next series starts.
                                           RangeCase{"WeeklySeriesAcrossTheYearsEnd",
                                                     File::Appointments,
                                                     "05.01.xx7d;;19:00;Chor",
                                                     1,
                                                     "20.12.2026",
                                                     "20.01.2027",
                                                     {"21.12.2026", "28.12.2026", "04.01.2027",
                                                      "05.01.2027", "12.01.2027", "19.01.2027"}},
                                           RangeCase{"SeriesEndsAtTheHorizon",
                                                     File::Appointments,
                                                     "05.01.xx7d;;;X",
                                                     0.5,
                                                     "01.07.2027",
                                                     "31.12.2027",
                                                     {"06.07.2027"}},
                                           RangeCase{"SeriesEndsWhereTheNextBegins",
                                                     File::Appointments,
                                                     "05.01.xxzd;;;X",
                                                     2,
                                                     "01.12.2027",
                                                     "31.01.2028",
                                                     {"21.12.2027", "05.01.2028"}},
                                           RangeCase{"IntervalZeroOnceAYear",
                                                     File::Appointments,
                                                     "05.01.xx0d;;;X",
                                                     1,
                                                     "01.01.2027",
                                                     "31.12.2028",
                                                     {"05.01.2027", "05.01.2028"}},
                                           RangeCase{"UnreadableNamesNoDay",
                                                     File::Appointments,
                                                     "5.1.xx;;;X",
                                                     1,
                                                     "01.01.2027",
                                                     "31.12.2027",
                                                     {}},
                                           RangeCase{"PartialEasterMarkerNamesNoDay",
                                                     File::SpecialDays,
                                                     "ot.04.xx;;0000;F;X",
                                                     1,
                                                     "01.01.2027",
                                                     "31.12.2027",
                                                     {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DueCase {
    const char* name;
    File file;
    // The second field is the day from which to remind. It may lie later in the calendar than the
    // date itself: 28.12. for 02.01. means the December before.
    const char* line;
    const char* today;
    // Reaches the rules for appointments only; birthdays and special days are judged by the day
    // alone.
    QTime now;
    ReminderMode mode;
    // The two look-back kinds belong to birthdays on a Monday: 28.12.2026 is one and reports the
    // birthday of Saturday 26.12., even in the mode for today only. On Sunday 27.12. the same
    // birthday gives nothing.
    DueKind kind;
    const char* date; // the occurrence, when due
};

class DueOnADay : public ::testing::TestWithParam<DueCase> {};

// Uses the first entry, as SheetDates does, but passes it on whole, since the reminder rules also
// need the remind-from day and, for appointments, the time.
Due DueFor(const DueCase& c, const CalendarModel& model) {
    switch (c.file) {
    case File::Appointments:
        return AppointmentDue(model.appointments.at(0), Day(c.today), c.now, c.mode);
    case File::Birthdays:
        return BirthdayDue(model.birthdays.at(0), Day(c.today), c.mode);
    case File::SpecialDays:
        break;
    }
    return SpecialDayDue(model.specialDays.at(0), Day(c.today), c.mode);
}

TEST_P(DueOnADay, GivesTheKindOfLineAndTheOccurrence) {
    const DueCase& c = GetParam();
    // The model is a temporary that lives to the end of this statement, long enough for DueFor to
    // read the entry by reference.
    const Due due = DueFor(c, ModelOf(c.file, c.line));
    EXPECT_EQ(due.kind, c.kind);
    // Cases that expect nothing have an empty date, which Day would turn into an invalid one, so
    // the occurrence is compared only when something is due.
    if (c.kind != DueKind::None) {
        EXPECT_EQ(due.occurrence.date, Day(c.date));
    }
}

// Before the 10:00 of the appointment that is tested on both sides of its time; Noon is after it,
// but still before the 19:00 of the weekly one.
const QTime Morning(7, 0);
const QTime Noon(12, 0);

INSTANTIATE_TEST_SUITE_P(
    Periods, DueOnADay,
    ::testing::Values(
        DueCase{"BeforeThePeriod", File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang",
                "27.12.2026", Noon, AllRelevant, DueKind::None, ""},
        DueCase{"PeriodCrossesTheYearsEnd", File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang",
                "28.12.2026", Noon, AllRelevant, DueKind::Upcoming, "02.01.2027"},
        DueCase{"InTheNewYear", File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang", "01.01.2027",
                Noon, AllRelevant, DueKind::Upcoming, "02.01.2027"},
        DueCase{"OnItsDayBeforeItsTime", File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang",
                "02.01.2027", Morning, AllRelevant, DueKind::Today, "02.01.2027"},
        DueCase{"OnItsDayAfterItsTime", File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang",
                "02.01.2027", Noon, AllRelevant, DueKind::None, ""},
        DueCase{"AfterItsTimeTodayOnly", File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang",
                "02.01.2027", Noon, TodayOnly, DueKind::Today, "02.01.2027"},
        DueCase{"UpcomingNotInTodayOnly", File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang",
                "30.12.2026", Noon, TodayOnly, DueKind::None, ""},
        DueCase{"PeriodCrossesTheMonthsEnd", File::Appointments, "02.mm.mm;28.mm.mm;08:00;Miete",
                "30.11.2026", Noon, AllRelevant, DueKind::Upcoming, "02.12.2026"},
        DueCase{"RemindFromAfterTheDateOnlyOnTheDay", File::Appointments,
                "09.08.1999;20.08.1999;08:00;Spät", "09.08.1999", Noon, AllRelevant, DueKind::Today,
                "09.08.1999"},
        // Each occurrence of a repeat is announced as far ahead as the line's first one.
        DueCase{"RepeatFromItsOwnRemindFrom", File::Appointments, "05.01.xx7d;01.01.xx;19:00;Chor",
                "08.01.2027", Noon, AllRelevant, DueKind::Upcoming, "12.01.2027"},
        DueCase{"RepeatNotBeforeItsOwnRemindFrom", File::Appointments,
                "05.01.xx7d;01.01.xx;19:00;Chor", "07.01.2027", Noon, AllRelevant, DueKind::None,
                ""},
        DueCase{"RepeatWithoutRemindFromOnlyOnItsDay", File::Appointments, "05.01.xx7d;;19:00;Chor",
                "11.01.2027", Noon, AllRelevant, DueKind::None, ""},
        DueCase{"RepeatOnItsDay", File::Appointments, "05.01.xx7d;;19:00;Chor", "12.01.2027", Noon,
                AllRelevant, DueKind::Today, "12.01.2027"},
        DueCase{"RepeatOfLastYearsSeries", File::Appointments, "05.01.xx7d;;19:00;Chor",
                "04.01.2027", Noon, AllRelevant, DueKind::Today, "04.01.2027"},
        DueCase{"MondayReportsSaturdaysBirthday", File::Birthdays, "26.12.xx;;1960;Hans",
                "28.12.2026", Noon, TodayOnly, DueKind::SaturdayLookBack, "26.12.2026"},
        DueCase{"MondayReportsSundaysBirthdayOfTheOldYear", File::Birthdays, "03.01.xx;;1960;Hans",
                "04.01.2027", Noon, AllRelevant, DueKind::SundayLookBack, "03.01.2027"},
        DueCase{"SundayDoesNotLookBack", File::Birthdays, "26.12.xx;;1960;Hans", "27.12.2026", Noon,
                AllRelevant, DueKind::None, ""},
        DueCase{"BirthdayAcrossTheYearsEnd", File::Birthdays, "02.01.xx;28.12.xx;1960;Hans",
                "29.12.2026", Noon, AllRelevant, DueKind::Upcoming, "02.01.2027"},
        DueCase{"SpecialDayAnnouncedWithItsOffset", File::SpecialDays,
                "20.12.xx;15.12.xx;+004;D;Heiligabend", "20.12.1999", Noon, AllRelevant,
                DueKind::Upcoming, "24.12.1999"},
        DueCase{"EasterRemindFromGivesNoNotice", File::SpecialDays,
                "ot.om.xx;ot.om.xx;-002;F;Karfreitag", "01.04.1999", Noon, AllRelevant,
                DueKind::None, ""},
        DueCase{"GoodFridayOnItsDay", File::SpecialDays, "ot.om.xx;ot.om.xx;-002;F;Karfreitag",
                "02.04.1999", Noon, AllRelevant, DueKind::Today, "02.04.1999"},
        DueCase{"OffsetThatIsNoNumberGivesNoReminder", File::SpecialDays, "25.12.xx;;abcd;F;X",
                "25.12.2026", Noon, AllRelevant, DueKind::None, ""},
        DueCase{"SpecialDayPeriodCrossesTheYearsEnd", File::SpecialDays,
                "01.01.xx;27.12.xx;+005;F;Dreikönig", "28.12.2026", Noon, AllRelevant,
                DueKind::Upcoming, "06.01.2027"},
        // The look ahead that finds a 29 February limits no fixed date.
        DueCase{"FixedDateThirtyYearsAhead", File::Appointments,
                "17.12.2029;01.12.1999;18:00;Ferne Zukunft", "01.12.1999", Noon, AllRelevant,
                DueKind::Upcoming, "17.12.2029"},
        DueCase{"FixedDateInTheLastSupportedYear", File::Appointments,
                "31.12.9999;01.01.2000;18:00;Ende", "01.01.2000", Noon, AllRelevant,
                DueKind::Upcoming, "31.12.9999"},
        DueCase{"FixedSpecialDayMovedFarAhead", File::SpecialDays,
                "01.01.2000;01.01.2000;9000;P;Weit", "01.01.2000", Noon, AllRelevant,
                DueKind::Upcoming, "22.08.2024"}),
    [](const auto& info) { return std::string(info.param.name); });

// The longest wait for a 29 February: from the day after one in 1896 to 1904 (1900 is none).
TEST(NextOccurrence, FindsTheLeapDayAfterTheLongestGap) {
    const CalendarModel model = ModelOf(File::Appointments, "29.02.xx;;;Schalttag");
    const std::optional<Occurrence> next =
        NextOccurrence(DatesOf(model.appointments.at(0)), Day("01.03.1896"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->date, Day("29.02.1904"));
}

// The anonymous Gregorian algorithm (Meeus, Jones, Butcher), independent of Gauss's rule.
QDate AnonymousGregorianEaster(int year) {
    // Worked for 2027: a is 13, the place in the 19-year moon cycle, b is 20 and c is 27, which
    // give d = 5 and e = 0.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    // h counts the days from 21 March to the Easter full moon, with f and g correcting for the
    // centuries. For 2027, f = 1, g = 6 and h = 271 % 30 = 1, so the full moon is on 22 March.
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    // l leads on to the Sunday after the full moon. The 32 keeps the sum from going negative, as h
    // is at most 29 and k at most 3, so the remainder stays within 0 to 6. For 2027 it is 40 % 7 =
    // 5.
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    // Becomes 1 in the rare late years and takes a week off: 1981 has a = 5, h = 29 and l = 6, so
    // 456 / 451 = 1, and Easter is 19 April instead of 26 April.
    const int m = (a + 11 * h + 22 * l) / 451;
    // 114 is 3 * 31 + 21, so h + l = 0 would give 22 March, the earliest Easter. For 2027 the sum
    // is 120: month 3, day 27 + 1 = 28.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// 1583 is the first full year of the Gregorian calendar. The assertion ends the loop at the first
// year that differs, so one wrong constant doesn't print thousands of failures.
TEST(EasterSunday, AgreesWithASecondFormulaFrom1583To4099) {
    for (int year = 1583; year <= 4099; ++year)
        ASSERT_EQ(EasterSunday(year), AnonymousGregorianEaster(year)) << year;
}

// The day stands before the month, and cases are filled by position: 31, 3 is 31 March.
struct EasterCase {
    int year;
    int day;
    int month;
};

class EasterOfAYear : public ::testing::TestWithParam<EasterCase> {};

TEST_P(EasterOfAYear, IsTheGregorianEasterSunday) {
    const DayAndMonth easter = EasterDayAndMonth(GetParam().year);
    EXPECT_EQ(easter.day, GetParam().day);
    EXPECT_EQ(easter.month, GetParam().month);
}

// 1981 and 1954 are the two exceptions of Gauss's rule; 2100 is no longer 27 March, as the
// constants of 1900-2099 once gave it.
INSTANTIATE_TEST_SUITE_P(Years, EasterOfAYear,
                         ::testing::Values(EasterCase{1999, 4, 4}, EasterCase{2000, 23, 4},
                                           EasterCase{2008, 23, 3}, EasterCase{2024, 31, 3},
                                           EasterCase{1981, 19, 4}, EasterCase{1954, 18, 4},
                                           EasterCase{2100, 28, 3}, EasterCase{2026, 5, 4},
                                           EasterCase{2027, 28, 3}),
                         [](const auto& info) { return std::to_string(info.param.year); });

// Years outside the usual range must still give a usable day. Negative ones matter because the
// remainder of a negative number is itself zero or negative in C++.
TEST(EasterSunday, AnyYearGivesADayOfMarchOrApril) {
    for (int year : {-5, 0, 99, 10000, 32767}) {
        const DayAndMonth easter = EasterDayAndMonth(year);
        EXPECT_TRUE(easter.month == 3 || easter.month == 4) << year;
        // Checked in the year 2000 because QDate knows no year 0 and would reject any day in it.
        // March and April are equally long in all years, so the choice of year changes nothing.
        EXPECT_TRUE(QDate(2000, easter.month, easter.day).isValid()) << year;
    }
}

// The sheet reads a special day's offset as its leading number, a blank as 0; the reminders
// only an offset that is a number as a whole.
TEST(OffsetReadings, SheetAndReminders) {
    struct Case {
        const char* line;
        QDate sheet;
        QDate reminders;
    };
    // An invalid QDate means that no occurrence is expected. 04.04.1999 plus 39 days is 13.05.1999
    // in both readings; 31.12.9999 plus 999 would fall beyond the year 9999 and must give no day.
    // A half-written Easter marker gives none either, even with a valid offset.
    const Case cases[] = {
        {"04.04.1999;;    ;F;X", QDate(1999, 4, 4), QDate()},
        {"04.04.1999;;abcd;F;X", QDate(1999, 4, 4), QDate()},
        {"04.04.1999;;+039;F;X", QDate(1999, 5, 13), QDate(1999, 5, 13)},
        {"31.12.9999;;+999;F;X", QDate(), QDate()},
        {"ot.04.1999;;0000;F;X", QDate(), QDate()},
    };
    for (const Case& c : cases) {
        const CalendarModel model = ModelOf(File::SpecialDays, c.line);
        const SpecialDay& entry = model.specialDays.at(0);
        const auto first = [&](OffsetReading reading) {
            // The search starts on 1 January 1999, before the days of all the lines, so a missing
            // result means that the line names no day and not that the day is already past.
            const std::optional<Occurrence> o =
                NextOccurrence(DatesOf(entry, reading), QDate(1999, 1, 1));
            return o ? o->date : QDate();
        };
        EXPECT_EQ(first(OffsetReading::Sheet), c.sheet) << c.line;
        EXPECT_EQ(first(OffsetReading::Reminders), c.reminders) << c.line;
    }
}

TEST(EasterSunday, KnownDates) {
    EXPECT_EQ(EasterSunday(1954), QDate(1954, 4, 18));
    EXPECT_EQ(EasterSunday(1981), QDate(1981, 4, 19));
    EXPECT_EQ(EasterSunday(2100), QDate(2100, 3, 28));
    EXPECT_EQ(EasterSunday(3001), QDate(3001, 4, 5));
    // Only the weekday is checked for these years, on the Gregorian calendar that QDate also
    // extends to years before its introduction.
    for (const int year : {100, 1000, 9999})
        EXPECT_EQ(EasterSunday(year).dayOfWeek(), Qt::Sunday) << year;
}

TEST(Age, IsTheYearOfTheDayMinusTheBirthYear) {
    const CalendarModel known = ModelOf(File::Birthdays, "02.01.xx;;1960;Hans");
    EXPECT_EQ(AgeOn(known.birthdays.at(0), QDate(2027, 1, 2)), 67);
    const CalendarModel unknown = ModelOf(File::Birthdays, "02.01.xx;;????;Niemand");
    // An unknown birth year counts as 0, so the age comes out as the year itself: 1999 - 0.
    EXPECT_EQ(AgeOn(unknown.birthdays.at(0), QDate(1999, 1, 2)), 1999);
}

// On 30.12.2026 the reminder period begun on 28.12. already belongs to 02.01.2027, so that day is
// the current one. Without a remind-from day the same date stays in today's year, although
// 02.01.2026 is long past.
TEST(CurrentOccurrences, TodaysYearOrTheNextWhenThePeriodCrossesIntoIt) {
    const CalendarModel crossing = ModelOf(File::Appointments, "02.01.xx;28.12.xx;10:00;Empfang");
    std::vector<Occurrence> found;
    CurrentOccurrences(DatesOf(crossing.appointments.at(0)), QDate(2026, 12, 30), found);
    EXPECT_EQ(Dates(found), QStringList{"02.01.2027"});
    const CalendarModel plain = ModelOf(File::Appointments, "02.01.xx;;10:00;Empfang");
    // The vector is used again, so it is emptied here and the comparison doesn't depend on whether
    // the call clears it.
    found.clear();
    CurrentOccurrences(DatesOf(plain.appointments.at(0)), QDate(2026, 12, 30), found);
    EXPECT_EQ(Dates(found), QStringList{"02.01.2026"});
    const CalendarModel weekly = ModelOf(File::Appointments, "05.01.xx7d;;19:00;Chor");
    found.clear();
    CurrentOccurrences(DatesOf(weekly.appointments.at(0)), QDate(2027, 3, 1), found);
    // 52 weeks after 05.01.2027 is 04.01.2028, which makes 53 occurrences; a further one would
    // pass the start of the next series on 05.01.2028. The days before 1 March are included. The
    // check must stop the test on failure, since front and back are undefined on an empty vector.
    ASSERT_EQ(found.size(), 53u);
    EXPECT_EQ(found.front().date, QDate(2027, 1, 5));
    EXPECT_EQ(found.back().date, QDate(2028, 1, 4));
}

TEST(TableIndexes, EveryLineTakesOneAndARepeatOnePerOccurrence) {
    CalendarModel model;
    ReadAppointmentEntries(QStringList{"[Termine]", "05.01.xx7d;;19:00;Chor", "", "06.01.2027;;;X"},
                           ReadingContext{2027, 1.0, false}, model);
    ASSERT_EQ(model.appointments.size(), 2u);
    EXPECT_EQ(model.appointments[0].place.index, 2);
    EXPECT_EQ(model.appointments[0].occurrences, 53);
    EXPECT_EQ(model.appointments[1].place.index, 56); // 2 + 53, then the blank line
    // Counts lines of the file, not indexes, so the repeat moves it on by just one.
    EXPECT_EQ(model.appointments[1].place.fileLine, 4);
    EXPECT_EQ(model.appointmentCount, 56);
}

// A negative horizon leaves the repeat without a single occurrence. It must then be neither stored
// nor counted, and the line after it gets the first index.
TEST(TableIndexes, ARepeatWithANegativeHorizonTakesNone) {
    CalendarModel model;
    ReadAppointmentEntries(QStringList{"05.01.xx7d;;19:00;Chor", "06.01.2027;;;X"},
                           ReadingContext{2027, -1.0, false}, model);
    ASSERT_EQ(model.appointments.size(), 1u);
    EXPECT_EQ(model.appointments[0].place.index, 1);
}

TEST(TableIndexes, ARepeatIsCutAtTheCapacity) {
    QStringList lines;
    // Single appointments fill the table up to its last 10 places, so that the daily repeat, which
    // needs far more, has to be cut.
    for (int i = 0; i < AppointmentCapacity - 10; ++i)
        lines << QStringLiteral("01.01.2027;;;X");
    lines << QStringLiteral("05.01.xx1d;;;Täglich") << QStringLiteral("06.01.2027;;;Weg");
    CalendarModel model;
    ReadAppointmentEntries(lines, ReadingContext{2027, 1.0, false}, model);
    // Also shows that the line after the repeat was dropped: had it been stored, it would be the
    // last entry here.
    EXPECT_EQ(model.appointments.back().occurrences, 10); // indexes 2039 to 2048
    EXPECT_EQ(model.appointmentCount, AppointmentCapacity);
    std::vector<Occurrence> found;
    OccurrencesIn(DatesOf(model.appointments.back()), QDate(2027, 1, 1), QDate(2027, 12, 31),
                  found);
    // The search must respect the cut too. Uncut, the daily series would give 361 days from 05.01.
    // to 31.12.2027; with 10 occurrences it ends on 14.01.
    EXPECT_EQ(found.size(), 10u);
}

} // namespace
