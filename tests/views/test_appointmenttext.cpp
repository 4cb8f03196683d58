// An appointment's text as every view shows it: an empty time field leaves no ". " behind.

#include "support/testdata.h"
#include "views/dayhint.h"
#include "views/fulllists.h"
#include "views/monthgrid.h"
#include "views/notificationtext.h"
#include "views/printdocument.h"
#include "views/printlists.h"
#include "views/reminders.h"

#include <gtest/gtest.h>

using namespace kalender;
using kalender::fixtures::DataDirectory;
using kalender::fixtures::Prepare;

namespace {

// Saturday 2 January 2027, noon.
const QDate Today(2027, 1, 2);

class AppointmentTextTest : public ::testing::Test {
protected:
    DataDirectory dir;
    ProgramState state;

    void read(const QStringList& appointments) {
        dir.write(QStringLiteral("CALENDAR.TXT"), appointments);
        Prepare(state, dir, Today);
        ReadStartupFiles(state);
    }
};

} // namespace

TEST_F(AppointmentTextTest, TheTextBeginsBehindAnEmptyTimeField) {
    struct Row {
        const char* name;
        const char* line;
        const char* text;
        bool timeFieldEmpty;
    };
    const Row rows[] = {
        {"empty time field", "02.01.2027;01.01.2027;;Papiermüll", "Papiermüll", true},
        {"blank time field", "02.01.2027;01.01.2027;     ;Papiermüll", "Papiermüll", true},
        {"empty time field, two fields", "02.01.2027;;;Arzt;Praxis Süd", "Arzt. Praxis Süd", true},
        {"empty time field and no text", "02.01.2027;;;", "", true},
        {"a time of day", "02.01.2027;;18:00;Bescherung;Kirche", "18:00. Bescherung. Kirche",
         false},
        {"a time that is not one of the day", "02.01.2027;;9:30;Frisör", "9:30. Frisör", false},
        {"no separator behind the time field", "02.01.2027;;Papiermüll", "Papiermüll", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        read({QString::fromUtf8(row.line)});
        ASSERT_EQ(state.model.appointments.size(), 1u);
        EXPECT_EQ(state.model.appointments[0].text, QString::fromUtf8(row.text));
        EXPECT_EQ(state.model.appointments[0].timeFieldEmpty, row.timeFieldEmpty);
    }
}

TEST_F(AppointmentTextTest, EveryViewShowsTheTextWithoutTheEmptyTime) {
    read({"02.01.2027;01.01.2027;;Papiermüll", "02.01.2027;01.01.2027;18:00;Bescherung",
          "03.01.2027;01.01.2027;;Arzt;Praxis Süd"});
    ReminderLists lists;
    ComputeReminders(AllRelevant, state.model, Today, QTime(12, 0), lists);
    const MonthGrid grid = LayOutMonthGrid(1, 2027, 0, state.model);
    const std::optional<NotificationText> notification =
        DueNotification(state.model, Today, QTime(12, 0), AllRelevant);
    ASSERT_TRUE(notification.has_value());
    const QStringList printed =
        FormatPrintText(BuildAppointmentList(state.model, PrintRange{2027, 1})).split(u'\n');
    int cellOfThe2nd = -1;
    for (int k = 0; k < CellCount; ++k)
        if (grid.cells[static_cast<std::size_t>(k)].date == Today)
            cellOfThe2nd = k;

    struct Row {
        const char* name;
        QStringList shown;
        QStringList expected;
    };
    const Row rows[] = {
        {"reminder lines",
         lists.appointments,
         {"Heute: Termin, Papiermüll", "Heute: Termin,18:00. Bescherung",
          "So,03.01.2027,Arzt. Praxis Süd"}},
        {"notification",
         notification->bodyLines.mid(0, 3),
         {"Heute: Termin, Papiermüll", "Heute: Termin,18:00. Bescherung",
          "So,03.01.2027,Arzt. Praxis Süd"}},
        {"month list",
         grid.appointmentItems,
         {"02. Papiermüll", "02. 18:00. Bescherung", "03. Arzt. Praxis Süd"}},
        {"day hint",
         BuildDayHint(grid, cellOfThe2nd).split(u'\r', Qt::SkipEmptyParts),
         {"Termin 02. Papiermüll", "Termin 02. 18:00. Bescherung"}},
        {"full list",
         FullAppointmentList(state.model, Today),
         {"Sa,02.01.2027,Papiermüll", "Sa,02.01.2027,18:00. Bescherung",
          "So,03.01.2027,Arzt. Praxis Süd"}},
        {"print list",
         printed.mid(2, 3),
         {"Sa  02.01.2027  Papiermüll", "Sa  02.01.2027  18:00. Bescherung",
          "So  03.01.2027  Arzt. Praxis Süd"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.shown, row.expected);
    }
}
