#include "views/monthview.h"

#include "support/testdata.h"
#include "views/reminders.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kalender;
using kalender::fixtures::DataDirectory;

namespace {

class MonthViewTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;
    MonthViewState view;

    void SetUp() override {
        dir.write(QStringLiteral("XTRADATE.TXT"), {"10.02.xx;;0000;F;Feiertag"});
        dir.write(QStringLiteral("BIRTHDAY.TXT"), {"11.02.xx;;1980;Anna"});
        fixtures::Prepare(state, dir, QDate(2015, 2, 9));
        ReadStartupFiles(state);
        ReminderLists lists;
        ComputeReminders(AllRelevant, state.model, state.clock.today(), state.clock.now(), lists);
        ShowDate(view, QDate(2015, 2, 9), state.model);
    }

    const CellLook& look(int cell) const { return view.grid.cells[cell].look; }
};

} // namespace

TEST_F(MonthViewTest, ShowingADateSelectsIt) {
    EXPECT_EQ(view.SelectedCell, 8);
    EXPECT_TRUE(look(8).isSelected());
    EXPECT_EQ(look(8), CellLook::Selected());
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("09.02.2015"));
}

TEST_F(MonthViewTest, MovingOnRestoresColoursAndMarks) {
    ASSERT_TRUE(SelectDayCell(view, 9, state.model)); // the holiday
    EXPECT_FALSE(look(8).isSelected());
    EXPECT_EQ(look(8).background, std::nullopt);
    EXPECT_FALSE(look(8).frame);
    EXPECT_EQ(look(8).textColour, std::nullopt);
    ASSERT_TRUE(SelectDayCell(view, 10, state.model)); // the birthday
    EXPECT_EQ(look(9).textColour, colours::DarkRed);
    EXPECT_EQ(look(9).background, std::nullopt);
    ASSERT_TRUE(SelectDayCell(view, 8, state.model));
    EXPECT_EQ(look(10).background, colours::Yellow); // the mark comes back
    EXPECT_TRUE(look(10).frame);
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("09.02.2015"));
}

TEST_F(MonthViewTest, SelectingTheSelectedCellAgainKeepsIt) {
    ASSERT_TRUE(SelectDayCell(view, 8, state.model));
    EXPECT_EQ(view.SelectedCell, 8);
    EXPECT_TRUE(look(8).isSelected());
}

TEST_F(MonthViewTest, GreyDaysMoveToTheNeighbouringMonth) {
    // February 2015 ends in cell 27; cell 30 shows 3 March.
    ASSERT_TRUE(SelectDayCell(view, 30, state.model));
    EXPECT_EQ(view.SelectedMonth, 3);
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("03.03.2015"));
    EXPECT_TRUE(look(view.SelectedCell).isSelected());
    // March 2015 begins in cell 0; go to January 2015 via February's first row.
    ShowDate(view, QDate(2015, 1, 15), state.model);
    ASSERT_TRUE(SelectDayCell(view, 0, state.model)); // 28 December 2014
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("28.12.2014"));
    ShowDate(view, QDate(2014, 12, 1), state.model);
    ASSERT_TRUE(SelectDayCell(view, 41, state.model)); // 10 January 2015
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("10.01.2015"));
}

TEST_F(MonthViewTest, MonthAndYearSteps) {
    ShowDate(view, QDate(2015, 1, 31), state.model);
    ASSERT_TRUE(StepMonth(view, -1));
    EXPECT_EQ(view.SelectedMonth, 12);
    EXPECT_EQ(view.SelectedYear, 2014);
    ASSERT_TRUE(StepMonth(view, +1));
    ASSERT_TRUE(StepMonth(view, +1));
    ShowSelectedMonth(view, state.model);
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("01.02.2015")); // 31 February: day 1
    EXPECT_EQ(view.SelectedDay, 1);

    view.SelectedYear = 100;
    StepYear(view, -1);
    EXPECT_EQ(view.SelectedYear, 100);
    view.SelectedYear = 9990;
    StepYear(view, +1);
    EXPECT_EQ(view.SelectedYear, 9990);
    StepYear(view, -1);
    EXPECT_EQ(view.SelectedYear, 9989);
}

TEST_F(MonthViewTest, DayStepsInsideTheMonthSelectInPlace) {
    const MonthGrid before = view.grid;
    ASSERT_TRUE(StepSelectedDay(view, +1, state.model)); // 9 to 10 February, the holiday
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("10.02.2015"));
    EXPECT_EQ(view.SelectedCell, 9);
    EXPECT_TRUE(look(9).isSelected());
    EXPECT_FALSE(look(8).isSelected());
    EXPECT_EQ(view.grid.specialDayItems, before.specialDayItems);
    ASSERT_TRUE(StepSelectedDay(view, +1, state.model)); // the birthday
    EXPECT_EQ(look(9).textColour, colours::DarkRed); // the holiday's colour comes back
    ASSERT_TRUE(StepSelectedDay(view, -7, state.model));
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("04.02.2015"));
    EXPECT_EQ(look(10).background, colours::Yellow); // the birthday's mark comes back
}

TEST_F(MonthViewTest, DayStepsIntoAnotherMonthShowIt) {
    ShowDate(view, QDate(2015, 2, 3), state.model);
    ASSERT_TRUE(StepSelectedDay(view, -7, state.model));
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("27.01.2015"));
    EXPECT_EQ(view.grid.month, 1);
    EXPECT_EQ(view.SelectedCell, view.grid.firstDayCell + 26);
    EXPECT_TRUE(look(view.SelectedCell).isSelected());
    ShowDate(view, QDate(2014, 12, 31), state.model);
    ASSERT_TRUE(StepSelectedDay(view, +1, state.model));
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("01.01.2015"));
    EXPECT_EQ(view.grid.year, 2015);
}

TEST_F(MonthViewTest, DayStepsStopAtTheSupportedBounds) {
    ShowDate(view, QDate(100, 1, 3), state.model);
    EXPECT_FALSE(StepSelectedDay(view, -7, state.model));
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("03.01.0100"));
    ASSERT_TRUE(StepSelectedDay(view, -2, state.model));
    EXPECT_FALSE(StepSelectedDay(view, -1, state.model));
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("01.01.0100"));
    ShowDate(view, QDate(9999, 12, 31), state.model);
    EXPECT_FALSE(StepSelectedDay(view, +1, state.model));
    EXPECT_EQ(SelectedDateText(view), QStringLiteral("31.12.9999"));
}

TEST(DayStepTargetTest, FollowsTheCalendarOverEveryDayOfFourYears) {
    MonthViewState view;
    for (QDate day(1999, 1, 1); day <= QDate(2002, 12, 31); day = day.addDays(1)) {
        view.SelectedDay = day.day();
        view.SelectedMonth = day.month();
        view.SelectedYear = day.year();
        for (const int step : {-7, -1, 1, 7})
            ASSERT_EQ(DayStepTarget(view, step), day.addDays(step))
                << qPrintable(day.toString(Qt::ISODate));
    }
}

TEST(NavigationForKeyTest, KeysAndModifiers) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Navigation navigation;
    };
    const Row rows[] = {
        {Qt::Key_Left, Qt::NoModifier, Navigation::DayBack},
        {Qt::Key_Right, Qt::NoModifier, Navigation::DayForward},
        {Qt::Key_Up, Qt::NoModifier, Navigation::WeekBack},
        {Qt::Key_Down, Qt::KeypadModifier, Navigation::WeekForward},
        {Qt::Key_PageUp, Qt::NoModifier, Navigation::MonthBack},
        {Qt::Key_PageDown, Qt::NoModifier, Navigation::MonthForward},
        {Qt::Key_PageUp, Qt::ControlModifier, Navigation::YearBack},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::KeypadModifier, Navigation::YearForward},
        {Qt::Key_Home, Qt::NoModifier, Navigation::Today},
        {Qt::Key_Left, Qt::ShiftModifier, Navigation::None},
        {Qt::Key_Left, Qt::ControlModifier, Navigation::None},
        {Qt::Key_PageUp, Qt::AltModifier, Navigation::None},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, Navigation::None},
        {Qt::Key_Home, Qt::ControlModifier, Navigation::None},
        {Qt::Key_End, Qt::NoModifier, Navigation::None},
        {Qt::Key_A, Qt::NoModifier, Navigation::None},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NavigationForKey(row.key, row.modifiers), row.navigation)
            << row.key << " " << row.modifiers.toInt();
}

TEST(WheelMonthStepsTest, OneMonthPerNotchUpIsBack) {
    struct Row {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> steps;
    };
    const Row rows[] = {
        {"one notch up", {120}, {-1}},
        {"one notch down", {-120}, {1}},
        {"two notches at once", {240}, {-2}},
        {"half notches add up", {60, 60, 60}, {0, -1, 0}},
        {"fine wheel down", {-30, -30, -30, -30, -30}, {0, 0, 0, 1, 0}},
        {"turning back cancels", {90, -90, 90}, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        int rest = 0;
        std::vector<int> steps;
        for (const int delta : row.deltas)
            steps.push_back(WheelMonthSteps(rest, delta));
        EXPECT_EQ(steps, row.steps) << row.name;
    }
}

TEST_F(MonthViewTest, MonthStepsStopAtTheYearArrowsLastMonth) {
    view.SelectedMonth = 12;
    view.SelectedYear = HighestYearStep;
    EXPECT_FALSE(StepMonth(view, +1));
    EXPECT_EQ(view.SelectedYear, HighestYearStep);
    EXPECT_EQ(view.SelectedMonth, 12);
    // A month beyond them, shown by a day step or as today, steps back only.
    view.SelectedMonth = 6;
    view.SelectedYear = 9995;
    EXPECT_FALSE(StepMonth(view, +1));
    EXPECT_EQ(view.SelectedMonth, 6);
    EXPECT_TRUE(StepMonth(view, -1));
    EXPECT_EQ(view.SelectedMonth, 5);
    EXPECT_EQ(view.SelectedYear, 9995);
}

TEST_F(MonthViewTest, MonthStepsStopAtTheSupportedBounds) {
    view.SelectedMonth = 1;
    view.SelectedYear = 100;
    EXPECT_FALSE(StepMonth(view, -1));
    EXPECT_EQ(view.SelectedYear, 100);
    view.SelectedMonth = 12;
    view.SelectedYear = 9999;
    EXPECT_FALSE(StepMonth(view, +1));
    EXPECT_EQ(view.SelectedMonth, 12);
    ShowSelectedMonth(view, state.model);
    // The grey January 10000 days cannot be shown and are not selected.
    EXPECT_FALSE(SelectDayCell(view, 41, state.model));
    EXPECT_EQ(view.SelectedYear, 9999);
}

struct InputCase {
    const char* name;
    InputMode mode;
    const char* text;
    bool taken;
    int value;
};

class DirectInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(DirectInputTest, AcceptedValues) {
    const InputCase& c = GetParam();
    MonthViewState view;
    view.SelectedMonth = 5;
    view.SelectedYear = 1999;
    EXPECT_EQ(ApplyDirectInput(view, c.mode, QString::fromUtf8(c.text)), c.taken);
    const bool month = c.mode == InputMode::Month;
    EXPECT_EQ(month ? view.SelectedMonth : view.SelectedYear,
              c.taken ? c.value : (month ? 5 : 1999));
}

TEST(DirectInputTitle, NamesWhatIsEdited) {
    EXPECT_EQ(InputModeTitle(InputMode::Year), QStringLiteral("Jahr"));
    EXPECT_EQ(InputModeTitle(InputMode::Month), QStringLiteral("Monat"));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DirectInputTest,
    ::testing::Values(InputCase{"year_2000", InputMode::Year, "2000", true, 2000},
                      InputCase{"year_99", InputMode::Year, "99", false, 0},
                      InputCase{"year_9991", InputMode::Year, "9991", false, 0},
                      InputCase{"year_100", InputMode::Year, "100", true, 100},
                      InputCase{"year_fraction_rounds_down", InputMode::Year, "9990.4", true, 9990},
                      InputCase{"year_fraction_rounds_out", InputMode::Year, "9990.6", false, 0},
                      InputCase{"year_99_4_dropped", InputMode::Year, "99.4", false, 0},
                      InputCase{"year_after_blanks", InputMode::Year, "  2001", true, 2001},
                      InputCase{"year_empty", InputMode::Year, "", false, 0},
                      InputCase{"month_12", InputMode::Month, "12", true, 12},
                      InputCase{"month_0", InputMode::Month, "0", false, 0},
                      InputCase{"month_13", InputMode::Month, "13", false, 0},
                      InputCase{"month_7abc", InputMode::Month, "7abc", true, 7},
                      InputCase{"month_12_6_dropped", InputMode::Month, "12.6", false, 0},
                      InputCase{"month_0_4_dropped", InputMode::Month, "0.4", false, 0},
                      InputCase{"month_half_to_even", InputMode::Month, "2.5", true, 2},
                      InputCase{"month_empty", InputMode::Month, "", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });
