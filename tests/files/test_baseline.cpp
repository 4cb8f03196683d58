#include "files/baseline.h"

#include <gtest/gtest.h>

using namespace kalender;

TEST(ParseBaseLine, CommentsAndBlankLines) {
    EXPECT_EQ(ParseBaseLine(QStringLiteral("[Termine]")).status, BaseLineStatus::Comment);
    EXPECT_EQ(ParseBaseLine(QStringLiteral(";24.12.1999;;x")).status, BaseLineStatus::Comment);
    EXPECT_EQ(ParseBaseLine(QString()).status, BaseLineStatus::Blank);
    EXPECT_EQ(ParseBaseLine(QStringLiteral("   ")).status, BaseLineStatus::Blank);
}

TEST(ParseBaseLine, FieldsAndSecondSeparatorPosition) {
    const BaseLine line = ParseBaseLine(QStringLiteral("24.12.1999;20.12.1999;18:00;Bescherung"));
    ASSERT_TRUE(line.parsed());
    EXPECT_EQ(line.date, QStringLiteral("24.12.1999"));
    EXPECT_EQ(line.remindFrom, QStringLiteral("20.12.1999"));
    EXPECT_EQ(line.p, 22);
}

TEST(ParseBaseLine, SlashesBecomePointsOnlyInTheDate) {
    const BaseLine line = ParseBaseLine(QStringLiteral("24/12/1999;24/12/1999;x"));
    EXPECT_EQ(line.date, QStringLiteral("24.12.1999"));
    EXPECT_EQ(line.remindFrom, QStringLiteral("24/12/1999"));
}

TEST(ParseBaseLine, BlankRemindFromCopiesTheDateAndBlanksAreTrimmed) {
    const BaseLine line = ParseBaseLine(QStringLiteral(" 24.12.xx ;   ;18:00"));
    EXPECT_EQ(line.date, QStringLiteral("24.12.xx"));
    EXPECT_EQ(line.remindFrom, QStringLiteral("24.12.xx"));
    EXPECT_EQ(line.p, 15);
}

TEST(ParseBaseLine, SeparatorsMustLieInPlace) {
    // First ";" at position 11 is still in place, at 12 it is not.
    EXPECT_TRUE(ParseBaseLine(QStringLiteral("4.12.1999 ;;x")).parsed());
    EXPECT_EQ(ParseBaseLine(QStringLiteral("4.12.1999  ;;x")).status,
              BaseLineStatus::FirstSeparatorMissing);
    EXPECT_EQ(ParseBaseLine(QStringLiteral("no separators")).status,
              BaseLineStatus::FirstSeparatorMissing);
    // Second ";" at position 30 is in place, at 31 it is not.
    const QString at30 = QStringLiteral("01.01.2000;") + QString(18, u'x') + u';';
    const QString at31 = QStringLiteral("01.01.2000;") + QString(19, u'x') + u';';
    EXPECT_EQ(ParseBaseLine(at30).p, 30);
    EXPECT_EQ(ParseBaseLine(at31).status, BaseLineStatus::SecondSeparatorMissing);
    EXPECT_EQ(ParseBaseLine(QStringLiteral("01.01.2000;only one")).status,
              BaseLineStatus::SecondSeparatorMissing);
}
