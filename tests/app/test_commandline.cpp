#include "app/commandline.h"

#include <gtest/gtest.h>

using namespace kalender;

namespace {

// Takes the list by value, so the prepend changes a private copy and a caller's list, such as the
// arguments of a BadCase, stays untouched.
CommandLine Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("kalender"));
    return ParseCommandLine(arguments);
}

} // namespace

// With no arguments beyond the program name, the data directory stays an empty optional, which
// keeps "not given" distinct from any path.
TEST(ParseCommandLine, NoOptionsOpensTheWindows) {
    const CommandLine result = Parse({});
    EXPECT_EQ(result.action, CommandLine::Action::Windows);
    EXPECT_FALSE(result.dataDirectory.has_value());
}

TEST(ParseCommandLine, ListWithFixedClockAndDataDirectory) {
    // The path holds a space to show that one argument stays one value. The options that take
    // values stand before the mode, so the mode need not come first.
    const CommandLine result = Parse({"--data-dir", "/tmp/a b", "--date", "09.08.1999", "--time",
                                      "14:05", "--list", "--today-only"});
    EXPECT_EQ(result.action, CommandLine::Action::List);
    // An empty optional never equals a string, so this also proves that the directory was set.
    EXPECT_EQ(result.dataDirectory, QStringLiteral("/tmp/a b"));
    // Day first: 09.08.1999 is 9 August. Both numbers could be months, so swapping them would give
    // 8 September and fail here.
    EXPECT_EQ(result.date, QDate(1999, 8, 9));
    EXPECT_EQ(result.time, QTime(14, 5));
    EXPECT_TRUE(result.todayOnly);
}

TEST(ParseCommandLine, TimesAtTheEdgesOfTheDay) {
    // Midnight is a valid QTime, unlike a default-constructed one, so a given 00:00 must not be
    // mistaken for a missing time. The table below holds the other side of these edges: 24:00 and
    // 12:60 are refused.
    EXPECT_EQ(Parse({"--list", "--time", "00:00"}).time, QTime(0, 0));
    EXPECT_EQ(Parse({"--list", "--time", "23:59"}).time, QTime(23, 59));
    EXPECT_EQ(Parse({"--list", "--time", "09:05"}).time, QTime(9, 5));
}

TEST(ParseCommandLine, NotifyAloneOrForTodayOnly) {
    const CommandLine all = Parse({"--notify", "--date", "20.12.2026"});
    EXPECT_EQ(all.action, CommandLine::Action::Notify);
    // The flag stays off unless asked for; --notify alone does not imply it.
    EXPECT_FALSE(all.todayOnly);
    EXPECT_EQ(all.date, QDate(2026, 12, 20));
    // The modifier stands before its mode here, so whether --today-only is allowed can be decided
    // only once the whole line is read.
    const CommandLine today = Parse({"--today-only", "--notify"});
    EXPECT_EQ(today.action, CommandLine::Action::Notify);
    EXPECT_TRUE(today.todayOnly);
}

TEST(ParseCommandLine, ResidentAloneOrOnADataDirectory) {
    EXPECT_EQ(Parse({"--erinnern"}).action, CommandLine::Action::Resident);
    const CommandLine named = Parse({"--erinnern", "--data-dir", "/tmp/k"});
    EXPECT_EQ(named.action, CommandLine::Action::Resident);
    EXPECT_EQ(named.dataDirectory, QStringLiteral("/tmp/k"));
}

TEST(ParseCommandLine, Month) {
    const CommandLine result = Parse({"--month", "02.2015"});
    EXPECT_EQ(result.action, CommandLine::Action::Month);
    // Month and year land in separate fields, 02.2015 as 2 and 2015. The leading zero is required:
    // 2.2015 is among the refused cases.
    EXPECT_EQ(result.month, 2);
    EXPECT_EQ(result.year, 2015);
}

TEST(ParseCommandLine, IcsWithAndWithoutYears) {
    const CommandLine plain = Parse({"--ics", "--date", "20.12.2026"});
    EXPECT_EQ(plain.action, CommandLine::Action::Ics);
    EXPECT_EQ(plain.icsFirstYear, 0); // the program takes today's year and the four after it
    const CommandLine years = Parse({"--ics", "--ics-years", "2026-2030"});
    EXPECT_EQ(years.action, CommandLine::Action::Ics);
    EXPECT_EQ(years.icsFirstYear, 2026);
    EXPECT_EQ(years.icsLastYear, 2030);
    // A range may start and end in the same year, but both ends must be written: 2026 alone is
    // refused below, as is the reversed 2030-2026.
    EXPECT_EQ(Parse({"--ics", "--ics-years", "2027-2027"}).icsLastYear, 2027);
}

TEST(ParseCommandLine, ZoomForOneRun) {
    // No --zoom gives an empty optional rather than a default percentage, so the caller can tell
    // that nothing was asked for.
    EXPECT_EQ(Parse({}).zoomPercent, std::nullopt);
    EXPECT_EQ(Parse({"--zoom", "150"}).zoomPercent, 150);
    EXPECT_EQ(Parse({"--zoom", "110"}).zoomPercent, 110); // between the keys' steps
    // The value may also be joined with an equals sign. 300 is accepted while 350 is refused
    // below; at the lower end 99 is refused. Neither --zoom nor --date selects a mode, so the
    // action remains Windows.
    EXPECT_EQ(Parse({"--zoom=300", "--date", "09.08.1999"}).action, CommandLine::Action::Windows);
    // The windows that --notify opens on a click take the zoom too.
    EXPECT_EQ(Parse({"--notify", "--zoom", "150"}).action, CommandLine::Action::Notify);
}

TEST(ParseCommandLine, PrintListRangeAndFile) {
    const CommandLine year = Parse({"--print", "termine"});
    EXPECT_EQ(year.action, CommandLine::Action::Print);
    EXPECT_EQ(year.printKind, PrintListKind::Appointments);
    EXPECT_EQ(year.printRange.year, 0); // the program takes today's year
    EXPECT_TRUE(year.pdfFile.isEmpty());
    const CommandLine month =
        Parse({"--print", "astro", "--print-month", "03.2027", "--pdf", "/tmp/a.pdf"});
    EXPECT_EQ(month.printKind, PrintListKind::Astronomy);
    EXPECT_EQ(month.printRange.year, 2027);
    EXPECT_EQ(month.printRange.month, 3);
    EXPECT_EQ(month.pdfFile, QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(Parse({"--print", "geburtstage"}).printKind, PrintListKind::Birthdays);
    EXPECT_EQ(Parse({"--print", "feiertage"}).printKind, PrintListKind::SpecialDays);
    // The month sheet has pages only.
    const CommandLine sheet = Parse({"--print", "monatsblatt", "--pdf", "m.pdf"});
    EXPECT_EQ(sheet.action, CommandLine::Action::Print);
    EXPECT_EQ(sheet.printKind, PrintListKind::MonthSheet);
    EXPECT_FALSE(sheet.landscape);
    EXPECT_TRUE(Parse({"--print", "monatsblatt", "--pdf", "m.pdf", "--querformat"}).landscape);
    // The reminder window's lists as pages.
    const CommandLine list = Parse({"--list", "--today-only", "--pdf", "l.pdf"});
    EXPECT_EQ(list.action, CommandLine::Action::List);
    EXPECT_EQ(list.pdfFile, QStringLiteral("l.pdf"));
}

// Both requests come back as actions; the parser neither prints nor ends the process, which would
// stop the test run here.
TEST(ParseCommandLine, HelpAndVersion) {
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_TRUE(CommandLineHelpText().contains(QStringLiteral("--data-dir")));
}

// One refused command line. The arguments leave out the program name, and the name becomes part of
// the test's name, so it must be unique in the table and use only letters, digits and underscores.
struct BadCase {
    const char* name;
    QStringList arguments;
    const char* named; // what the message must name
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLineTest, ErrorNamesTheOptionOrValue) {
    const CommandLine result = Parse(GetParam().arguments);
    EXPECT_EQ(result.action, CommandLine::Action::Error);
    // A case-sensitive substring search: most cases fix just the option or value, leaving the rest
    // of the wording free to change. A longer expected text, such as the full sentence of
    // zoom_with_list, ties the test to that wording.
    EXPECT_TRUE(result.error.contains(QString::fromUtf8(GetParam().named)))
        << result.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLineTest,
    ::testing::Values(
        BadCase{"month_13", {"--month", "13.2015"}, "13.2015"},
        BadCase{"month_zero", {"--month", "00.2015"}, "00.2015"},
        BadCase{"month_year_99", {"--month", "01.0099"}, "01.0099"},
        BadCase{"month_shape", {"--month", "2.2015"}, "2.2015"},
        BadCase{"no_such_date", {"--date", "31.02.2020"}, "31.02.2020"},
        BadCase{"date_shape", {"--date", "2020-01-01"}, "2020-01-01"},
        BadCase{"bad_time", {"--time", "25:00"}, "25:00"},
        BadCase{"time_24", {"--time", "24:00"}, "24:00"},
        BadCase{"time_minute_60", {"--time", "12:60"}, "12:60"},
        BadCase{"date_other_digits", {"--date", "\xd9\xa1\xd9\xa2.06.2024"}, "--date"},
        BadCase{"date_long", {"--date", "14.06.20245"}, "14.06.20245"},
        BadCase{"month_shape_dash", {"--month", "02-2015"}, "02-2015"},
        BadCase{"unknown_option", {"--bogus"}, "bogus"},
        BadCase{"zoom_350", {"--zoom", "350"}, "--zoom: 350"},
        BadCase{"zoom_99", {"--zoom", "99"}, "--zoom: 99"},
        BadCase{"zoom_percent_sign", {"--zoom", "150%"}, "--zoom: 150%"},
        BadCase{"zoom_fraction", {"--zoom", "1.5"}, "--zoom: 1.5"},
        BadCase{"zoom_missing", {"--zoom"}, "zoom"},
        BadCase{"zoom_with_list",
                {"--list", "--zoom", "150"},
                "Die Option --zoom geht nicht zusammen mit --list."},
        BadCase{"zoom_with_check", {"--zoom", "150", "--check"}, "--zoom geht nicht"},
        BadCase{"missing_value", {"--month"}, "month"},
        BadCase{"stray_argument", {"extra"}, "extra"},
        BadCase{"list_and_month", {"--list", "--month", "02.2015"}, "--list und --month"},
        BadCase{"check_and_where", {"--where", "--check"}, "--check und --where"},
        BadCase{"three_modes", {"--check", "--list", "--where"}, "--list, --check und --where"},
        BadCase{"today_only_alone", {"--today-only"}, "--today-only geht nur"},
        BadCase{
            "today_only_with_month", {"--today-only", "--month", "02.2015"}, "zusammen mit --list"},
        BadCase{"notify_list", {"--notify", "--list"}, "--list"},
        BadCase{"resident_and_notify", {"--erinnern", "--notify"}, "--notify und --erinnern"},
        BadCase{"resident_and_list", {"--list", "--erinnern"}, "--list und --erinnern"},
        BadCase{"resident_with_a_fixed_day",
                {"--erinnern", "--date", "10.01.2027"},
                "Die Option --erinnern geht nicht zusammen mit --date."},
        BadCase{"resident_with_a_fixed_time", {"--time", "18:14", "--erinnern"}, "--time"},
        BadCase{"resident_today_only", {"--erinnern", "--today-only"}, "--today-only"},
        BadCase{"resident_with_zoom", {"--erinnern", "--zoom", "150"}, "--zoom geht nicht"},
        BadCase{"notify_month", {"--month", "12.2026", "--notify"}, "--month"},
        BadCase{"notify_check", {"--notify", "--check"}, "--check"},
        BadCase{"notify_where", {"--where", "--notify"}, "--where"},
        BadCase{"today_only_month", {"--month", "12.2026", "--today-only"}, "--today-only"},
        BadCase{"ics_years_reversed", {"--ics", "--ics-years", "2030-2026"}, "2030-2026"},
        BadCase{"ics_years_shape", {"--ics", "--ics-years", "26-30"}, "26-30"},
        BadCase{"ics_years_one_year", {"--ics", "--ics-years", "2026"}, "2026"},
        BadCase{"ics_years_without_ics", {"--ics-years", "2026-2030"}, "--ics"},
        BadCase{"ics_with_list", {"--ics", "--list"}, "--list"},
        BadCase{"ics_with_month", {"--month", "01.2027", "--ics"}, "--month"},
        BadCase{"ics_with_check", {"--ics", "--check"}, "--check"},
        BadCase{"ics_with_where", {"--ics", "--where"}, "--where"},
        BadCase{"ics_with_notify", {"--notify", "--ics"}, "--notify"},
        BadCase{"ics_today_only", {"--ics", "--today-only"}, "--today-only"},
        BadCase{"ics_with_zoom", {"--ics", "--zoom", "150"}, "--zoom"},
        BadCase{"print_unknown_list", {"--print", "wochen"}, "wochen"},
        BadCase{"month_sheet_as_text", {"--print", "monatsblatt"}, "nur als PDF"},
        BadCase{"month_sheet_of_a_month_as_text",
                {"--print", "monatsblatt", "--print-month", "12.2026"},
                "--pdf"},
        BadCase{"print_month_13", {"--print", "termine", "--print-month", "13.2026"}, "13.2026"},
        BadCase{"print_month_shape", {"--print", "astro", "--print-month", "2026-12"}, "2026-12"},
        BadCase{"print_month_alone", {"--print-month", "12.2026"}, "--print-month geht nur"},
        BadCase{"pdf_alone", {"--pdf", "x.pdf"}, "--pdf geht nur"},
        BadCase{"landscape_without_pdf",
                {"--print", "termine", "--querformat"},
                "--querformat geht nur"},
        BadCase{"pdf_with_month", {"--month", "12.2026", "--pdf", "x.pdf"}, "--pdf geht nur"},
        BadCase{"pdf_empty", {"--list", "--pdf", ""}, "--pdf"},
        BadCase{"print_with_list", {"--print", "termine", "--list"}, "--print"},
        BadCase{"print_with_month", {"--month", "12.2026", "--print", "astro"}, "--month"},
        BadCase{"print_with_check", {"--print", "astro", "--check"}, "--check"},
        BadCase{"print_with_where", {"--where", "--print", "astro"}, "--where"},
        BadCase{"print_with_notify", {"--print", "astro", "--notify"}, "--notify"},
        BadCase{"print_today_only", {"--print", "termine", "--today-only"}, "--today-only"},
        BadCase{"print_with_zoom", {"--print", "termine", "--zoom", "150"}, "--zoom"}),
    [](const auto& info) { return std::string(info.param.name); });
