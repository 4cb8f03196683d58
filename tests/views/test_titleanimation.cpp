/*
 * Checks the sliding window title: its texts, their constant widths and the turning points of the
 * movement. The tests advance the animation by step() and read the position back as the number of
 * blanks in front of the text, next to the object's own step counter and direction.
 */
#include "views/titleanimation.h"

#include <gtest/gtest.h>

using namespace kalender;

namespace {

int LeadingBlanks(const QString& text) {
    int n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

const QDateTime Now(QDate(1999, 8, 9), QTime(14, 5));

} // namespace

TEST(TitleAnimation, LoadCaptionHasTheWordAnd118BlanksBeforeTheDate) {
    const QString caption = TitleAnimation::LoadCaption(Now);
    EXPECT_EQ(caption, QStringLiteral("Termineinträge") + QString(118, u' ') +
                           QStringLiteral("09.08.1999 14:05"));
    // The word has 14 characters, so 14 + 118 = 132 come before the 16 of date and time.
    EXPECT_EQ(caption.size(), 132 + 16);
}

TEST(TitleAnimation, SlidesTo116BlanksAndBackIn232Ticks) {
    TitleAnimation title;
    EXPECT_EQ(title.titleText().size(), 139);
    int maximum = 0;
    for (int tick = 1; tick <= 232; ++tick) {
        title.step();
        const int blanks = LeadingBlanks(title.titleText());
        maximum = std::max(maximum, blanks);
        ASSERT_EQ(title.titleText().size(), 139);
        ASSERT_GE(title.titleStep(), 1);
        ASSERT_LE(title.titleStep(), 117);
        // One blank more per tick up to 116, then one less: tick 117 gives 115 and tick 232 gives
        // 0.
        ASSERT_EQ(blanks, tick <= 116 ? tick : 232 - tick) << "tick " << tick;
    }
    EXPECT_EQ(maximum, 116);
    EXPECT_TRUE(title.movingRight());
    title.step();
    EXPECT_EQ(LeadingBlanks(title.titleText()), 1); // the next cycle moves right again
    EXPECT_TRUE(title.caption(Now).endsWith(QStringLiteral(" 09.08.1999 14:05")));
    EXPECT_EQ(title.caption(Now).size(), 139 + 16);
}

TEST(TitleAnimation, TurnsRightAfterTheMoveThatTestsIt) {
    TitleAnimation title;
    // The counter starts at 1, so 115 steps bring it to 116 with the direction still unchanged.
    for (int i = 0; i < 115; ++i)
        title.step();
    EXPECT_TRUE(title.movingRight());
    EXPECT_EQ(title.titleStep(), 116);
    title.step(); // tests step 116 > 115, moves once more, then turns
    EXPECT_FALSE(title.movingRight());
    EXPECT_EQ(title.titleStep(), 117);
    EXPECT_EQ(LeadingBlanks(title.titleText()), 116);
}
