#include "files/readers.h"
#include "model/datetables.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kalender;

namespace {

void Read(AppointmentTableType& table, const QStringList& lines) {
    double repeatYears = 1;
    ReadAppointmentLines(lines, 0, repeatYears, 1999, table);
}

} // namespace

// Entries are made only when written; every other index up to the capacity still reads empty.
TEST(DateTable, IndexesNeverWrittenReadEmpty) {
    AppointmentTableType table;
    Read(table, {"24.12.1999;20.12.1999;18:00;Bescherung"});
    const AppointmentTableType& read = table;
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read[1].Text, QStringLiteral("18:00. Bescherung"));
    for (const int index : {0, 2, 100, AppointmentTableType::capacity}) {
        EXPECT_TRUE(read[index].Date.isEmpty()) << index;
        EXPECT_TRUE(read[index].Text.isEmpty()) << index;
        EXPECT_EQ(read[index].SourceLine, 0) << index;
    }
}

// Reading a shorter file again leaves nothing of the longer one behind the new count.
TEST(DateTable, ReadingAgainEmptiesTheEntriesOfTheLongerFile) {
    AppointmentTableType table;
    Read(table, {"01.01.1999;;09:00;Eins", "02.01.1999;;09:00;Zwei", "03.01.1999;;09:00;Drei"});
    ASSERT_EQ(table.count, 3);
    Read(table, {"05.01.1999;;09:00;Fünf"});
    ASSERT_EQ(table.count, 1);
    EXPECT_EQ(table[1].Text, QStringLiteral("09:00. Fünf"));
    const AppointmentTableType& read = table;
    EXPECT_TRUE(read[2].Text.isEmpty());
    EXPECT_TRUE(read[3].Date.isEmpty());
    // Written through the writing access, a stale index is made empty, not the old entry.
    EXPECT_TRUE(table[3].Text.isEmpty());
}

// An entry stays where it is while later ones are written, up to the capacity, in the table and
// in a copy of it; the copy holds the same entries and is written on its own.
TEST(DateTable, EntriesStayInPlaceAsTheTableFills) {
    BirthdayTableType table;
    BirthdayEntry& first = table[1];
    first.Text = QStringLiteral("Anna");
    table[BirthdayTableType::capacity].Text = QStringLiteral("Zoe");
    EXPECT_EQ(&first, &table[1]);
    EXPECT_EQ(first.Text, QStringLiteral("Anna"));

    BirthdayTableType copy = table;
    BirthdayTableType moved = std::move(table);
    for (BirthdayTableType* other : {&copy, &moved}) {
        const BirthdayTableType& read = *other;
        EXPECT_EQ(read[1].Text, QStringLiteral("Anna"));
        EXPECT_EQ(read[BirthdayTableType::capacity].Text, QStringLiteral("Zoe"));
        BirthdayEntry& kept = (*other)[2];
        (*other)[BirthdayTableType::capacity - 1].Text = QStringLiteral("Yves");
        EXPECT_EQ(&kept, &(*other)[2]);
    }
    EXPECT_TRUE(static_cast<const BirthdayTableType&>(copy)[BirthdayTableType::capacity - 1].Text ==
                QStringLiteral("Yves"));
}
