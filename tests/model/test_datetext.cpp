/*
 * Checks the conversion between dates and German date text in both directions, together with day
 * arithmetic at the edges of the supported years and the German day and month names. A table of
 * texts drives ReadDateText, where an invalid QDate stands for a text that must be refused. A
 * round trip over long runs of days then ties ReadDateText to FormatDate, so a change to one of
 * them has to fit the other. The supported years run from 100 to 9999, and the tests share no
 * state.
 */
#include "model/datetext.h"
#include "model/germannames.h"

#include <gtest/gtest.h>

#include <utility>

using namespace kalender;

struct DateCase {
    // Becomes the last part of the test's name, so it must be unique in the table and free of
    // blanks and punctuation other than the underscore.
    const char* name;
    const char* text;
    QDate expected; // invalid: cannot be read
};

class ReadDateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ReadDateTextTest, Reads) {
    // Two invalid dates compare equal, so the refused texts need no branch of their own. Decoding
    // as UTF-8 lets the fullwidth digit arrive as one character.
    EXPECT_EQ(ReadDateText(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Two-digit years turn between 29 and 30: "29" gives 2029, "30" gives 1930. Four written digits
// are taken as they are, so "0099" is year 99 and refused, while "0100" is the first year
// accepted. 1900 has no leap day because it divides by 100 but not by 400; 2400 has one.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDateTextTest,
    ::testing::Values(DateCase{"full", "24.12.1999", QDate(1999, 12, 24)},
                      DateCase{"one_digit_day", "5.12.1999", QDate(1999, 12, 5)},
                      DateCase{"slashes", "24/12/1999", QDate(1999, 12, 24)},
                      DateCase{"blanks_around", " 01.01.2000 ", QDate(2000, 1, 1)},
                      DateCase{"two_digit_year_2000s", "01.01.29", QDate(2029, 1, 1)},
                      DateCase{"two_digit_year_1900s", "01.01.30", QDate(1930, 1, 1)},
                      DateCase{"no_such_day", "31.02.1999", QDate()},
                      DateCase{"zeros", "00.00.0000", QDate()},
                      DateCase{"five_digit_year", "01.01.99999", QDate()},
                      DateCase{"three_digit_year", "01.01.999", QDate()},
                      DateCase{"year_below_100", "01.01.0099", QDate()},
                      DateCase{"year_100", "01.01.0100", QDate(100, 1, 1)},
                      DateCase{"year_marker", "24.12.xx", QDate()},
                      DateCase{"repeat_marker", "03.01.xx7d", QDate()},
                      DateCase{"trailing_text", "24.12.1999x", QDate()},
                      DateCase{"empty", "", QDate()},
                      DateCase{"leap_day", "29.02.2000", QDate(2000, 2, 29)},
                      DateCase{"no_leap_day", "29.02.1900", QDate()},
                      DateCase{"leap_day_of_a_century_year", "29.02.2400", QDate(2400, 2, 29)},
                      DateCase{"no_thirty_first", "31.04.2027", QDate()},
                      DateCase{"day_zero", "00.01.2027", QDate()},
                      DateCase{"month_thirteen", "01.13.2027", QDate()},
                      DateCase{"mixed_separators", "24.12/1999", QDate(1999, 12, 24)},
                      DateCase{"dashes", "24-12-1999", QDate()},
                      DateCase{"letter_for_a_digit", "2a.12.1999", QDate()},
                      DateCase{"fullwidth_digit", "２4.12.1999", QDate()},
                      DateCase{"last_supported_day", "31.12.9999", QDate(9999, 12, 31)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatDate, WritesTwoDigitDayAndMonthAndFourDigitYear) {
    EXPECT_EQ(FormatDate(QDate(1999, 8, 9)), QStringLiteral("09.08.1999"));
    EXPECT_EQ(FormatDate(QDate(100, 1, 1)), QStringLiteral("01.01.0100"));
    EXPECT_EQ(FormatDate(QDate()), QString());
}

// The width counts the sign: "-5" already has two characters and gets no zero.
TEST(TwoDigitText, PadsToTwoDigitsAndKeepsLongerNumbers) {
    EXPECT_EQ(TwoDigitText(0), QStringLiteral("00"));
    EXPECT_EQ(TwoDigitText(7), QStringLiteral("07"));
    EXPECT_EQ(TwoDigitText(31), QStringLiteral("31"));
    EXPECT_EQ(TwoDigitText(123), QStringLiteral("123"));
    EXPECT_EQ(TwoDigitText(-5), QStringLiteral("-5"));
}

TEST(AddDaysSupported, LeavingTheSupportedYearsGivesNoDate) {
    EXPECT_EQ(AddDaysSupported(QDate(1999, 4, 4), -2), QDate(1999, 4, 2));
    EXPECT_FALSE(AddDaysSupported(QDate(9999, 12, 31), 1).isValid());
    EXPECT_FALSE(AddDaysSupported(QDate(100, 1, 1), -1).isValid());
    // The day count still fits in 64 bits but leads far beyond year 9999.
    EXPECT_FALSE(AddDaysSupported(QDate(2000, 1, 1), 9'000'000'000'000'000'000LL).isValid());
    EXPECT_FALSE(AddDaysSupported(QDate(), 0).isValid());
}

TEST(ReadDateText, EveryDayOfTheSupportedEndsAndOfFourCenturiesRoundTrips) {
    for (const auto& [first, last] : {std::pair{100, 500}, {1900, 2300}, {9600, 9999}}) {
        // The step is plain addDays, because year 10000 must be reached to end the last range.
        // AddDaysSupported would give an invalid date there, whose year 0 keeps the condition
        // true. ASSERT_EQ stops at the first bad day instead of reporting thousands.
        for (QDate d(first, 1, 1); d.year() <= last; d = d.addDays(1))
            ASSERT_EQ(ReadDateText(FormatDate(d)), d) << FormatDate(d).toStdString();
    }
}

TEST(GermanNames, AreGermanWhateverTheLocale) {
    EXPECT_EQ(GermanWeekdayLong(QDate(1999, 8, 9)), QStringLiteral("Montag"));
    EXPECT_EQ(GermanWeekdayShort(QDate(1999, 8, 8)), QStringLiteral("So"));
    EXPECT_EQ(GermanWeekdayShort(QDate(1999, 8, 7)), QStringLiteral("Sa"));
    EXPECT_EQ(GermanMonthName(3), QStringLiteral("März"));
    EXPECT_EQ(GermanMonthName(13), QString());
}
