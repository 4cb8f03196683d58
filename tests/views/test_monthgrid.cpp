#include "views/monthgrid.h"

#include "support/testdata.h"
#include "views/monthtext.h"
#include "views/reminders.h"

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;

struct LayoutCase {
    const char* name;
    int month;
    int year;
    int firstDayCell;
    int lastDayCell;
    std::array<int, 6> weeks;
    int cell0; // caption of cell 0
};

class MonthLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MonthLayoutTest, CellsAndWeekNumbers) {
    const LayoutCase& c = GetParam();
    const MonthGrid grid = LayOutMonthGrid(c.month, c.year, 0, CalendarModel{});
    ASSERT_TRUE(grid.laidOut);
    EXPECT_EQ(grid.firstDayCell, c.firstDayCell);
    EXPECT_EQ(grid.lastDayCell, c.lastDayCell);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(grid.weekNumbers[r], QString::number(c.weeks[r])) << "row " << r;
    EXPECT_EQ(grid.cells[0].caption, QString::number(c.cell0));
    for (int k = 0; k < CellCount; ++k) {
        const bool own = k >= c.firstDayCell && k <= c.lastDayCell;
        EXPECT_FALSE(grid.cells[k].caption.isEmpty());
        EXPECT_EQ(grid.cells[k].look.textColour,
                  own ? std::nullopt : std::optional<Rgb>(colours::Grey))
            << k;
        if (own) {
            EXPECT_EQ(grid.cells[k].caption, QString::number(k - c.firstDayCell + 1));
        }
    }
    // Next-month days count on from 1.
    EXPECT_EQ(grid.cells[c.lastDayCell + 1].caption, QStringLiteral("1"));
    EXPECT_EQ(grid.requestedCell, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthLayoutTest,
    ::testing::Values(LayoutCase{"February2015", 2, 2015, 0, 27, {6, 7, 8, 9, 10, 11}, 1},
                      LayoutCase{"January2010", 1, 2010, 5, 35, {53, 1, 2, 3, 4, 5}, 27},
                      LayoutCase{"December2008", 12, 2008, 1, 31, {49, 50, 51, 52, 1, 2}, 30},
                      LayoutCase{"December2003", 12, 2003, 1, 31, {49, 50, 51, 52, 1, 2}, 30},
                      LayoutCase{"May2021", 5, 2021, 6, 36, {17, 18, 19, 20, 21, 22}, 25},
                      LayoutCase{"January100", 1, 100, 5, 35, {53, 1, 2, 3, 4, 5}, 27}),
    [](const auto& info) { return std::string(info.param.name); });

struct WeekStartCase {
    const char* name;
    WeekStart start;
    int month;
    int year;
    int firstDayCell;
    int lastDayCell;
    std::array<int, 6> weeks;
    int cell0; // caption of cell 0
};

class WeekStartLayoutTest : public ::testing::TestWithParam<WeekStartCase> {};

// Both first columns over years with 52 and with 53 weeks; the week numbers are those of each
// row's Monday.
TEST_P(WeekStartLayoutTest, CellsHeaderAndWeekNumbers) {
    const WeekStartCase& c = GetParam();
    const MonthGrid grid = LayOutMonthGrid(c.month, c.year, 0, CalendarModel{}, c.start);
    ASSERT_TRUE(grid.laidOut);
    EXPECT_EQ(grid.firstDayCell, c.firstDayCell);
    EXPECT_EQ(grid.lastDayCell, c.lastDayCell);
    EXPECT_EQ(grid.cells[0].caption, QString::number(c.cell0));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(grid.weekNumbers[r], QString::number(c.weeks[r])) << "row " << r;
    for (int k = 0; k < CellCount; ++k) {
        EXPECT_EQ(grid.cells[k].date.dayOfWeek(), WeekdayOfColumn(c.start, k % 7)) << k;
        EXPECT_EQ(grid.inDisplayedMonth(k), grid.cells[k].date.month() == c.month) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Months, WeekStartLayoutTest,
    ::testing::Values(
        WeekStartCase{
            "Monday_January2027", WeekStart::Monday, 1, 2027, 4, 34, {53, 1, 2, 3, 4, 5}, 28},
        WeekStartCase{
            "Sunday_January2027", WeekStart::Sunday, 1, 2027, 5, 35, {53, 1, 2, 3, 4, 5}, 27},
        WeekStartCase{
            "Monday_December2026", WeekStart::Monday, 12, 2026, 1, 31, {49, 50, 51, 52, 53, 1}, 30},
        WeekStartCase{
            "Sunday_December2026", WeekStart::Sunday, 12, 2026, 2, 32, {49, 50, 51, 52, 53, 1}, 29},
        WeekStartCase{
            "Monday_December2020", WeekStart::Monday, 12, 2020, 1, 31, {49, 50, 51, 52, 53, 1}, 30},
        WeekStartCase{
            "Monday_January2021", WeekStart::Monday, 1, 2021, 4, 34, {53, 1, 2, 3, 4, 5}, 28},
        WeekStartCase{
            "Monday_February2021", WeekStart::Monday, 2, 2021, 0, 27, {5, 6, 7, 8, 9, 10}, 1},
        WeekStartCase{
            "Sunday_February2021", WeekStart::Sunday, 2, 2021, 1, 28, {5, 6, 7, 8, 9, 10}, 31},
        WeekStartCase{
            "Monday_December2015", WeekStart::Monday, 12, 2015, 1, 31, {49, 50, 51, 52, 53, 1}, 30},
        WeekStartCase{
            "Monday_January2016", WeekStart::Monday, 1, 2016, 4, 34, {53, 1, 2, 3, 4, 5}, 28},
        WeekStartCase{
            "Monday_December2008", WeekStart::Monday, 12, 2008, 0, 30, {49, 50, 51, 52, 1, 2}, 1},
        WeekStartCase{
            "Monday_February2015", WeekStart::Monday, 2, 2015, 6, 33, {5, 6, 7, 8, 9, 10}, 26},
        WeekStartCase{
            "Sunday_February2015", WeekStart::Sunday, 2, 2015, 0, 27, {6, 7, 8, 9, 10, 11}, 1},
        WeekStartCase{
            "Monday_May2021", WeekStart::Monday, 5, 2021, 5, 35, {17, 18, 19, 20, 21, 22}, 26},
        WeekStartCase{
            "Monday_January2024", WeekStart::Monday, 1, 2024, 0, 30, {1, 2, 3, 4, 5, 6}, 1},
        WeekStartCase{
            "Monday_January100", WeekStart::Monday, 1, 100, 4, 34, {53, 1, 2, 3, 4, 5}, 28}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthGrid, MondayFirstPutsTheThirdOfJanuary2027InWeek53AndTheFourthFirstInWeek1) {
    const MonthGrid grid = LayOutMonthGrid(1, 2027, 0, CalendarModel{}, WeekStart::Monday);
    EXPECT_EQ(grid.cells[6].date, QDate(2027, 1, 3)); // the last column of the first row
    EXPECT_EQ(grid.weekNumbers[0], QStringLiteral("53"));
    EXPECT_EQ(grid.cells[7].date, QDate(2027, 1, 4)); // the first cell of the second row
    EXPECT_EQ(grid.weekNumbers[1], QStringLiteral("1"));
    EXPECT_FALSE(grid.rowWeeks[0].outside.isValid());
    EXPECT_EQ(RowWeekText(grid.rowWeeks[0]), QStringLiteral("KW 53: 28.12.2026 bis 03.01.2027"));
}

TEST(MonthGrid, SundayFirstRowNamesItsMondayToSaturdayAndItsSundayApart) {
    const MonthGrid grid = LayOutMonthGrid(1, 2027, 0, CalendarModel{}, WeekStart::Sunday);
    EXPECT_EQ(grid.cells[7].date, QDate(2027, 1, 3));
    const RowWeek& week = grid.rowWeeks[1];
    EXPECT_EQ(week.week, 1);
    EXPECT_EQ(week.from, QDate(2027, 1, 4));
    EXPECT_EQ(week.to, QDate(2027, 1, 9));
    EXPECT_EQ(week.outside, QDate(2027, 1, 3));
    EXPECT_EQ(week.outsideWeek, 53);
    EXPECT_EQ(RowWeekText(week),
              QStringLiteral("KW 1: 04.01.2027 bis 09.01.2027 (So 03.01.2027 in KW 53)"));
}

TEST(MonthGrid, HeaderAndBoldColumnsFollowTheFirstWeekday) {
    QStringList sunday, monday;
    QList<bool> sundayBold, mondayBold;
    for (int c = 0; c < 7; ++c) {
        sunday << ColumnHead(WeekStart::Sunday, c);
        monday << ColumnHead(WeekStart::Monday, c);
        sundayBold << IsWorkdayColumn(WeekStart::Sunday, c);
        mondayBold << IsWorkdayColumn(WeekStart::Monday, c);
    }
    EXPECT_EQ(sunday.join(u' '), QStringLiteral("So Mo Di Mi Do Fr Sa"));
    EXPECT_EQ(monday.join(u' '), QStringLiteral("Mo Di Mi Do Fr Sa So"));
    EXPECT_EQ(sundayBold, (QList<bool>{false, true, true, true, true, true, false}));
    EXPECT_EQ(mondayBold, (QList<bool>{true, true, true, true, true, false, false}));
}

namespace {

// The ISO week worked out from the Thursday of the date's week, apart from QDate::weekNumber:
// week 1 is the week whose Thursday is the year's first.
int IsoWeekByThursday(QDate date) {
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    return (thursday.dayOfYear() - 1) / 7 + 1;
}

} // namespace

// Every month from 1583 to 9999 in both modes: a row's number is true for each day it names,
// and the one day of a Sunday-first row it does not name is told with its own week.
TEST(MonthGrid, EveryRowNumberIsTheWeekOfTheDaysItNames) {
    for (const WeekStart start : {WeekStart::Sunday, WeekStart::Monday}) {
        for (int year = 1583; year <= 9999; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const MonthGrid grid = LayOutMonthGrid(month, year, 0, CalendarModel{}, start);
                for (int r = 0; r < RowCount; ++r) {
                    const RowWeek& week = grid.rowWeeks[static_cast<std::size_t>(r)];
                    const int named = start == WeekStart::Monday ? 7 : 6;
                    ASSERT_EQ(week.from.daysTo(week.to) + 1, named);
                    for (QDate d = week.from; d <= week.to; d = d.addDays(1))
                        ASSERT_EQ(IsoWeekByThursday(d), week.week)
                            << month << '/' << year << " row " << r;
                    ASSERT_EQ(grid.weekNumbers[static_cast<std::size_t>(r)],
                              QString::number(week.week));
                    if (start == WeekStart::Monday) {
                        ASSERT_FALSE(week.outside.isValid());
                    } else {
                        ASSERT_EQ(week.outside, grid.cells[static_cast<std::size_t>(7 * r)].date);
                        ASSERT_EQ(IsoWeekByThursday(week.outside), week.outsideWeek);
                        ASSERT_NE(week.outsideWeek, week.week);
                    }
                }
            }
        }
    }
}

TEST(MonthGrid, January2010CellsBeforeDay1ShowDecember) {
    const MonthGrid grid = LayOutMonthGrid(1, 2010, 0, CalendarModel{});
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(grid.cells[k].caption, QString::number(27 + k));
    EXPECT_EQ(grid.cells[28].date, QDate(2010, 1, 24));
}

TEST(MonthGrid, RequestedDayAndMissingDay) {
    EXPECT_EQ(LayOutMonthGrid(2, 2015, 9, CalendarModel{}).requestedCell, 8);
    EXPECT_EQ(LayOutMonthGrid(2, 2015, 31, CalendarModel{}).requestedCell, 0); // day 1
    EXPECT_EQ(LayOutMonthGrid(2, 2015, 0, CalendarModel{}).requestedCell, -1);
}

TEST(MonthGrid, YearsOutsideTheSupportedRangeGiveAnEmptyGrid) {
    for (int year : {0, 99, 10000, -1}) {
        const MonthGrid grid = LayOutMonthGrid(1, year, 1, CalendarModel{});
        EXPECT_FALSE(grid.laidOut) << year;
        EXPECT_EQ(grid.requestedCell, -1);
        EXPECT_TRUE(grid.cells[0].caption.isEmpty());
    }
    EXPECT_TRUE(LayOutMonthGrid(12, 9999, 31, CalendarModel{}).laidOut);
    EXPECT_FALSE(LayOutMonthGrid(13, 2000, 1, CalendarModel{}).laidOut);
}

namespace {

class MarkedMonthTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;

    MonthGrid build(int month, int year) {
        fixtures::Prepare(state, dir, QDate(1999, 12, 1));
        ReadStartupFiles(state);
        ReminderLists lists;
        ComputeReminders(AllRelevant, state.model, state.clock.today(), state.clock.now(), lists);
        return LayOutMonthGrid(month, year, 0, state.model);
    }
};

} // namespace

TEST_F(MarkedMonthTest, SpecialDaysColoursAndItemsInDayThenTableOrder) {
    dir.write(QStringLiteral("XTRADATE.TXT"),
              {"26.12.xx;;0000;F;Zweiter", "24.12.xx;;0000;D;Heiligabend", "24.12.xx;;0000;B;",
               "25.12.xx;;0000;F;Erster", "25.12.xx;;0000;P;Privat", "03.12.xx;;+002;A;Aktion",
               "01.01.xx;;0000;F;Neujahr", "10.12.xx;;0000;f;Klein", "11.12.xx;;    ;D;Leer"});
    const MonthGrid grid = build(12, 1999); // 1 December 1999 is a Wednesday: cell 3
    EXPECT_EQ(grid.firstDayCell, 3);
    EXPECT_EQ(grid.specialDayItems,
              (QStringList{"05.  Aktion", "10.  Klein", "11.  Leer", "24.  Heiligabend",
                           "25.  Erster", "25.  Privat", "26.  Zweiter"}));
    const auto cell = [&](int day) { return grid.cells[3 + day - 1].look; };
    EXPECT_EQ(cell(24).textColour, colours::Orange); // the later entry's colour, without text
    EXPECT_EQ(cell(25).textColour, colours::Cyan);
    EXPECT_EQ(cell(26).textColour, colours::DarkRed);
    EXPECT_EQ(cell(5).textColour, colours::Yellow); // date plus offset
    EXPECT_EQ(cell(3).textColour, std::nullopt);
    EXPECT_EQ(cell(10).textColour, std::nullopt);   // lower-case kind
    EXPECT_EQ(cell(11).textColour, colours::Green); // blank offset marks the date itself
    // New Year falls on a grey cell of the next month and marks nothing.
    EXPECT_EQ(grid.cells[3 + 31].look.textColour, colours::Grey);
}

TEST_F(MarkedMonthTest, BirthdaysAndAppointmentsMarkTheirDays) {
    dir.write(QStringLiteral("BIRTHDAY.TXT"),
              {"24.12.xx;;1960;Hans", "24.12.1998;;1950;Anderes Jahr",
               "06.12.xx;;abc;Ohne Jahr" /* a three-character year shifts the name */,
               "07.12.xx;;2005;Zukunft", "08.12.xx;;1970;"});
    dir.write(QStringLiteral("CALENDAR.TXT"),
              {"24.12.xx;;18:00;Bescherung", "5.12.1999;;;Kurz", "09.12.1999;;"});
    const MonthGrid grid = build(12, 1999);
    EXPECT_EQ(grid.birthdayItems,
              (QStringList{"06. Ohne Jahr []", "07.  Zukunft [-6]", "24.  Hans [39]"}));
    EXPECT_EQ(grid.appointmentItems, (QStringList{"5.1 Kurz", "24. 18:00. Bescherung"}));
    const auto cell = [&](int day) { return grid.cells[3 + day - 1].look; };
    // A birthday and an appointment: both marks, split diagonally.
    EXPECT_EQ(cell(24).background, colours::Yellow);
    EXPECT_EQ(cell(24).splitBackground, colours::White);
    EXPECT_TRUE(cell(24).frame);
    EXPECT_EQ(cell(6).background, colours::Yellow);
    EXPECT_EQ(cell(6).splitBackground, std::nullopt);
    EXPECT_EQ(cell(5).background, colours::White);
    EXPECT_EQ(cell(5).splitBackground, std::nullopt);
    EXPECT_EQ(cell(8).background, std::nullopt); // a birthday without a name
    EXPECT_EQ(cell(9).background, std::nullopt); // an appointment without text
    // Yearly birthdays come back every year with that year's age; a full date only in its year.
    EXPECT_EQ(LayOutMonthGrid(12, 2000, 0, state.model).birthdayItems,
              (QStringList{"06. Ohne Jahr []", "07.  Zukunft [-5]", "24.  Hans [40]"}));
    EXPECT_EQ(LayOutMonthGrid(12, 1998, 0, state.model).birthdayItems,
              (QStringList{"06. Ohne Jahr []", "07.  Zukunft [-7]", "24.  Hans [38]",
                           "24.  Anderes Jahr [48]"}));
}

namespace {

struct SheetCase {
    const char* name;
    int month;
    int year;
    std::vector<int> markedDays; // days with a background
    QStringList birthdays;
    QStringList appointments;
};

// Read on 20.12.2026 with repeats one year ahead, as the sample data are.
class MonthSheetTest : public ::testing::TestWithParam<SheetCase> {};

} // namespace

TEST_P(MonthSheetTest, YearlyAndMonthlyEntriesFallOnTheDisplayedMonth) {
    const SheetCase& c = GetParam();
    DataDirectory dir;
    dir.write(QStringLiteral("SETTING.TXT"), {"ShowBoth", "1"});
    dir.write(QStringLiteral("BIRTHDAY.TXT"),
              {"24.12.xx;20.12.xx;1960;Hans", "29.02.xx;;1964;Schalt", "05.01.1990;;1990;Einmal"});
    dir.write(QStringLiteral("CALENDAR.TXT"),
              {"15.mm.mm;;09:00;Monatlich", "31.mm.mm;;;Ultimo", "24.12.xx;;18:00;Bescherung",
               "03.01.xx7d;;;Woche", "10.01.2027;;;Einmal"});
    ProgramState state;
    fixtures::Prepare(state, dir, QDate(2026, 12, 20));
    ReadStartupFiles(state);
    const MonthGrid grid = LayOutMonthGrid(c.month, c.year, 0, state.model);
    EXPECT_EQ(grid.birthdayItems, c.birthdays);
    EXPECT_EQ(grid.appointmentItems, c.appointments);
    std::vector<int> marked;
    for (int k = grid.firstDayCell; k <= grid.lastDayCell; ++k)
        if (grid.cells[k].look.background)
            marked.push_back(k - grid.firstDayCell + 1);
    EXPECT_EQ(marked, c.markedDays);
}

// "Woche" starts a series on 3 January of every year: a month shows the weeks of its year's
// series, January also the last one of the year before's.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthSheetTest,
    ::testing::Values(
        SheetCase{"January2027",
                  1,
                  2027,
                  {2, 3, 10, 15, 17, 24, 31},
                  {},
                  {"02. Woche", "03. Woche", "10. Woche", "10. Einmal", "15. 09:00. Monatlich",
                   "17. Woche", "24. Woche", "31. Ultimo", "31. Woche"}},
        SheetCase{"February2027CommonYear",
                  2,
                  2027,
                  {7, 14, 15, 21, 28},
                  {"28.  Schalt [63]"},
                  {"07. Woche", "14. Woche", "15. 09:00. Monatlich", "21. Woche", "28. Woche"}},
        SheetCase{"February2028LeapYear",
                  2,
                  2028,
                  {7, 14, 15, 21, 28, 29},
                  {"29.  Schalt [64]"},
                  {"07. Woche", "14. Woche", "15. 09:00. Monatlich", "21. Woche", "28. Woche"}},
        SheetCase{"April2027WithoutA31st",
                  4,
                  2027,
                  {4, 11, 15, 18, 25},
                  {},
                  {"04. Woche", "11. Woche", "15. 09:00. Monatlich", "18. Woche", "25. Woche"}},
        SheetCase{"December2030",
                  12,
                  2030,
                  {5, 12, 15, 19, 24, 26, 31},
                  {"24.  Hans [70]"},
                  {"05. Woche", "12. Woche", "15. 09:00. Monatlich", "19. Woche",
                   "24. 18:00. Bescherung", "26. Woche", "31. Ultimo"}},
        SheetCase{"January1990FullDate",
                  1,
                  1990,
                  {2, 3, 5, 10, 15, 17, 24, 31},
                  {"05.  Einmal [0]"},
                  {"02. Woche", "03. Woche", "10. Woche", "15. 09:00. Monatlich", "17. Woche",
                   "24. Woche", "31. Ultimo", "31. Woche"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkedMonthTest, MonthTextAsTheCommandLinePrintsIt) {
    dir.write(QStringLiteral("XTRADATE.TXT"), {"14.02.xx;;0000;D;Valentinstag"});
    dir.write(QStringLiteral("BIRTHDAY.TXT"), {"09.02.xx;;1980;Anna"});
    const QString expected = QStringLiteral("Februar 2015\n"
                                            " KW  So Mo Di Mi Do Fr Sa\n"
                                            "  6   1  2  3  4  5  6  7\n"
                                            "  7   8  9 10 11 12 13 14\n"
                                            "  8  15 16 17 18 19 20 21\n"
                                            "  9  22 23 24 25 26 27 28\n"
                                            " 10\n"
                                            " 11\n"
                                            "\n"
                                            "Feiertage, besondere Tage\n"
                                            "14.  Valentinstag\n"
                                            "\n"
                                            "Geburtstage\n"
                                            "09.  Anna [35]\n");
    EXPECT_EQ(FormatMonthText(build(2, 2015)), expected);
}

// The heading writes the year with four digits, as the printed sheet and every date do.
TEST_F(MarkedMonthTest, MonthTextHeadingOfAnEarlyYearHasFourDigits) {
    EXPECT_TRUE(FormatMonthText(build(1, 100)).startsWith(QStringLiteral("Januar 0100\n")));
}
