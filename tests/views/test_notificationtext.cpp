#include "views/notificationtext.h"

#include "support/testdata.h"

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

namespace {

// Numbers the lines from 1, so that an expected list shows which entries of which list survive the
// cap.
QStringList Lines(const QString& prefix, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

struct CapCase {
    int appointments, birthdays, specialDays;
    QStringList expected;
};

} // namespace

TEST(NotificationText, ListsInTheirOrderUpToTwelveLinesThenTheRestCounted) {
    // Twelve lines fill the cap without a closing line. A thirteenth entry is replaced by the
    // count, so a body can still hold 13 lines. With 2, 20 and 9 entries there are 31: both
    // appointments and ten birthdays are shown, which leaves 10 + 9 = 19 to be counted.
    const CapCase cases[] = {
        {1, 0, 0, {"T1"}},
        {0, 0, 1, {"F1"}},
        {1, 1, 1, {"T1", "G1", "F1"}},
        {4, 4, 4, {"T1", "T2", "T3", "T4", "G1", "G2", "G3", "G4", "F1", "F2", "F3", "F4"}},
        {5,
         4,
         4,
         {"T1", "T2", "T3", "T4", "T5", "G1", "G2", "G3", "G4", "F1", "F2", "F3",
          "… und 1 weitere"}},
        {0, 12, 0, Lines("G", 12)},
        {0, 13, 0, Lines("G", 12) << "… und 1 weitere"},
        {2, 20, 9, Lines("T", 2) << Lines("G", 10) << "… und 19 weitere"},
    };
    for (const CapCase& c : cases) {
        const ReminderLists lists{Lines("T", c.appointments), Lines("G", c.birthdays),
                                  Lines("F", c.specialDays)};
        const NotificationText text = BuildNotificationText(QStringLiteral("Kopf"), lists);
        EXPECT_EQ(text.summary, QStringLiteral("Kopf"));
        EXPECT_EQ(text.bodyLines, c.expected)
            << c.appointments << "/" << c.birthdays << "/" << c.specialDays;
    }
}

TEST(NotificationText, AnyLineInAnyListCountsAsSomethingToReport) {
    EXPECT_FALSE(HasReminders({}));
    EXPECT_TRUE(HasReminders({{"a"}, {}, {}}));
    EXPECT_TRUE(HasReminders({{}, {"b"}, {}}));
    EXPECT_TRUE(HasReminders({{}, {}, {"c"}}));
}

TEST(NotificationText, BodyEscapesMarkupOnlyForServersThatReadIt) {
    NotificationText text;
    // The third line already holds an entity. It is taken as plain text, so its ampersand is
    // escaped once more; otherwise the server would show "a&b" instead of what the entry says.
    text.bodyLines = {QStringLiteral("Heute: Termin,Tom & Jerry <live>"),
                      QStringLiteral("Heute:  Anna 50ter"), QStringLiteral("a&amp;b > c")};
    EXPECT_EQ(NotificationBody(text, false),
              QStringLiteral("Heute: Termin,Tom & Jerry <live>\nHeute:  Anna 50ter\na&amp;b > c"));
    EXPECT_EQ(NotificationBody(text, true),
              QStringLiteral("Heute: Termin,Tom &amp; Jerry &lt;live&gt;\nHeute:  Anna 50ter\n"
                             "a&amp;amp;b &gt; c"));
}

// The notification of the files as a run reads them.
std::optional<NotificationText> ReadAndNotify(ProgramState& state, ReminderMode mode) {
    ReadStartupFiles(state);
    return DueNotification(state.model, state.clock.today(), state.clock.now(), mode);
}

// Writes the data files before the test body runs. Each test then calls Prepare with its own date
// and time, because what is due depends on both.
class DueNotificationTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;

    void SetUp() override {
        dir.write(QStringLiteral("SETTING.TXT"), {QStringLiteral("ShowCalendar"), "1"});
        // Date, first day of reminding, time and text. The Christmas Eve entry is thus announced
        // from 18 December on.
        dir.write(QStringLiteral("CALENDAR.TXT"),
                  {QStringLiteral("20.12.2026;;09:00;Frühstück"),
                   QStringLiteral("20.12.2026;;18:00;Weihnachtsfeier"),
                   QStringLiteral("24.12.xx;18.12.xx;18:00;Bescherung")});
        dir.write(QStringLiteral("BIRTHDAY.TXT"), {QStringLiteral("22.12.xx;15.12.xx;1960;Hans")});
        // No first day of reminding is given, so on 20 December this day is not yet listed.
        dir.write(QStringLiteral("XTRADATE.TXT"), {QStringLiteral("25.12.xx;;0000;F;Weihnachten")});
    }
};

TEST_F(DueNotificationTest, AllRelevantAndTodayOnlyListWhatTheReminderListsHold) {
    const QDate sunday(2026, 12, 20);
    Prepare(state, dir, sunday, QTime(10, 0));
    const auto all = ReadAndNotify(state, AllRelevant);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->summary, QStringLiteral("Gemeldete Termine für Sonntag, den 20.12.2026"));
    EXPECT_EQ(all->bodyLines, (QStringList{QStringLiteral("Heute: Termin,18:00. Weihnachtsfeier"),
                                           QStringLiteral("Do,24.12.2026,18:00. Bescherung"),
                                           QStringLiteral("Di,22.12.2026, Hans 66ter")}));

    ProgramState todayState;
    Prepare(todayState, dir, sunday, QTime(10, 0));
    const auto today = ReadAndNotify(todayState, TodayOnly);
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(today->bodyLines,
              (QStringList{QStringLiteral("Heute: Termin,09:00. Frühstück"),
                           QStringLiteral("Heute: Termin,18:00. Weihnachtsfeier")}));
}

// Each occurrence of a repeat is announced once, as far ahead as its line says: a season of
// weekly entries leaves room for the birthday that is due.
TEST(DueNotification, RepeatsDoNotCrowdOutTheBirthday) {
    DataDirectory dir;
    dir.write(QStringLiteral("SETTING.TXT"), {QStringLiteral("ShowCalendar"), "1"});
    QStringList weekly;
    for (int i = 0; i < 20; ++i)
        weekly << QStringLiteral("%1.01.xx7d;;19:00;Probe %2")
                      .arg(i % 7 + 1, 2, 10, QChar(u'0'))
                      .arg(i);
    dir.write(QStringLiteral("CALENDAR.TXT"), weekly);
    dir.write(QStringLiteral("BIRTHDAY.TXT"), {QStringLiteral("14.03.xx;07.03.xx;2015;Emma")});
    ProgramState state;
    Prepare(state, dir, QDate(2027, 3, 10), QTime(7, 0));
    const auto due = ReadAndNotify(state, AllRelevant);
    ASSERT_TRUE(due.has_value());
    // On Wednesday 10 March only the entries of that day come before the birthday.
    QStringList today;
    for (const QString& line : due->bodyLines)
        if (line.startsWith(QStringLiteral("Heute: Termin,")))
            today << line;
    EXPECT_EQ(due->bodyLines.size(), today.size() + 1) << due->bodyLines.join(u'|').toStdString();
    EXPECT_EQ(due->bodyLines.last(), QStringLiteral("So,14.03.2027, Emma 12ter"));
}

TEST_F(DueNotificationTest, NothingDueGivesNoNotification) {
    Prepare(state, dir, QDate(2026, 12, 1), QTime(10, 0));
    EXPECT_FALSE(ReadAndNotify(state, AllRelevant).has_value());
    ProgramState todayState;
    Prepare(todayState, dir, QDate(2026, 12, 21), QTime(10, 0));
    EXPECT_FALSE(ReadAndNotify(todayState, TodayOnly).has_value());
}
