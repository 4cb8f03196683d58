/*
 * Checks the calculation of Easter Sunday and the turning of special-day entries with placeholders
 * into dates. ComputeEaster leaves day and month in a DateTables. ResolveSpecialDayEntries
 * rewrites the texts of such tables in place, so another year needs a fresh reading, which
 * ResolveSpecialDays makes from XTRADATE.TXT. The offset stays out of the resolved date:
 * GridEffectiveDate and ReminderEffectiveDate add it, and differ on offsets that are no number.
 */
#include "views/movabledays.h"

#include "support/testdata.h"

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

// Filled by position with the day before the month: {2000, 23, 4} is 23 April 2000.
struct EasterCase {
    int year;
    int day;
    int month;
};

class EasterTest : public ::testing::TestWithParam<EasterCase> {};

TEST_P(EasterTest, EasterSunday) {
    DateTables tables;
    ComputeEaster(GetParam().year, tables);
    EXPECT_EQ(tables.EasterDay, GetParam().day);
    EXPECT_EQ(tables.EasterMonth, GetParam().month);
}

// The year becomes the test's name, so it may appear once. In 1954 and 1981 Gauss's plain Easter
// formula comes out a week late; 2100 lies beyond the range swept below.
INSTANTIATE_TEST_SUITE_P(Years, EasterTest,
                         ::testing::Values(EasterCase{1999, 4, 4}, EasterCase{2000, 23, 4},
                                           EasterCase{2008, 23, 3}, EasterCase{2024, 31, 3},
                                           EasterCase{1981, 19, 4}, EasterCase{1954, 18, 4},
                                           EasterCase{2100, 28, 3}, EasterCase{2026, 5, 4},
                                           EasterCase{2027, 28, 3}),
                         [](const auto& info) { return std::to_string(info.param.year); });

TEST(ComputeEaster, MatchesTheGregorianRuleFrom1900To2099AndIsASunday) {
    DateTables tables;
    for (int year = 1900; year <= 2099; ++year) {
        ComputeEaster(year, tables);
        const QDate easter(year, tables.EasterMonth, tables.EasterDay);
        ASSERT_TRUE(easter.isValid()) << year;
        EXPECT_EQ(easter.dayOfWeek(), Qt::Sunday) << year;
        // Anonymous Gregorian computus as an independent check.
        const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
        const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
        const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
        const int m = (a + 11 * h + 22 * l) / 451;
        // For 2024: a = 10, b = 20, c = 24, d = 5, e = 0, f = 1, g = 6, h = 214 % 30 = 4, l = 40 %
        // 7 = 5, m = 0. The sum 4 + 5 + 114 = 123 gives month 3 and day 30 + 1 = 31.
        const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
        EXPECT_EQ(easter, QDate(year, month, day)) << year;
    }
}

TEST(ComputeEaster, AnyYearGivesADayOfMarchOrApril) {
    DateTables tables;
    for (int year : {-5, 0, 99, 10000, 32767}) {
        ComputeEaster(year, tables);
        EXPECT_TRUE(tables.EasterMonth == 3 || tables.EasterMonth == 4) << year;
        // The year 2000 is used because QDate has no year 0; the check is on day and month alone.
        EXPECT_TRUE(QDate(2000, tables.EasterMonth, tables.EasterDay).isValid()) << year;
    }
}

namespace {

SpecialDayEntry Entry(const char* date, const char* remindFrom, const char* offset) {
    return SpecialDayEntry{QString::fromUtf8(date),      QString::fromUtf8(remindFrom),
                           QString::fromUtf8(offset),    QStringLiteral("F"),
                           QStringLiteral(" T"),         QString::fromUtf8(date),
                           QString::fromUtf8(remindFrom)};
}

} // namespace

TEST(ResolveSpecialDayEntries, MarkersByPosition) {
    DateTables tables;
    auto& table = tables.SpecialDayTable;
    // Filled from index 1, so the count set below equals the last index used. Easter 1999 is 4
    // April: two days back is 2 April, 49 days on is 23 May.
    table[1] = Entry("ot.om.xx", "ot.om.xx", "-002");
    table[2] = Entry("OT.OM.XX", "", "+049");
    table[3] = Entry("01.05.xx", "24.04.xx", "0000");
    table[4] = Entry("24.12.1998", "20.12.1998", "0000");
    table.count = 4;
    ResolveSpecialDayEntries(1999, tables);
    EXPECT_EQ(table[1].Date, QStringLiteral("04.04.1999"));
    EXPECT_EQ(table[1].RemindFrom, QStringLiteral("ot.om.1999")); // only the year rule
    EXPECT_EQ(GridEffectiveDate(table[1]), QDate(1999, 4, 2));
    EXPECT_EQ(table[2].Date, QStringLiteral("04.04.1999"));
    EXPECT_EQ(GridEffectiveDate(table[2]), QDate(1999, 5, 23));
    EXPECT_EQ(table[3].Date, QStringLiteral("01.05.1999"));
    EXPECT_EQ(table[3].RemindFrom, QStringLiteral("24.04.1999"));
    EXPECT_EQ(table[4].Date, QStringLiteral("24.12.1998"));

    // Without a reading in between, the first year's dates stay.
    ResolveSpecialDayEntries(2000, tables);
    // The first call wrote 1999 over the xx, so the second finds no year marker left to fill.
    EXPECT_EQ(table[3].Date, QStringLiteral("01.05.1999"));
}

TEST(ResolveSpecialDays, ReadsTheFileAfreshForEachYear) {
    DataDirectory dir;
    dir.write(QStringLiteral("XTRADATE.TXT"), {"ot.om.xx;;0000;F;Ostersonntag"});
    ProgramState state;
    Prepare(state, dir, QDate(1999, 1, 1));
    ResolveSpecialDays(1999, state);
    EXPECT_EQ(state.tables.SpecialDayTable[1].Date, QStringLiteral("04.04.1999"));
    ResolveSpecialDays(2000, state);
    EXPECT_EQ(state.tables.SpecialDayTable[1].Date, QStringLiteral("23.04.2000"));
}

TEST(EffectiveDate, GridAndReminderRulesForOffsets) {
    SpecialDayEntry entry = Entry("04.04.1999", "", "    ");
    EXPECT_EQ(GridEffectiveDate(entry), QDate(1999, 4, 4)); // blank counts as 0
    EXPECT_FALSE(ReminderEffectiveDate(entry).isValid());   // but is no number
    entry.Offset = QStringLiteral("abcd");
    EXPECT_EQ(GridEffectiveDate(entry), QDate(1999, 4, 4));
    EXPECT_FALSE(ReminderEffectiveDate(entry).isValid());
    // From 4 April, 26 days reach the end of the month and 13 more give 13 May.
    entry.Offset = QStringLiteral("+039");
    EXPECT_EQ(ReminderEffectiveDate(entry), QDate(1999, 5, 13));
    entry.Date = QStringLiteral("31.12.9999");
    entry.Offset = QStringLiteral("+999");
    EXPECT_FALSE(GridEffectiveDate(entry).isValid());
    entry.Date = QStringLiteral("ot.04.1999");
    EXPECT_FALSE(GridEffectiveDate(entry).isValid());
}
