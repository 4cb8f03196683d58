#include "views/dayhint.h"

#include "files/entryreader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalender;

namespace {

// Looks and list items as the month grid leaves them.
const CellLook GreyDay{colours::Grey, std::nullopt, false};
const CellLook PlainDay{std::nullopt, std::nullopt, false};
const CellLook HolidayDay{colours::DarkRed, std::nullopt, false};
const CellLook MarkedDay{std::nullopt, colours::Yellow, true};
const CellLook SelectedDay = CellLook::Selected();

// The items of day 14 and of day 20 as the month grid keeps them.
const DayItems Day14{{QStringLiteral("14.  Valentinstag"), QStringLiteral("14.  Zweiter Tag")},
                     {QStringLiteral("14.  Anna [35]")},
                     {QStringLiteral("14. 10:00. Zahnarzt")}};
const DayItems Day20{{},
                     {QStringLiteral("20.  Bernd [40]")},
                     {QStringLiteral("20. 09:00. Sitzung"), QStringLiteral("20. 20:00. Kino")}};

} // namespace

TEST(DayHintTest, CasesByLookAndItems) {
    struct Row {
        const char* name;
        CellLook look;
        DayItems items;
        QString expected;
    };
    const Row rows[] = {
        {"grey day with the number of a special day", GreyDay, Day14, ""},
        {"grey day with a background",
         {colours::Grey, colours::Yellow, true},
         Day20,
         "Geb. 20.  Bernd [40]\rTermin 20. 09:00. Sitzung\r"
         "Termin 20. 20:00. Kino\r"},
        {"two special days in list order", HolidayDay, Day14,
         "14.  Valentinstag\r14.  Zweiter Tag\r"},
        {"no background: birthdays and appointments are not read", PlainDay, Day20, ""},
        {"plain day with nothing due", PlainDay, {}, ""},
        {"selected day with one appointment",
         SelectedDay,
         {{}, {}, {QStringLiteral("14. 10:00. Zahnarzt")}},
         "Termin 14. 10:00. Zahnarzt\rgesetztes Datum"},
        {"selected day with nothing due", SelectedDay, {}, "gesetztes Datum"},
        {"marked day: special days, then birthdays, then appointments", MarkedDay, Day14,
         "14.  Valentinstag\r14.  Zweiter Tag\r"
         "Geb. 14.  Anna [35]\rTermin 14. 10:00. Zahnarzt\r"},
        {"selected day with everything", SelectedDay, Day14,
         "14.  Valentinstag\r14.  Zweiter Tag\r"
         "Geb. 14.  Anna [35]\rTermin 14. 10:00. Zahnarzt\rgesetztes Datum"},
        {"two appointments in list order",
         MarkedDay,
         {{}, {}, Day20.appointments},
         "Termin 20. 09:00. Sitzung\rTermin 20. 20:00. Kino\r"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BuildDayHint(row.look, row.items), row.expected) << row.name;
}

// The hint of a cell reads the grid's items of the cell's date, whatever the items begin with:
// a fixed date written "5.1.2027" gives an item "5.1 ..." that is still day 5's.
TEST(DayHintTest, ACellsHintReadsItsDaysItemsByDate) {
    CalendarModel model;
    ReadAppointmentEntries(QStringList{QStringLiteral("5.1.2027;;;Kurz"),
                                       QStringLiteral("15.01.2027;;10:00;Fünfzehnter"),
                                       QStringLiteral("05.01.xx;;09:00;Fünfter")},
                           ReadingContext{2027, 1.0, false}, model);
    ReadSpecialDayEntries(QStringList{QStringLiteral("05.01.xx;;0000;F;Feier"),
                                      QStringLiteral("15.01.xx;;0000;D;Gedenken")},
                          ReadingContext{2027, 1.0, false}, model);
    const MonthGrid grid = LayOutMonthGrid(1, 2027, 0, model);
    const int day5 = grid.firstDayCell + 4;
    EXPECT_EQ(BuildDayHint(grid, day5),
              QStringLiteral("05.  Feier\rTermin 5.1 Kurz\rTermin 05. 09:00. Fünfter\r"));
    EXPECT_EQ(BuildDayHint(grid, grid.firstDayCell + 14),
              QStringLiteral("15.  Gedenken\rTermin 15. 10:00. Fünfzehnter\r"));
    // A grey day of December with the number 27 has none of January's items.
    EXPECT_EQ(BuildDayHint(grid, 0), QString());
    EXPECT_EQ(BuildDayHint(grid, -1), QString());
    EXPECT_EQ(BuildDayHint(grid, CellCount), QString());
}

TEST(DayHintTest, HugeEntriesAndManyEntriesAreShownCutShort) {
    struct Row {
        const char* name;
        DayItems items;
        int lines;             // carriage returns in the hint
        qsizetype longestLine; // in characters
    };
    const QString huge = QStringLiteral("14. 10:00. ") + QString(1000 * 1000, u'x');
    QStringList many;
    for (int i = 0; i < 5000; ++i)
        many << QStringLiteral("14. 10:00. Termin %1").arg(i);
    const Row rows[] = {
        {"one huge appointment", {{}, {}, {huge}}, 1, 7 + 300 + 1},
        {"huge in every list", {{QStringLiteral("14.  ") + huge}, {huge}, {huge}}, 3, 7 + 300 + 1},
        {"many appointments", {{}, {}, many}, 61, 40},
        {"many in every list", {many, many, many}, 61, 40},
    };
    for (const Row& row : rows) {
        const QString hint = BuildDayHint(MarkedDay, row.items);
        const QStringList lines = hint.split(u'\r', Qt::SkipEmptyParts);
        EXPECT_EQ(hint.count(u'\r'), row.lines) << row.name;
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        EXPECT_LE(longest, row.longestLine) << row.name;
        EXPECT_TRUE(hint.contains(u'\u2026')) << row.name;
    }
    // Short lists stay whole.
    EXPECT_FALSE(BuildDayHint(MarkedDay, Day14).contains(u'\u2026'));
}
