// The weekday forms of CALENDAR.TXT and XTRADATE.TXT against a second method: a walk over the
// days with a calendar of its own (days counted from 1 March of year 0, weekdays from that count),
// which judges each day by the words of the form, not by the steps the rules take.

#include "files/entryreader.h"
#include "rules/calendarrules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kalender;

namespace {

// Days from 0000-03-01 and back (the proleptic Gregorian calendar).
struct Civil {
    int year;
    int month; // 1-12
    int day;
};

long long DaysOf(Civil c) {
    const int y = c.year - (c.month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;                                                  // [0, 399]
    const int doy = (153 * (c.month + (c.month > 2 ? -3 : 9)) + 2) / 5 + c.day - 1; // [0, 365]
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                          // [0, 146096]
    return static_cast<long long>(era) * 146097 + doe;
}

Civil CivilOf(long long days) {
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const int doe = static_cast<int>(days - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(yoe + era * 400) + (month <= 2), month, day};
}

// 1 = Monday ... 7 = Sunday; 0000-03-01 was a Wednesday.
int WeekdayOf(long long days) {
    return static_cast<int>(((days + 2) % 7 + 7) % 7) + 1;
}

int LengthOf(int year, int month) {
    Civil next = month == 12 ? Civil{year + 1, 1, 1} : Civil{year, month + 1, 1};
    return static_cast<int>(DaysOf(next) - DaysOf({year, month, 1}));
}

// A weekday form as its words say it, parsed here on its own.
struct Form {
    enum Kind { Every, Nth, Last, After, Before, LastDay } kind;
    int weekday = 0;
    int n = 0;     // Nth
    int day = 0;   // After, Before
    int month = 0; // 0: every month
    int year = 0;  // 0: every year
};

// Whether a month (year, month) is one the form names.
bool MonthNamed(const Form& f, int year, int month) {
    return (f.month == 0 || f.month == month) && (f.year == 0 || f.year == year);
}

// Whether the form names the day: judged by the day's place in its month, or for ">" and "<" by
// the seven days from (to) the day of its own month or of the month before (after).
bool Names(const Form& f, long long days) {
    const Civil c = CivilOf(days);
    const int length = LengthOf(c.year, c.month);
    const bool weekday = WeekdayOf(days) == f.weekday;
    switch (f.kind) {
    case Form::Every:
        return weekday && MonthNamed(f, c.year, c.month);
    case Form::Nth:
        return weekday && MonthNamed(f, c.year, c.month) && (c.day - 1) / 7 + 1 == f.n;
    case Form::Last:
        return weekday && MonthNamed(f, c.year, c.month) && c.day + 7 > length;
    case Form::LastDay:
        return MonthNamed(f, c.year, c.month) && c.day == length;
    case Form::After:
    case Form::Before: {
        if (!weekday)
            return false;
        for (int step : {-1, 0, 1}) {
            int year = c.year;
            int month = c.month + step;
            if (month == 0) {
                month = 12;
                --year;
            } else if (month == 13) {
                month = 1;
                ++year;
            }
            if (!MonthNamed(f, year, month) || f.day > LengthOf(year, month))
                continue;
            const long long diff = days - DaysOf({year, month, f.day});
            if (f.kind == Form::After ? diff >= 0 && diff <= 6 : diff <= 0 && diff >= -6)
                return true;
        }
        return false;
    }
    }
    return false;
}

struct FormCase {
    const char* name;
    const char* field; // as the file writes it
    Form form;
};

const FormCase Forms[] = {
    {"EveryWednesday", "Mi.mm.xx", {Form::Every, 3}},
    {"EveryWednesdayNoYear", "mi.mm", {Form::Every, 3}},
    {"WednesdaysOfNovember", "Mi.11.xx", {Form::Every, 3, 0, 0, 11}},
    {"SecondSundayInMay", "2So.05.xx", {Form::Nth, 7, 2, 0, 5}},
    {"SecondSundayInMayShort", "2so.05", {Form::Nth, 7, 2, 0, 5}},
    {"FifthFridayOfEveryMonth", "5Fr.mm.xx", {Form::Nth, 5, 5, 0, 0}},
    {"FifthSaturdayOfFebruary", "5Sa.02.xx", {Form::Nth, 6, 5, 0, 2}},
    {"FirstMondayOfEveryMonth", "1Mo.mm.xx", {Form::Nth, 1, 1, 0, 0}},
    {"LastSundayInMarch", "LSo.03.xx", {Form::Last, 7, 0, 0, 3}},
    {"LastFridayOfEveryMonth", "LFr.mm.xx", {Form::Last, 5, 0, 0, 0}},
    {"LastSundayInOctober", "LSo.10.xx", {Form::Last, 7, 0, 0, 10}},
    {"RepentanceDay", "Mi>16.11.xx", {Form::After, 3, 0, 16, 11}},
    {"FirstAdvent", "So>27.11.xx", {Form::After, 7, 0, 27, 11}},
    {"FourthAdvent", "So<24.12.xx", {Form::Before, 7, 0, 24, 12}},
    {"MondayAfterThe26thIntoTheNextYear", "Mo>26.mm.xx", {Form::After, 1, 0, 26, 0}},
    {"SundayBeforeThe3rdIntoTheYearBefore", "So<03.mm.xx", {Form::Before, 7, 0, 3, 0}},
    {"ThursdayAfterThe29thOfFebruary", "Do>29.02.xx", {Form::After, 4, 0, 29, 2}},
    {"FridayBeforeThe31st", "Fr<31.mm.xx", {Form::Before, 5, 0, 31, 0}},
    {"SaturdayBeforeThe1stOfMarch", "Sa<01.03.xx", {Form::Before, 6, 0, 1, 3}},
    {"LastDayOfEveryMonth", "L.mm.xx", {Form::LastDay, 0, 0, 0, 0}},
    {"LastDayOfFebruary", "L.02.xx", {Form::LastDay, 0, 0, 0, 2}},
    {"SecondSundayInMayOf2027Only", "2So.05.2027", {Form::Nth, 7, 2, 0, 5, 2027}},
    {"FirstAdventOf2028Only", "So>27.11.2028", {Form::After, 7, 0, 27, 11, 2028}},
    {"MondaysOf9999", "Mo.mm.9999", {Form::Every, 1, 0, 0, 0, 9999}},
};

// The days the rules give for an appointment line of the form in [first, last].
std::vector<long long> RuleDays(const char* field, int firstYear, int lastYear) {
    CalendarModel model;
    ReadAppointmentEntries(QStringList{QString::fromUtf8(field) + QStringLiteral(";;;X")},
                           ReadingContext{2027, 1.0, false}, model);
    std::vector<Occurrence> occurrences;
    OccurrencesIn(DatesOf(model.appointments.at(0)), QDate(firstYear, 1, 1),
                  QDate(lastYear, 12, 31), occurrences);
    std::vector<long long> days;
    for (const Occurrence& o : occurrences)
        days.push_back(DaysOf({o.date.year(), o.date.month(), o.date.day()}));
    return days;
}

std::vector<long long> WalkedDays(const Form& form, int firstYear, int lastYear) {
    std::vector<long long> days;
    for (long long d = DaysOf({firstYear, 1, 1}); d <= DaysOf({lastYear, 12, 31}); ++d)
        if (Names(form, d))
            days.push_back(d);
    return days;
}

class WeekdayForms : public ::testing::TestWithParam<FormCase> {};

std::string Shown(const std::vector<long long>& days, std::size_t i) {
    if (i >= days.size())
        return "(none)";
    const Civil c = CivilOf(days[i]);
    return std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year);
}

void ExpectSameDays(const char* field, const Form& form, int firstYear, int lastYear) {
    const std::vector<long long> rules = RuleDays(field, firstYear, lastYear);
    const std::vector<long long> walked = WalkedDays(form, firstYear, lastYear);
    if (rules == walked)
        return;
    std::size_t i = 0;
    while (i < rules.size() && i < walked.size() && rules[i] == walked[i])
        ++i;
    ADD_FAILURE() << field << " in " << firstYear << "-" << lastYear << ": the rules give "
                  << Shown(rules, i) << ", the walk " << Shown(walked, i) << " (" << rules.size()
                  << " against " << walked.size() << " days)";
}

} // namespace

// The supported years' first and last, leap years and common ones, century years with and
// without a leap day, and year ends where ">" and "<" forms cross them.
TEST_P(WeekdayForms, NameTheDaysTheirWordsSay) {
    const FormCase& c = GetParam();
    for (const int year : {1583, 1584, 1600, 1700, 1899, 1900, 1999, 2000, 2024, 2026, 2027, 2028,
                           2029, 2100, 2400, 4000, 7777, 9998, 9999})
        ExpectSameDays(c.field, c.form, year, year);
    // Ranges over year ends.
    ExpectSameDays(c.field, c.form, 2026, 2031);
    ExpectSameDays(c.field, c.form, 9990, 9999);
}

INSTANTIATE_TEST_SUITE_P(Forms, WeekdayForms, ::testing::ValuesIn(Forms),
                         [](const auto& info) { return std::string(info.param.name); });

// Every year from 1583 to 9999, one range at a time, for the forms that cross month and year
// ends.
TEST(WeekdayFormsEveryYear, AgreeWithTheWalkFrom1583To9999) {
    for (const FormCase& c : Forms) {
        const std::string name = c.name;
        if (name != "FirstAdvent" && name != "MondayAfterThe26thIntoTheNextYear" &&
            name != "SecondSundayInMay" && name != "LastDayOfFebruary" &&
            name != "SundayBeforeThe3rdIntoTheYearBefore")
            continue;
        for (int year = 1583; year <= 9999; year += 25)
            ExpectSameDays(c.field, c.form, year, std::min(year + 24, 9999));
    }
}

// Named days that every German calendar has, for a year the samples show.
TEST(WeekdayForms, KnownDaysOf2028And2030) {
    struct Row {
        const char* field;
        int year;
        QDate expected;
    } rows[] = {
        {"Mi>16.11.xx", 2030, QDate(2030, 11, 20)}, // Buß- und Bettag
        {"2So.05.xx", 2030, QDate(2030, 5, 12)},    // Muttertag
        {"So>27.11.xx", 2030, QDate(2030, 12, 1)},  // 1. Advent
        {"So>27.11.xx", 2028, QDate(2028, 12, 3)},  // in December
        {"So<24.12.xx", 2028, QDate(2028, 12, 24)}, // the 4th Advent on Christmas Eve
        {"LSo.03.xx", 2027, QDate(2027, 3, 28)},    // Beginn der Sommerzeit
        {"LSo.10.xx", 2027, QDate(2027, 10, 31)},   // Ende der Sommerzeit
    };
    for (const Row& row : rows) {
        CalendarModel model;
        ReadSpecialDayEntries(
            QStringList{QString::fromUtf8(row.field) + QStringLiteral(";;0000;D;X")},
            ReadingContext{2027, 1.0, false}, model);
        std::vector<Occurrence> days;
        OccurrencesIn(DatesOf(model.specialDays.at(0), OffsetReading::Sheet), QDate(row.year, 1, 1),
                      QDate(row.year, 12, 31), days);
        ASSERT_EQ(days.size(), 1u) << row.field << " " << row.year;
        EXPECT_EQ(days[0].date, row.expected) << row.field;
    }
    // "Mo>26.mm.xx" in December 2028 falls on 1 January 2029.
    std::vector<long long> days = RuleDays("Mo>26.mm.xx", 2029, 2029);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(Shown(days, 0), "1.1.2029");
}

namespace {

struct WeekdayDueCase {
    const char* name;
    const char* file; // "C" or "X"
    const char* line;
    const char* today;
    DueKind kind;
    const char* date;
};

QDate Day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

class WeekdayDue : public ::testing::TestWithParam<WeekdayDueCase> {};

} // namespace

// Each occurrence is reminded from the latest remind-from day on or before it; a special day's
// offset applies after the weekday rule.
TEST_P(WeekdayDue, IsDecidedOnTheNextOccurrence) {
    const WeekdayDueCase& c = GetParam();
    CalendarModel model;
    const ReadingContext context{2027, 1.0, false};
    Due due;
    if (c.file[0] == 'C') {
        ReadAppointmentEntries(QStringList{QString::fromUtf8(c.line)}, context, model);
        due = AppointmentDue(model.appointments.at(0), Day(c.today), QTime(7, 0), AllRelevant);
    } else {
        ReadSpecialDayEntries(QStringList{QString::fromUtf8(c.line)}, context, model);
        due = SpecialDayDue(model.specialDays.at(0), Day(c.today), AllRelevant);
    }
    EXPECT_EQ(due.kind, c.kind);
    if (c.kind != DueKind::None) {
        EXPECT_EQ(due.occurrence.date, Day(c.date));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reminders, WeekdayDue,
    ::testing::Values(
        WeekdayDueCase{"YogaFromTheMondayBefore", "C", "Mi.mm.xx;Mo.mm.xx;18:30;Yoga", "04.01.2027",
                       DueKind::Upcoming, "06.01.2027"},
        WeekdayDueCase{"YogaNotOnTheSundayBefore", "C", "Mi.mm.xx;Mo.mm.xx;18:30;Yoga",
                       "03.01.2027", DueKind::None, ""},
        WeekdayDueCase{"YogaOnItsDay", "C", "Mi.mm.xx;Mo.mm.xx;18:30;Yoga", "06.01.2027",
                       DueKind::Today, "06.01.2027"},
        WeekdayDueCase{"WithoutRemindFromOnlyOnTheDay", "C", "Mi.mm.xx;;18:30;Yoga", "05.01.2027",
                       DueKind::None, ""},
        WeekdayDueCase{"AYearlyRemindFromCrossesTheYearsEnd", "C",
                       "2Mo.01.xx;28.12.xx;;Neujahrsempfang", "29.12.2026", DueKind::Upcoming,
                       "11.01.2027"},
        WeekdayDueCase{"AMonthlyRemindFromCrossesTheMonthsEnd", "C",
                       "1Mo.mm.xx;28.mm.mm;;Monatsanfang", "30.11.2026", DueKind::Upcoming,
                       "07.12.2026"},
        WeekdayDueCase{"OfOneYearOnly", "C", "2So.05.2030;01.05.2030;;Muttertag 2030", "02.05.2030",
                       DueKind::Upcoming, "12.05.2030"},
        WeekdayDueCase{"OfOneYearFarAhead", "C", "2So.05.2035;01.01.2027;;Muttertag 2035",
                       "02.01.2027", DueKind::Upcoming, "13.05.2035"},
        WeekdayDueCase{"OffsetAfterTheWeekday", "X", "LSo.03.xx;LSo.03.xx;+001;D;Montag danach",
                       "29.03.2027", DueKind::Today, "29.03.2027"},
        WeekdayDueCase{"FirstAdventFromTheMondayAfterTotensonntag", "X",
                       "So>27.11.xx;Mo>21.11.xx;0000;B;1. Advent", "27.11.2028", DueKind::Upcoming,
                       "03.12.2028"},
        WeekdayDueCase{"RepentanceDay", "X", "Mi>16.11.xx;;0000;D;Bu\u00df- und Bettag",
                       "20.11.2030", DueKind::Today, "20.11.2030"}),
    [](const auto& info) { return std::string(info.param.name); });

// A weekday form may be longer than a date: the separators move with it.
TEST(WeekdayLines, LongerFieldsMoveTheSeparators) {
    CalendarModel model;
    ReadAppointmentEntries(
        QStringList{QStringLiteral("Mi>16.11.2027;Mo>14.11.2027;18:00;Gottesdienst")},
        ReadingContext{2027, 1.0, false}, model);
    ASSERT_EQ(model.appointments.size(), 1u);
    const Appointment& entry = model.appointments[0];
    EXPECT_EQ(entry.date.kind, RuleKind::Weekday);
    EXPECT_EQ(entry.remindFrom.kind, RuleKind::Weekday);
    EXPECT_EQ(entry.time, QTime(18, 0));
    EXPECT_EQ(entry.text, QStringLiteral("18:00. Gottesdienst"));
    const std::optional<Occurrence> next = NextOccurrence(DatesOf(entry), QDate(2027, 1, 1));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->date, QDate(2027, 11, 17));
    EXPECT_EQ(next->remindFrom, QDate(2027, 11, 15));
}

// The forms that name no day are read as unreadable; the old forms keep their meaning.
TEST(WeekdayLines, FormsThatNameNoDayAndOldForms) {
    const char* const noDay[] = {"9So.05.xx",   "Mi>32.11.xx", "2So.13.xx", "0Mo.mm.xx",
                                 "Mi>00.11.xx", "So.05.99",    "L.mm.12345"};
    for (const char* field : noDay) {
        CalendarModel model;
        ReadAppointmentEntries(QStringList{QString::fromUtf8(field) + QStringLiteral(";;;X")},
                               ReadingContext{2027, 1.0, false}, model);
        EXPECT_EQ(model.appointments.at(0).date.kind, RuleKind::Unreadable) << field;
        EXPECT_EQ(model.appointments.at(0).date.marker, RuleMarker::Weekday) << field;
    }
    const std::pair<const char*, RuleKind> old[] = {{"24.12.xx", RuleKind::Yearly},
                                                    {"15.mm.mm", RuleKind::Monthly},
                                                    {"05.01.xx7d", RuleKind::Repeat},
                                                    {"24.12.2026", RuleKind::Fixed},
                                                    {"Xy.05.xx", RuleKind::Unreadable}};
    for (const auto& [field, kind] : old) {
        CalendarModel model;
        ReadAppointmentEntries(QStringList{QString::fromUtf8(field) + QStringLiteral(";;;X")},
                               ReadingContext{2027, 1.0, false}, model);
        EXPECT_EQ(model.appointments.at(0).date.kind, kind) << field;
    }
}

// The list of a whole table shows a weekday form's days of today's month (every month and year),
// of its month in today's year, or of its own year.
TEST(WeekdayLines, CurrentOccurrencesOfTheWholeTable) {
    struct Row {
        const char* field;
        QStringList expected;
    } rows[] = {
        {"Mi.mm.xx", {"06.01.2027", "13.01.2027", "20.01.2027", "27.01.2027"}},
        {"2So.05.xx", {"09.05.2027"}},
        {"So>27.11.2028", {"03.12.2028"}},
        {"LFr.mm.xx", {"29.01.2027"}},
    };
    for (const Row& row : rows) {
        CalendarModel model;
        ReadAppointmentEntries(QStringList{QString::fromUtf8(row.field) + QStringLiteral(";;;X")},
                               ReadingContext{2027, 1.0, false}, model);
        std::vector<Occurrence> out;
        CurrentOccurrences(DatesOf(model.appointments.at(0)), QDate(2027, 1, 15), out);
        QStringList dates;
        for (const Occurrence& o : out)
            dates << o.date.toString(QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(dates, row.expected) << row.field;
    }
}
