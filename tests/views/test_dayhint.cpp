#include "views/dayhint.h"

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

const QStringList SpecialDays{
    QStringLiteral("05.  Agatha"),
    QStringLiteral("14.  Valentinstag"),
    QStringLiteral("14.  Zweiter Tag"),
};
const QStringList Birthdays{
    QStringLiteral("14.  Anna [35]"),
    QStringLiteral("20.  Bernd [40]"),
};
const QStringList Appointments{
    QStringLiteral("14. 10:00. Zahnarzt"),
    QStringLiteral("20. 09:00. Sitzung"),
    QStringLiteral("20. 20:00. Kino"),
};

} // namespace

TEST(DayHintTest, CasesByLookAndLists) {
    struct Row {
        const char* name;
        CellLook look;
        const char* caption;
        QStringList combo1, combo2, combo3;
        QString expected;
    };
    const Row rows[] = {
        {"grey day with the number of a special day", GreyDay, "14", SpecialDays, Birthdays,
         Appointments, ""},
        {"grey day with a background",
         {colours::Grey, colours::Yellow, true},
         "20",
         SpecialDays,
         Birthdays,
         Appointments,
         "Geb. 20.  Bernd [40]\rTermin 20. 09:00. Sitzung\r"
         "Termin 20. 20:00. Kino\r"},
        {"two special days in list order", HolidayDay, "14", SpecialDays, Birthdays, Appointments,
         "14.  Valentinstag\r14.  Zweiter Tag\r"},
        {"day 5 found through 05", HolidayDay, "5", SpecialDays, {}, {}, "05.  Agatha\r"},
        {"an item without a two-digit day is not found",
         MarkedDay,
         "5",
         {},
         {},
         {QStringLiteral("5.1 . Kurz")},
         ""},
        {"day 15 is not day 5", PlainDay, "15", SpecialDays, {}, {}, ""},
        {"no background: birthdays and appointments are not read",
         PlainDay,
         "20",
         {},
         Birthdays,
         Appointments,
         ""},
        {"plain day with nothing due", PlainDay, "3", SpecialDays, Birthdays, Appointments, ""},
        {"selected day with one appointment",
         SelectedDay,
         "14",
         {},
         {},
         {QStringLiteral("14. 10:00. Zahnarzt")},
         "Termin 14. 10:00. Zahnarzt\rgesetztes Datum"},
        {"selected day with nothing due", SelectedDay, "3", SpecialDays, Birthdays, Appointments,
         "gesetztes Datum"},
        {"selected day, no lists at all", SelectedDay, "1", {}, {}, {}, "gesetztes Datum"},
        {"marked day: special days, then birthdays, then appointments", MarkedDay, "14",
         SpecialDays, Birthdays, Appointments,
         "14.  Valentinstag\r14.  Zweiter Tag\r"
         "Geb. 14.  Anna [35]\rTermin 14. 10:00. Zahnarzt\r"},
        {"selected day with everything", SelectedDay, "14", SpecialDays, Birthdays, Appointments,
         "14.  Valentinstag\r14.  Zweiter Tag\r"
         "Geb. 14.  Anna [35]\rTermin 14. 10:00. Zahnarzt\rgesetztes Datum"},
        {"two appointments in list order",
         MarkedDay,
         "20",
         {},
         {},
         Appointments,
         "Termin 20. 09:00. Sitzung\rTermin 20. 20:00. Kino\r"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BuildDayHint(row.look, QString::fromUtf8(row.caption), row.combo1, row.combo2,
                               row.combo3),
                  row.expected)
            << row.name;
    }
}

TEST(DayHintTest, ReadsTheCellsLookAndCaption) {
    DayCell cell;
    cell.caption = QStringLiteral("14");
    cell.look = SelectedDay;
    cell.markLook = MarkedDay; // not what the hint reads
    EXPECT_EQ(BuildDayHint(cell, {}, Birthdays, {}),
              QStringLiteral("Geb. 14.  Anna [35]\rgesetztes Datum"));
    cell.look = GreyDay;
    EXPECT_EQ(BuildDayHint(cell, SpecialDays, Birthdays, Appointments), QString());
}

// A day of huge entries or of very many shows what the hint line and its tooltip can show: each
// entry up to 300 characters, the first 60 entries, an ellipsis for the rest.
TEST(DayHintTest, HugeEntriesAndManyEntriesAreShownCutShort) {
    struct Row {
        const char* name;
        QStringList combo1, combo2, combo3;
        int lines;             // carriage returns in the hint
        qsizetype longestLine; // in characters
    };
    const QString huge = QStringLiteral("14. 10:00. ") + QString(1000 * 1000, u'x');
    QStringList many;
    for (int i = 0; i < 5000; ++i)
        many << QStringLiteral("14. 10:00. Termin %1").arg(i);
    const Row rows[] = {
        {"one huge appointment", {}, {}, {huge}, 1, 7 + 300 + 1},
        {"huge in every list", {QStringLiteral("14.  ") + huge}, {huge}, {huge}, 3, 7 + 300 + 1},
        {"many appointments", {}, {}, many, 61, 40},
        {"many in every list", many, many, many, 61, 40},
    };
    for (const Row& row : rows) {
        const QString hint =
            BuildDayHint(MarkedDay, QStringLiteral("14"), row.combo1, row.combo2, row.combo3);
        const QStringList lines = hint.split(u'\r', Qt::SkipEmptyParts);
        EXPECT_EQ(hint.count(u'\r'), row.lines) << row.name;
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        EXPECT_LE(longest, row.longestLine) << row.name;
        EXPECT_TRUE(hint.contains(u'\u2026')) << row.name;
    }
    // Short lists stay whole.
    EXPECT_FALSE(BuildDayHint(MarkedDay, QStringLiteral("14"), SpecialDays, Birthdays, Appointments)
                     .contains(u'\u2026'));
}
