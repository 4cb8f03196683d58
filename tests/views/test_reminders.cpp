#include "views/reminders.h"

#include "support/testdata.h"
#include "views/monthgrid.h"

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

namespace {

// Monday 9 August 1999.
const QDate Monday(1999, 8, 9);

class RemindersTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;
    ReminderLists lists;

    // Today and the time go into the state before the files are read. The default of noon puts
    // morning appointments in the past and evening ones in the future, so a test that depends on
    // the time of day passes its own.
    void read(QDate today, QTime now = QTime(12, 0)) {
        Prepare(state, dir, today, now);
        ReadStartupFiles(state);
    }
    // The three writers only touch the directory. New lines reach the state at the next read(),
    // and writing the same table again replaces its earlier lines, which the loop over time cases
    // relies on.
    void calendar(const QStringList& lines) { dir.write(QStringLiteral("CALENDAR.TXT"), lines); }
    void birthdays(const QStringList& lines) { dir.write(QStringLiteral("BIRTHDAY.TXT"), lines); }
    void specialDays(const QStringList& lines) { dir.write(QStringLiteral("XTRADATE.TXT"), lines); }

    QStringList appointmentsOn(QDate today, ReminderMode mode, QTime now = QTime(12, 0)) {
        read(today, now);
        ComputeDueAppointments(mode, state.model, state.clock.today(), state.clock.now(), lists);
        return lists.appointments;
    }
    QStringList birthdaysOn(QDate today, ReminderMode mode) {
        read(today);
        ComputeDueBirthdays(mode, state.model, state.clock.today(), lists);
        return lists.birthdays;
    }
    QStringList specialDaysOn(QDate today, ReminderMode mode) {
        read(today);
        ComputeDueSpecialDays(mode, state.model, state.clock.today(), lists);
        return lists.specialDays;
    }
};

} // namespace

TEST_F(RemindersTest, EmptyTablesGiveEmptyLists) {
    read(Monday);
    ComputeReminders(AllRelevant, state.model, state.clock.today(), state.clock.now(), lists);
    EXPECT_TRUE(lists.appointments.isEmpty());
    EXPECT_TRUE(lists.birthdays.isEmpty());
    EXPECT_TRUE(lists.specialDays.isEmpty());
}

TEST_F(RemindersTest, ZahnarztFromItsReminderDayToItsDay) {
    calendar({"09.08.1999;02.08.1999;14:30;Zahnarzt"});
    // Covers 2 to 8 August: the remind-from day itself counts, and up to the eve the line carries
    // weekday and date instead of "Heute". The day before, 1 August, is still silent.
    for (QDate d(1999, 8, 2); d < Monday; d = d.addDays(1))
        EXPECT_EQ(appointmentsOn(d, AllRelevant),
                  QStringList{QStringLiteral("Mo,09.08.1999,14:30. Zahnarzt")});
    EXPECT_TRUE(appointmentsOn(QDate(1999, 8, 1), AllRelevant).isEmpty());
    // Inside the reminder period, but TodayOnly leaves out what is merely announced for a later
    // day.
    EXPECT_TRUE(appointmentsOn(QDate(1999, 8, 5), TodayOnly).isEmpty());
    const QStringList today{QStringLiteral("Heute: Termin,14:30. Zahnarzt")};
    // One minute before 14:30 the appointment is still ahead. TodayOnly does not look at the
    // clock, so the same line is still there at 23:59.
    EXPECT_EQ(appointmentsOn(Monday, AllRelevant, QTime(14, 29)), today);
    EXPECT_TRUE(appointmentsOn(Monday, AllRelevant, QTime(14, 30)).isEmpty()); // strict
    EXPECT_EQ(appointmentsOn(Monday, TodayOnly, QTime(23, 59)), today);
    EXPECT_TRUE(appointmentsOn(QDate(1999, 8, 10), AllRelevant).isEmpty());
}

TEST_F(RemindersTest, ReminderDayAfterTheDateGivesTheTodayLineAtAnyTime) {
    // The remind-from, 20 August, lies after the date, 9 August, and both years are fixed, so
    // there is no later occurrence to announce. On the day itself the entry is listed even at
    // 22:00, although its time was 08:00.
    calendar({"09.08.1999;20.08.1999;08:00;Spät"});
    const QStringList today{QStringLiteral("Heute: Termin,08:00. Spät")};
    EXPECT_EQ(appointmentsOn(Monday, AllRelevant, QTime(22, 0)), today);
    EXPECT_EQ(appointmentsOn(Monday, TodayOnly, QTime(22, 0)), today);
}

TEST_F(RemindersTest, MarkersResolvedForTheDay) {
    calendar({"24.12.xx;20.12.xx;18:00;Bescherung", "15.mm.mm;;08:00;Miete", "kaputt;;;X", "",
              "09.08.1999;01.08.1999;;Ohne Zeit"});
    EXPECT_EQ(appointmentsOn(QDate(1999, 12, 21), AllRelevant),
              (QStringList{"Fr,24.12.1999,18:00. Bescherung"}));
    EXPECT_EQ(
        appointmentsOn(QDate(1999, 12, 15), TodayOnly),
        (QStringList{"Heute: Termin,08:00. Miete", "Fr,24.12.1999,18:00. Bescherung"}).mid(0, 1));
    // Monthly on its day, in both modes; an unreadable date never.
    EXPECT_EQ(appointmentsOn(QDate(1999, 8, 15), TodayOnly),
              (QStringList{"Heute: Termin,08:00. Miete"}));
    // An appointment without a time lasts the whole day, in both modes.
    EXPECT_EQ(appointmentsOn(Monday, AllRelevant), (QStringList{"Heute: Termin, Ohne Zeit"}));
    EXPECT_EQ(appointmentsOn(Monday, TodayOnly), (QStringList{"Heute: Termin, Ohne Zeit"}));
}

// The clock ends an appointment only under AllRelevant and only if its time field starts with a
// number. An empty or unreadable time lasts until the end of the day.
TEST_F(RemindersTest, TodaysAppointmentIsOverAtItsTimeOfDayOnly) {
    struct Case {
        const char* name;
        const char* line;
        QTime now;
        bool listed;
    };
    // In the last case the weekly series starts on 2 August 1999 and steps seven days, which lands
    // on Monday the 9th. The two "9.30" cases differ only in the clock: over at 12:00, still ahead
    // at 9:00.
    const Case cases[] = {
        {"no time lasts the day", "09.08.1999;01.08.1999;;Fest", QTime(23, 59), true},
        {"no time, no remind-from", "09.08.1999;;;Fest", QTime(23, 59), true},
        {"unreadable time lasts the day", "09.08.1999;01.08.1999;abc;Fest", QTime(23, 59), true},
        {"midnight is over at once", "09.08.1999;01.08.1999;00:00;Fest", QTime(0, 1), false},
        {"a leading number is a time", "09.08.1999;01.08.1999;9.30;Fest", QTime(12, 0), false},
        {"before its time", "09.08.1999;01.08.1999;9.30;Fest", QTime(9, 0), true},
        {"a weekly series without time on its day", "02.08.xx7d;;;Papier", QTime(18, 0), true},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since the expectations in the loop are
        // otherwise the same for every case.
        SCOPED_TRACE(c.name);
        calendar({QString::fromUtf8(c.line)});
        EXPECT_EQ(appointmentsOn(Monday, AllRelevant, c.now).size(), c.listed ? 1 : 0);
        // Under TodayOnly the entry stays listed in all the cases, including those whose time has
        // passed.
        EXPECT_EQ(appointmentsOn(Monday, TodayOnly, c.now).size(), 1);
    }
}

TEST_F(RemindersTest, AnnaOnTheMondayAfterAndOnHerBirthday) {
    // 7 August 1999 is a Saturday. The Monday after looks back over the weekend and reports it as
    // "Vorgestern", in both modes; the age is 1999 - 1949 = 50. On the Sunday between there is no
    // look-back, so the list is empty.
    birthdays({"07.08.xx;;1949;Anna"});
    // The line parser keeps the blank that the fifth character behind the separator leaves.
    EXPECT_EQ(birthdaysOn(Monday, AllRelevant),
              (QStringList{"Vorgestern Sa,07.08.1999, Anna 50ter"}));
    EXPECT_EQ(birthdaysOn(Monday, TodayOnly),
              (QStringList{"Vorgestern Sa,07.08.1999, Anna 50ter"}));
    EXPECT_EQ(birthdaysOn(QDate(1999, 8, 7), AllRelevant), (QStringList{"Heute:  Anna 50ter"}));
    EXPECT_TRUE(birthdaysOn(QDate(1999, 8, 8), AllRelevant).isEmpty());
}

TEST_F(RemindersTest, WeekendLookBackInTableOrder) {
    // The Monday look-back reaches Saturday and Sunday but not Friday the 6th, so the last entry
    // stays out. The others keep the order of the table, past and coming days mixed.
    birthdays({"07.08.xx;;1949;Sa", "08.08.xx;;1990;So", "20.08.xx;01.08.xx;2001;Später",
               "06.08.xx;;1950;Freitag"});
    // Ages are the year of the occurrence minus the birth year: 1999 - 1990 = 9 and 1999 - 2001 =
    // -2. A negative age puts its minus sign where the blank before the number would stand, hence
    // "Später-2ter".
    EXPECT_EQ(birthdaysOn(Monday, AllRelevant),
              (QStringList{"Vorgestern Sa,07.08.1999, Sa 50ter", "Gestern So,08.08.1999, So 9ter",
                           "Fr,20.08.1999, Später-2ter"}));
    // The look-back counts as today's business and survives TodayOnly; the announcement for 20
    // August does not.
    EXPECT_EQ(birthdaysOn(Monday, TodayOnly), (QStringList{"Vorgestern Sa,07.08.1999, Sa 50ter",
                                                           "Gestern So,08.08.1999, So 9ter"}));
}

TEST_F(RemindersTest, BirthYearThatIsNoNumberShowsTheCurrentYear) {
    // A birth year that is no number counts as 0, so the age becomes 1999 - 0 = 1999.
    birthdays({"09.08.xx;;????;Niemand"});
    EXPECT_EQ(birthdaysOn(Monday, AllRelevant), (QStringList{"Heute:  Niemand 1999ter"}));
}

TEST_F(RemindersTest, LeapDayBirthdayFallsOnThe28thInOtherYears) {
    birthdays({"29.02.xx;25.02.xx;1960;Schaltjahr"});
    // 1999 has no 29 February, so the birthday is today on the 28th, at 1999 - 1960 = 39. In the
    // leap year 2000 the 28th is only the eve, and the real date is announced with the age 40.
    EXPECT_EQ(birthdaysOn(QDate(1999, 2, 28), AllRelevant),
              (QStringList{"Heute:  Schaltjahr 39ter"}));
    EXPECT_EQ(birthdaysOn(QDate(2000, 2, 28), AllRelevant),
              (QStringList{"Di,29.02.2000, Schaltjahr 40ter"}));
}

TEST_F(RemindersTest, KarfreitagOnlyOnItsDay) {
    // Both dates are relative to Easter, which fell on 4 April in 1999; the offset -002 gives Good
    // Friday, 2 April. The days before it from 20 March on must stay silent, so the entry has no
    // advance notice.
    specialDays({"ot.om.xx;ot.om.xx;-002;F;Karfreitag"});
    EXPECT_EQ(specialDaysOn(QDate(1999, 4, 2), AllRelevant), (QStringList{" Karfreitag"}));
    EXPECT_EQ(specialDaysOn(QDate(1999, 4, 2), TodayOnly), (QStringList{" Karfreitag"}));
    for (QDate d(1999, 3, 20); d < QDate(1999, 4, 2); d = d.addDays(1))
        EXPECT_TRUE(specialDaysOn(d, AllRelevant).isEmpty()) << d.toString().toStdString();
}

TEST_F(RemindersTest, SpecialDayWithOffsetAnnouncedWithItsEffectiveDate) {
    // The offset moves the day that is shown: 20 December + 4 = 24 December. The remind-from is
    // not moved, so the announcement is already there on the 15th. A blank offset and one that is
    // no number keep their entries off the list even on their written dates.
    specialDays({"20.12.xx;15.12.xx;+004;D;Heiligabend", "01.01.xx;;    ;F;Ohne Offset",
                 "25.12.xx;;abcd;F;Kaputt"});
    EXPECT_EQ(specialDaysOn(QDate(1999, 12, 15), AllRelevant),
              (QStringList{"24.12.1999  Heiligabend"}));
    EXPECT_EQ(specialDaysOn(QDate(1999, 12, 24), AllRelevant), (QStringList{" Heiligabend"}));
    EXPECT_TRUE(specialDaysOn(QDate(1999, 12, 25), AllRelevant).isEmpty());
    EXPECT_TRUE(specialDaysOn(QDate(1999, 1, 1), AllRelevant).isEmpty());
}

TEST_F(RemindersTest, SpecialDaysAreTodaysWhateverTheSheetShowed) {
    specialDays({"09.08.xx;;0000;P;Jahrestag"});
    read(Monday);
    LayOutMonthGrid(8, 2005, 9, state.model); // the sheet showed 2005
    ComputeDueSpecialDays(AllRelevant, state.model, state.clock.today(), lists);
    EXPECT_EQ(lists.specialDays, (QStringList{" Jahrestag"}));
}

TEST_F(RemindersTest, ListsAreReplacedNotAppended) {
    calendar({"09.08.1999;;23:00;A"});
    read(Monday);
    ComputeReminders(AllRelevant, state.model, state.clock.today(), state.clock.now(), lists);
    ComputeReminders(AllRelevant, state.model, state.clock.today(), state.clock.now(), lists);
    EXPECT_EQ(lists.appointments.size(), 1);
}

TEST(AppointmentHeading, NamesTheWeekdayAndDate) {
    // The heading spells the weekday out, unlike the two-letter form in the list lines.
    EXPECT_EQ(AppointmentHeading(QDate(1999, 8, 8)),
              QStringLiteral("Gemeldete Termine für Sonntag, den 08.08.1999"));
}

namespace {

// One entry of each table whose remind-from lies after its date within the same year or month,
// so that its reminder period runs across the end of the year or month.
struct CrossingCase {
    const char* name;
    // Name of the table file the single line is written to; it decides which of the three lists
    // may receive the entry.
    const char* file;
    const char* line;
    QDate today;
    // Lines of all three lists together; empty where the entry must not show on that day.
    QStringList expected;
};

class CrossingTest : public ::testing::TestWithParam<CrossingCase> {};

} // namespace

TEST_P(CrossingTest, PeriodRunsFromTheRemindFromToTheNextOccurrence) {
    const CrossingCase& c = GetParam();
    DataDirectory dir;
    dir.write(QString::fromUtf8(c.file), {QString::fromUtf8(c.line)});
    ProgramState state;
    Prepare(state, dir, c.today, QTime(9, 0));
    ReadStartupFiles(state);
    ReminderLists lists;
    ComputeReminders(AllRelevant, state.model, state.clock.today(), state.clock.now(), lists);
    const QStringList all = lists.appointments + lists.birthdays + lists.specialDays;
    EXPECT_EQ(all, c.expected);
}

// The year of the occurrence counts for ages: 2027 - 1960 = 67 though today is still in 2026, and
// 2022 - 1950 = 72 seen from Monday 2 January 2023. Offsets apply after the crossing: 1 January
// 2027 + 5 = 6 January. A yearly date with a monthly remind-from does not cross, nor does one
// relative to Easter. The lambda turns the case names into test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AcrossTheEnd, CrossingTest,
                         ::testing::Values(CrossingCase{"AppointmentBeforeThePeriod",
                                                        "CALENDAR.TXT",
                                                        "02.01.xx;28.12.xx;10:00;Empfang",
                                                        QDate(2026, 12, 27),
                                                        {}},
                                           CrossingCase{"AppointmentFromTheRemindFrom",
                                                        "CALENDAR.TXT",
                                                        "02.01.xx;28.12.xx;10:00;Empfang",
                                                        QDate(2026, 12, 28),
                                                        {"Sa,02.01.2027,10:00. Empfang"}},
                                           CrossingCase{"AppointmentInTheNewYear",
                                                        "CALENDAR.TXT",
                                                        "02.01.xx;28.12.xx;10:00;Empfang",
                                                        QDate(2027, 1, 1),
                                                        {"Sa,02.01.2027,10:00. Empfang"}},
                                           CrossingCase{"AppointmentOnItsDay",
                                                        "CALENDAR.TXT",
                                                        "02.01.xx;28.12.xx;10:00;Empfang",
                                                        QDate(2027, 1, 2),
                                                        {"Heute: Termin,10:00. Empfang"}},
                                           CrossingCase{"AppointmentAfterItsDay",
                                                        "CALENDAR.TXT",
                                                        "02.01.xx;28.12.xx;10:00;Empfang",
                                                        QDate(2027, 1, 3),
                                                        {}},
                                           CrossingCase{"MonthlyAcrossTheYear",
                                                        "CALENDAR.TXT",
                                                        "02.mm.mm;28.mm.mm;08:00;Miete",
                                                        QDate(2026, 12, 28),
                                                        {"Sa,02.01.2027,08:00. Miete"}},
                                           CrossingCase{"MonthlyAcrossAMonth",
                                                        "CALENDAR.TXT",
                                                        "02.mm.mm;28.mm.mm;08:00;Miete",
                                                        QDate(2026, 12, 1),
                                                        {"Mi,02.12.2026,08:00. Miete"}},
                                           CrossingCase{"MonthlyOutsideThePeriod",
                                                        "CALENDAR.TXT",
                                                        "02.mm.mm;28.mm.mm;08:00;Miete",
                                                        QDate(2026, 12, 15),
                                                        {}},
                                           CrossingCase{"MixedMarkersDoNotCross",
                                                        "CALENDAR.TXT",
                                                        "02.01.xx;28.mm.mm;08:00;Gemischt",
                                                        QDate(2026, 12, 28),
                                                        {}},
                                           CrossingCase{"BirthdayWithTheAgeOfTheNewYear",
                                                        "BIRTHDAY.TXT",
                                                        "02.01.xx;28.12.xx;1960;Hans",
                                                        QDate(2026, 12, 28),
                                                        {"Sa,02.01.2027, Hans 67ter"}},
                                           CrossingCase{"BirthdayOnItsDay",
                                                        "BIRTHDAY.TXT",
                                                        "02.01.xx;28.12.xx;1960;Hans",
                                                        QDate(2027, 1, 2),
                                                        {"Heute:  Hans 67ter"}},
                                           CrossingCase{"SpecialDay",
                                                        "XTRADATE.TXT",
                                                        "01.01.xx;27.12.xx;0000;F;Neujahr",
                                                        QDate(2026, 12, 27),
                                                        {"01.01.2027  Neujahr"}},
                                           CrossingCase{"SpecialDayWithOffset",
                                                        "XTRADATE.TXT",
                                                        "01.01.xx;27.12.xx;+005;F;Dreikönig",
                                                        QDate(2027, 1, 3),
                                                        {"06.01.2027  Dreikönig"}},
                                           CrossingCase{"SpecialDayOnItsDay",
                                                        "XTRADATE.TXT",
                                                        "01.01.xx;27.12.xx;0000;F;Neujahr",
                                                        QDate(2027, 1, 1),
                                                        {" Neujahr"}},
                                           CrossingCase{"EasterRelativeNeverCrosses",
                                                        "XTRADATE.TXT",
                                                        "ot.om.xx;01.12.xx;-002;F;Karfreitag",
                                                        QDate(2026, 12, 1),
                                                        {}},
                                           CrossingCase{
                                               "WeekendLookBackIntoTheOldYear",
                                               "BIRTHDAY.TXT",
                                               "31.12.xx;;1950;Silvester",
                                               QDate(2023, 1, 2),
                                               {"Vorgestern Sa,31.12.2022, Silvester 72ter"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemindersTest, AppointmentTimeIsTheLeadingDecimalNumber) {
    // "9.99" reads as 9.99 hours: later than 10:00, as 999 + 9 > 1000.
    calendar({"09.08.1999;;9.99;Spät"});
    // The list shows the time field as it was written, even where it is no valid time of day.
    EXPECT_EQ(appointmentsOn(Monday, AllRelevant, QTime(10, 0)),
              (QStringList{"Heute: Termin,9.99. Spät"}));
    // At 10:09 the same comparison is 1008 > 1009, which fails, so the appointment is over.
    EXPECT_TRUE(appointmentsOn(Monday, AllRelevant, QTime(10, 9)).isEmpty());
}
