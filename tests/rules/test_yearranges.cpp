// XTRADATE.TXT's date field bounded to years: "08.03.2019-2200" and "Mi>16.11.1995-2200" name
// their days in those years only; the old forms keep their meaning.

#include "files/entryreader.h"
#include "rules/calendarrules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kalender;

namespace {

struct YearRangeCase {
    const char* name;
    const char* line;
    int from; // the years looked at
    int to;
    std::vector<const char*> dates; // every occurrence in them
};

QDate Day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

SpecialDay ReadOne(const char* line, CalendarModel& model) {
    ReadingContext context{2027, 1.0, false};
    context.keepFindings = true;
    ReadSpecialDayEntries(QStringList{QString::fromUtf8(line)}, context, model);
    return model.specialDays.at(0);
}

class YearRanges : public ::testing::TestWithParam<YearRangeCase> {};

} // namespace

TEST_P(YearRanges, NameTheirDaysInTheirYearsOnly) {
    const YearRangeCase& c = GetParam();
    CalendarModel model;
    const SpecialDay entry = ReadOne(c.line, model);
    std::vector<Occurrence> found;
    OccurrencesIn(DatesOf(entry, OffsetReading::Sheet), QDate(c.from, 1, 1), QDate(c.to, 12, 31),
                  found);
    std::vector<QDate> dates;
    for (const Occurrence& o : found)
        dates.push_back(o.date);
    std::vector<QDate> expected;
    for (const char* d : c.dates)
        expected.push_back(Day(d));
    EXPECT_EQ(dates, expected);
    // Each of them is read as meant: --check has nothing to say.
    EXPECT_TRUE(model.findingsOf(BaseFile::SpecialDays).lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, YearRanges,
    ::testing::Values(
        YearRangeCase{"FromAYearOn",
                      "08.03.2019-2200;;0000;F;Frauentag",
                      2017,
                      2021,
                      {"08.03.2019", "08.03.2020", "08.03.2021"}},
        YearRangeCase{"UpToAYear",
                      "08.03.2019-2200;;0000;F;Frauentag",
                      2199,
                      2202,
                      {"08.03.2199", "08.03.2200"}},
        YearRangeCase{"OneYearAsARange",
                      "31.10.2017-2017;;0000;F;Reformationstag",
                      2015,
                      2019,
                      {"31.10.2017"}},
        YearRangeCase{"OffsetAfterTheDay",
                      "31.10.2018-2019;;+001;D;Tag danach",
                      2017,
                      2020,
                      {"01.11.2018", "01.11.2019"}},
        YearRangeCase{"LeapDayInLeapYearsOnly",
                      "29.02.2021-2026;;0000;P;Schalttag",
                      2020,
                      2030,
                      {"29.02.2024"}},
        YearRangeCase{"WeekdayFormUpToAYear",
                      "Mi>16.11.1990-1994;;0000;F;Bu\u00df- und Bettag",
                      1993,
                      1996,
                      {"17.11.1993", "16.11.1994"}},
        YearRangeCase{"WeekdayFormFromAYearOn",
                      "Mi>16.11.1995-2200;;0000;F;Bu\u00df- und Bettag",
                      1994,
                      1996,
                      {"22.11.1995", "20.11.1996"}},
        YearRangeCase{"OldFormOfEveryYear",
                      "08.03.xx;;0000;F;Frauentag",
                      2018,
                      2019,
                      {"08.03.2018", "08.03.2019"}},
        YearRangeCase{
            "OldFormOfOneYear", "31.10.2017;;0000;F;Reformationstag", 2016, 2018, {"31.10.2017"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reminders and the lists of the whole table find a bounded day however far ahead it lies,
// and none past its last year.
TEST(YearRangeLines, NextOccurrenceLooksAcrossTheYearsOfTheRange) {
    CalendarModel model;
    const SpecialDay ahead = ReadOne("17.06.2028-2028;;0000;F;Gedenktag", model);
    const auto next = NextOccurrence(DatesOf(ahead, OffsetReading::Reminders), Day("04.01.2027"));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->date, Day("17.06.2028"));
    const SpecialDay far = ReadOne("01.05.2040-2050;;0000;F;Fern", model);
    const auto farNext = NextOccurrence(DatesOf(far, OffsetReading::Reminders), Day("04.01.2027"));
    ASSERT_TRUE(farNext.has_value());
    EXPECT_EQ(farNext->date, Day("01.05.2040"));
    const SpecialDay past = ReadOne("Mi>16.11.1990-1994;;0000;F;Bu\u00df- und Bettag", model);
    EXPECT_FALSE(NextOccurrence(DatesOf(past, OffsetReading::Reminders), Day("17.11.1994")));
    std::vector<Occurrence> current;
    CurrentOccurrences(DatesOf(far, OffsetReading::Reminders), Day("04.01.2027"), current);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].date, Day("01.05.2040"));
}

// A range that names no years, and one outside XTRADATE.TXT's date field, names no day.
TEST(YearRangeLines, RangesThatNameNoYears) {
    for (const char* line : {"08.03.2200-2019;;0000;F;rückwärts", "08.03.2019-22xx;;0000;F;kurz",
                             "08.03.0019-2020;;0000;F;zu früh", "Mi>16.11.1995-199;;0000;F;x",
                             "31.02.2019-2020;;0000;F;kein Tag"}) {
        CalendarModel model;
        ReadSpecialDayEntries(QStringList{QString::fromUtf8(line)},
                              ReadingContext{2027, 1.0, false}, model);
        ASSERT_EQ(model.specialDays.size(), 1u) << line;
        EXPECT_EQ(model.specialDays[0].date.kind, RuleKind::Unreadable) << line;
    }
    CalendarModel model;
    ReadAppointmentEntries(QStringList{QStringLiteral("08.03.2019-2200;;10:00;Termin"),
                                       QStringLiteral("Mi>16.11.1995-2200;;10:00;Termin")},
                           ReadingContext{2027, 1.0, false}, model);
    EXPECT_EQ(model.appointments.at(0).date.kind, RuleKind::Unreadable);
    EXPECT_EQ(model.appointments.at(1).date.kind, RuleKind::Unreadable);
}
