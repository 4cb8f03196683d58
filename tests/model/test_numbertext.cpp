/*
 * Checks how numbers are read from the start of a text, how a whole text is judged to be a number,
 * and how halves are rounded. LeadingNumber takes as much as forms a number and ignores the rest,
 * and LeadingInteger is held to the same leniency with a whole result. IsNumberText is the strict
 * counterpart that refuses trailing letters. The tests are independent of each other.
 */
#include "model/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kalender;

struct LeadingNumberCase {
    const char* name;
    const char* text;
    // 0.0 is also the answer for a text that starts with no number, so the result alone does not
    // tell "a1" from "0".
    double expected;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingNumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    // Allows the last few bits of a double to differ, which suits decimal fractions.
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Reading stops at the first character that cannot continue the number: "1,5" gives 1 and "14:30"
// gives 14. An exponent counts only with digits, so "2e" falls back to 2. "nan" gives 0, although
// C's strtod would accept it.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumberTest,
                         ::testing::Values(LeadingNumberCase{"whole", "2", 2.0},
                                           LeadingNumberCase{"decimal_point", "1.5", 1.5},
                                           LeadingNumberCase{"decimal_comma_stops", "1,5", 1.0},
                                           LeadingNumberCase{"letter_first", "a1", 0.0},
                                           LeadingNumberCase{"empty", "", 0.0},
                                           LeadingNumberCase{"leading_blanks", "   7abc", 7.0},
                                           LeadingNumberCase{"negative_offset", "-002", -2.0},
                                           LeadingNumberCase{"positive_offset", "+049", 49.0},
                                           LeadingNumberCase{"point_without_digits", ".", 0.0},
                                           LeadingNumberCase{"fraction_only", ".5", 0.5},
                                           LeadingNumberCase{"exponent", "1e3", 1000.0},
                                           LeadingNumberCase{"exponent_without_digits", "2e", 2.0},
                                           LeadingNumberCase{"nan_is_no_number", "nan", 0.0},
                                           LeadingNumberCase{"time_hours", "14:30", 14.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeadingNumber, OverflowGivesInfinityAndUnderflowZero) {
    EXPECT_TRUE(std::isinf(LeadingNumber(QStringLiteral("1e999"))));
    // isinf is true for both infinities, so the sign is checked separately.
    EXPECT_GT(LeadingNumber(QStringLiteral("1e999")), 0);
    EXPECT_LT(LeadingNumber(QStringLiteral("-1e999")), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral("1e-999")), 0.0);
}

// Cutting goes towards zero: -2.9 becomes -2, not -3. 1e308 is far beyond 64 bits and must end up
// as a huge positive number; the exact limit is left open.
TEST(LeadingInteger, CutsToTheWholePartAndClamps) {
    EXPECT_EQ(LeadingInteger(QStringLiteral("1960")), 1960);
    EXPECT_EQ(LeadingInteger(QStringLiteral("-2.9")), -2);
    EXPECT_EQ(LeadingInteger(QStringLiteral("abcd")), 0);
    EXPECT_GT(LeadingInteger(QStringLiteral("1e308")), 1'000'000'000'000'000'000LL);
}

// Blanks around a number are allowed, blanks alone are not. "12ab" fails here, though
// LeadingNumber would read 12 from such a text.
TEST(IsNumberText, WholeTextMustBeANumber) {
    EXPECT_TRUE(IsNumberText(QStringLiteral("-002")));
    EXPECT_TRUE(IsNumberText(QStringLiteral("0000")));
    EXPECT_TRUE(IsNumberText(QStringLiteral(" +049 ")));
    EXPECT_FALSE(IsNumberText(QString()));
    EXPECT_FALSE(IsNumberText(QStringLiteral("    ")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("abcd")));
    EXPECT_FALSE(IsNumberText(QStringLiteral("12ab")));
}

// 547.5 lies between 547 and 548 and goes up to the even 548; 182.5 goes down to 182. Values that
// are not halves go to the nearest whole number.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(547.5), 548.0);
    EXPECT_EQ(RoundHalfEven(182.5), 182.0);
    EXPECT_EQ(RoundHalfEven(12.6), 13.0);
    EXPECT_EQ(RoundHalfEven(9990.4), 9990.0);
    // 0.0 and -0.0 compare equal, so either zero passes.
    EXPECT_EQ(RoundHalfEven(-0.5), -0.0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2.0);
}
