#include "views/fulllists.h"

#include "support/testdata.h"
#include "views/reminders.h"

#include <gtest/gtest.h>

using namespace kalender;

TEST(FullLists, EveryReadableRowInDateOrderPastOnesToo) {
    fixtures::DataDirectory dir;
    dir.write(QStringLiteral("CALENDAR.TXT"), {"01.01.1999;;10:00;Vergangen", "kaputt;;;X",
                                               "24.12.xx;;18:00;Bescherung", "", "05.05.1999;;"});
    dir.write(QStringLiteral("BIRTHDAY.TXT"),
              {"07.08.xx;;1949;Anna", "xx;;1900;Kaputt", "08.08.xx;;;"});
    dir.write(QStringLiteral("XTRADATE.TXT"),
              {"ot.om.xx;;-002;F;Karfreitag", "01.01.xx;;abcd;F;Kein Offset", "01.05.xx;;0000;F;"});
    ProgramState state;
    fixtures::Prepare(state, dir, QDate(1999, 8, 9));
    ReadStartupFiles(state);
    const QDate today = state.clock.today();

    EXPECT_EQ(FullAppointmentList(state.model, today),
              (QStringList{"Fr,01.01.1999,10:00. Vergangen", "Fr,24.12.1999,18:00. Bescherung"}));
    EXPECT_EQ(FullBirthdayList(state.model, today), (QStringList{"Sa,07.08.1999, Anna 50ter"}));
    EXPECT_EQ(FullSpecialDayList(state.model, today), (QStringList{"02.04.1999  Karfreitag"}));
}
