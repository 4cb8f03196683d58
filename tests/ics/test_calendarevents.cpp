#include "ics/calendarevents.h"
#include "ics/weekdayrecurrence.h"
#include "model/ruletext.h"
#include "model/daykinds.h"

#include "files/entryreader.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kalender;

namespace {

constexpr int ReadingYear = 2026; // the year a repeat's table indexes are counted in
// Both ends count: a line with one event a year, such as Good Friday, gives five events here.
const YearRange Range{2026, 2030};

// A model read from lines as the export reads the files, its sources kept.
class Tables {
public:
    // The two later tables default to empty, so an appointment test passes a single list.
    explicit Tables(const QStringList& appointments, const QStringList& birthdays = {},
                    const QStringList& specialDays = {}) {
        const ReadingContext context{ReadingYear, 1.0, true};
        ReadAppointmentEntries(appointments, context, model_);
        ReadBirthdayEntries(birthdays, context, model_);
        ReadSpecialDayEntries(specialDays, context, model_);
    }
    // No result is stored here; the events are asked of the model anew on a call, for whatever
    // range is passed.
    std::vector<CalendarEvent> events(YearRange years = Range) const {
        return CalendarEvents(model_, years);
    }

private:
    CalendarModel model_;
};

std::vector<CalendarEvent> AppointmentEvents(const QString& line) {
    return Tables({line}).events();
}

// Keeps the order of the events, so two runs can be compared position by position and not just as
// sets.
QStringList Uids(const std::vector<CalendarEvent>& events) {
    QStringList uids;
    for (const CalendarEvent& event : events)
        uids << event.uid;
    return uids;
}

} // namespace

// An invalid QTime stands for a whole day. Interval and count are compared only when the repeat is
// Daily, so the other rows leave them at their defaults.
struct AppointmentCase {
    const char* name;
    const char* line;
    EventRepeat repeat;
    QDate date;
    QTime time;
    const char* summary;
    int alarmDaysBefore; // -1: none
    int interval = 1;
    int count = 0;
};

// Named by its row: the bytes of a case mean nothing to a reader.
void PrintTo(const AppointmentCase& c, std::ostream* os) {
    *os << c.name;
}

class AppointmentEvent : public ::testing::TestWithParam<AppointmentCase> {};

TEST_P(AppointmentEvent, AsTheLineGivesIt) {
    const AppointmentCase& c = GetParam();
    const auto events = AppointmentEvents(QString::fromUtf8(c.line));
    // A repeat is a series a year, from the one of the year before the range (which runs into
    // its first January) on; the reading year's is the second.
    const bool series = c.repeat == EventRepeat::Daily;
    // With Range a Daily line gives six series, 2025 to 2030, and any other line in the table one
    // event. ASSERT ends the test here, before the indexing below.
    ASSERT_EQ(events.size(), series ? 6u : 1u);
    const CalendarEvent& event = events[series ? 1 : 0];
    if (series) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            // Series i starts in 2025 + i on the same day: for 05.01.xx7d, i = 0 is 05.01.2025, i
            // = 1 the row's own 05.01.2026 and i = 5 05.01.2030. The year in the UID keeps the
            // series of one line apart.
            EXPECT_EQ(events[i].date, c.date.addYears(static_cast<int>(i) - 1));
            EXPECT_EQ(events[i].uid.contains(QString::number(2025 + i)), true);
        }
    }
    EXPECT_EQ(event.repeat, c.repeat);
    EXPECT_EQ(event.date, c.date);
    EXPECT_EQ(event.time, c.time);
    EXPECT_EQ(event.summary, QString::fromUtf8(c.summary));
    EXPECT_EQ(event.category, QStringLiteral("Termin"));
    // value_or turns an absent alarm into the table's -1, so one comparison covers both outcomes.
    EXPECT_EQ(event.alarmDaysBefore.value_or(-1), c.alarmDaysBefore);
    if (c.repeat == EventRepeat::Daily) {
        // A series fills the year from its start day: 53 occurrences 7 days apart span 52 * 7 =
        // 364 days, 05.01.2026 to 04.01.2027, and 27 at 14 days span 26 * 14 = 364, 02.01.2026 to
        // 01.01.2027. One more would run past the start of the next year's series.
        EXPECT_EQ(event.interval, c.interval);
        EXPECT_EQ(event.count, c.count);
    }
}

// The alarm counts the days back from the event: 28.12. to 02.01. is 3 + 2 = 5. The monthly 6 fits
// the first occurrence, 28 December to 3 January, though 28 February to 3 March is only 3 days in
// a common year. A remind-from with a full date cannot fall back to an earlier year, so a later
// one gives no alarm. A yearly 29 February starts in 2028, the first leap year from 2026 on.
INSTANTIATE_TEST_SUITE_P(
    Lines, AppointmentEvent,
    ::testing::Values(
        AppointmentCase{"single_with_time_keeps_semicolons_of_its_text",
                        "24.12.2026;20.12.2026;18:00;Bescherung;Kirche", EventRepeat::Once,
                        QDate(2026, 12, 24), QTime(18, 0), "Bescherung;Kirche", 4},
        AppointmentCase{"empty_time_field_gives_a_whole_day", "02.02.2027;;;Müll, Papier",
                        EventRepeat::Once, QDate(2027, 2, 2), QTime(), "Müll, Papier", -1},
        AppointmentCase{"no_time_field_at_all", "02.02.2027;;Bescherung", EventRepeat::Once,
                        QDate(2027, 2, 2), QTime(), "Bescherung", -1},
        AppointmentCase{"remind_from_after_the_date_gives_no_alarm",
                        "02.02.2027;05.02.2027;10:00;A", EventRepeat::Once, QDate(2027, 2, 2),
                        QTime(10, 0), "A", -1},
        AppointmentCase{"yearly_from_the_first_year", "24.12.xx;20.12.xx;18:00;Bescherung",
                        EventRepeat::Yearly, QDate(2026, 12, 24), QTime(18, 0), "Bescherung", 4},
        AppointmentCase{"yearly_reminder_across_the_years_end", "02.01.xx;28.12.xx;11:00;Empfang",
                        EventRepeat::Yearly, QDate(2026, 1, 2), QTime(11, 0), "Empfang", 5},
        AppointmentCase{"yearly_on_29_february_begins_in_a_leap_year", "29.02.xx;;;Schalttag",
                        EventRepeat::Yearly, QDate(2028, 2, 29), QTime(), "Schalttag", -1},
        AppointmentCase{"monthly_on_its_day", "15.mm.mm;10.mm.mm;08:00;Miete", EventRepeat::Monthly,
                        QDate(2026, 1, 15), QTime(8, 0), "Miete", 5},
        AppointmentCase{"monthly_on_the_31st_begins_in_january", "31.mm.mm;;07:30;Letzter",
                        EventRepeat::Monthly, QDate(2026, 1, 31), QTime(7, 30), "Letzter", -1},
        AppointmentCase{"monthly_reminder_across_the_months_end", "03.mm.mm;28.mm.mm;;Früh",
                        EventRepeat::Monthly, QDate(2026, 1, 3), QTime(), "Früh", 6},
        AppointmentCase{"weekly_repeat_is_one_event_a_year", "05.01.xx7d;01.01.xx;19:00;Chorprobe",
                        EventRepeat::Daily, QDate(2026, 1, 5), QTime(19, 0), "Chorprobe", 4, 7, 53},
        AppointmentCase{"fortnightly_without_time", "02.01.xxed;;;Papiermüll", EventRepeat::Daily,
                        QDate(2026, 1, 2), QTime(), "Papiermüll", -1, 14, 27},
        // A series a year of one occurrence each: every year on its day.
        AppointmentCase{"repeat_with_interval_zero_is_once_a_year", "02.01.xx0d;;;Einmal",
                        EventRepeat::Yearly, QDate(2026, 1, 2), QTime(), "Einmal", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarEvents, LinesTheSheetNeverShowsGiveNoEvent) {
    // The appointments fail in different ways: heading, comment, blank line, unreadable date, 31
    // February, day 32, empty text, no separator. The other tables add 31 April and names that are
    // empty or only a space.
    const Tables tables(
        {"[Termine]", "; Kommentar", "", "xx.yy.zzzz;;;Unlesbar", "31.02.2027;;;Gibt es nicht",
         "32.mm.mm;;;Nie", "01.01.2027;;", "kein Trenner"},
        {"31.04.xx;;1950;Nie", "01.01.xx;;1950;", "01.01.xx;;1950; "}, {"01.01.xx;;0000;F;"});
    EXPECT_TRUE(tables.events().empty()) << Uids(tables.events()).join(u' ').toStdString();
}

// The sheet shows a day on the date its offset gives, also in another year than the day it
// counts from: so does the export.
TEST(CalendarEvents, OffsetsIntoAnotherYearAreOnThatYearsDay) {
    const auto events =
        Tables({}, {},
               {"31.12.xx;;+001;D;Vom Silvester ins neue Jahr", "ot.om.xx;;-120;D;Ins Vorjahr"})
            .events(YearRange{2026, 2027});
    // The New Year line is one yearly event; the Easter line gives one for each date that lands in
    // the range. Easter 2026 (05.04.) less 120 days is 06.12.2025 and drops out, while Easter
    // 2028, itself past the range, supplies the day in 2027.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].date, QDate(2026, 1, 1)); // from 31.12.2025, yearly
    EXPECT_EQ(events[0].repeat, EventRepeat::Yearly);
    EXPECT_EQ(events[1].date, QDate(2026, 11, 28)); // 120 days before Easter 2027 (28.03.)
    EXPECT_EQ(events[2].date, QDate(2027, 12, 18)); // and before Easter 2028 (16.04.)
}

TEST(CalendarEvents, BirthdaysAreYearlyFromTheBirthYear) {
    const auto events = Tables({}, {"24.12.xx;20.12.xx;1960;Hans Muster;", "29.02.xx;;1985;Leo",
                                    "29.02.xx;;xxxx;Ohne Jahr", "01.01.xx;28.12.xx;2031;Später",
                                    "15.06.1990;;1990;Nur in dem Jahr"})
                            .events();
    // One event a line, whatever the range: the full date in 1990 is exported although it lies
    // before 2026.
    ASSERT_EQ(events.size(), 5u);
    // The semicolon that ends the line does not become part of the name.
    EXPECT_EQ(events[0].summary, QStringLiteral("Hans Muster (Geburtstag)"));
    EXPECT_EQ(events[0].description, QStringLiteral("Geburtsjahr 1960"));
    EXPECT_EQ(events[0].category, QStringLiteral("Geburtstag"));
    EXPECT_EQ(events[0].date, QDate(1960, 12, 24));
    EXPECT_EQ(events[0].repeat, EventRepeat::Yearly);
    EXPECT_EQ(events[0].alarmDaysBefore, 4);
    // 29 February in a common birth year: the series starts on the last day of February.
    EXPECT_EQ(events[1].date, QDate(1985, 2, 28));
    // A plain yearly rule from 28 February would stay on the 28th in leap years too, so this
    // repeat has a kind of its own.
    EXPECT_EQ(events[1].repeat, EventRepeat::YearlyLastDayOfFebruary);
    EXPECT_EQ(events[2].date, QDate(2026, 2, 28));
    // Without a year of birth the series starts in the first year of the range and there is
    // nothing to describe.
    EXPECT_EQ(events[2].description, QString());
    // A birth year after the first year of the range would hide the birthdays the sheet shows.
    EXPECT_EQ(events[3].date, QDate(2026, 1, 1));
    EXPECT_EQ(events[3].description, QStringLiteral("Geburtsjahr 2031"));
    // 28.12. to 01.01. crosses the year's end: 3 days to the 31st and one more.
    EXPECT_EQ(events[3].alarmDaysBefore, 4);
    EXPECT_EQ(events[4].repeat, EventRepeat::Once);
    EXPECT_EQ(events[4].date, QDate(1990, 6, 15));
}

TEST(CalendarEvents, EasterRelativeDaysAreOneEventInEachYearOfTheRange) {
    const auto events =
        Tables({}, {}, {"ot.om.xx;ot.om.xx;-002;F;Karfreitag", "OT.OM.XX;;+049;F;Pfingstsonntag"})
            .events(YearRange{2026, 2028});
    ASSERT_EQ(events.size(), 6u);
    // Ordered by line first and year second. Easter is on 05.04.2026, 28.03.2027 and 16.04.2028;
    // two days less give the first row, 49 days more the second.
    const QDate expected[] = {QDate(2026, 4, 3),  QDate(2027, 3, 26), QDate(2028, 4, 14),
                              QDate(2026, 5, 24), QDate(2027, 5, 16), QDate(2028, 6, 4)};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(events[i].date, expected[i]) << i;
        EXPECT_EQ(events[i].repeat, EventRepeat::Once);
        EXPECT_EQ(events[i].category, QStringLiteral("Feiertag"));
        // No plain yearly rule follows Easter, so a line yields separate events, and the year at
        // the end of the UID tells them apart.
        EXPECT_TRUE(events[i].uid.endsWith(u'-' + QString::number(expected[i].year()) +
                                           QStringLiteral("@kalender")))
            << events[i].uid.toStdString();
        EXPECT_FALSE(events[i].alarmDaysBefore); // "ot.om" as remind-from cannot be read
    }
    EXPECT_EQ(events[0].summary, QStringLiteral("Karfreitag"));
}

TEST(CalendarEvents, FixedSpecialDaysRepeatYearlyUnlessAnOffsetMovesThemAcrossFebruary) {
    const auto events =
        Tables({}, {},
               {"01.05.xx;24.04.xx;0000;F;Tag der Arbeit", "29.02.xx;;0000;P;Schalttag",
                "24.12.xx;;+001;B;Stephanstag", "28.02.xx;;+001;A;Nach dem 28.",
                "14.03.2029;07.03.2029;0000;P;Einzeltag", "06.01.xx;;0000;Q;Unbekannt"})
            .events(YearRange{2026, 2027});
    // Seven events from six lines: 28.02. with +001 gives two, one for each year of the range.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].repeat, EventRepeat::Yearly);
    EXPECT_EQ(events[0].date, QDate(2026, 5, 1));
    EXPECT_EQ(events[0].alarmDaysBefore, 7);
    EXPECT_EQ(events[1].repeat, EventRepeat::Yearly);
    // Neither 2026 nor 2027 has this day, so the series starts past the range. A special day stays
    // on the 29th, where a birthday moves to the last day of February.
    EXPECT_EQ(events[1].date, QDate(2028, 2, 29));
    EXPECT_EQ(events[2].repeat, EventRepeat::Yearly);
    // 24.12. plus one day is 25.12. in leap years as well, so a single yearly rule is enough.
    EXPECT_EQ(events[2].date, QDate(2026, 12, 25));
    // 1 March in common years, 29 February in leap years: one event a year.
    EXPECT_EQ(events[3].repeat, EventRepeat::Once);
    EXPECT_EQ(events[3].date, QDate(2026, 3, 1));
    EXPECT_EQ(events[4].date, QDate(2027, 3, 1));
    EXPECT_EQ(events[5].repeat, EventRepeat::Once);
    // A full date is exported even outside the range, which ends in 2027 here.
    EXPECT_EQ(events[5].date, QDate(2029, 3, 14));
    EXPECT_EQ(events[5].alarmDaysBefore, 7);
    // An unknown letter costs the event its category, not its place in the export.
    EXPECT_EQ(events[6].category, QString());
}

TEST(CalendarEvents, CategoriesNameTheKinds) {
    const auto category = [](const char* letter) {
        return SpecialDayKindName(KindOfLetter(QString::fromLatin1(letter)));
    };
    EXPECT_EQ(category("F"), QStringLiteral("Feiertag"));
    EXPECT_EQ(category("D"), QStringLiteral("Gedenktag"));
    EXPECT_EQ(category("A"), QStringLiteral("Aktionstag"));
    EXPECT_EQ(category("B"), QStringLiteral("Brauchtum"));
    EXPECT_EQ(category("P"), QStringLiteral("Privat"));
    EXPECT_EQ(category("f"), QString());
    EXPECT_EQ(category("FF"), QString());
}

// A calendar that subscribes to the export knows an event by its UID: an unchanged line keeps
// it from run to run, whatever happens to the other lines.
TEST(CalendarEvents, UidsStayForUnchangedLines) {
    const QStringList appointments{"24.12.xx;20.12.xx;18:00;Bescherung",
                                   "05.01.xx7d;;19:00;Chorprobe", "01.05.2027;;10:00;Wandern",
                                   "01.05.2027;;10:00;Wandern"};
    const QStringList birthdays{"24.12.xx;;1960;Hans"};
    const QStringList specialDays{"ot.om.xx;;-002;F;Karfreitag", "01.01.xx;;0000;F;Neujahr"};
    const QStringList first = Uids(Tables(appointments, birthdays, specialDays).events());
    // Six series of the weekly line (2025 to 2030), five Good Fridays.
    ASSERT_EQ(first.size(), 3 + 6 + 1 + 5 + 1);
    // This second Tables is built from scratch, so equality shows that the UIDs come from the
    // lines and not from one object.
    EXPECT_EQ(Uids(Tables(appointments, birthdays, specialDays).events()), first);
    EXPECT_EQ(first.size(), QSet<QString>(first.begin(), first.end()).size())
        << "identical lines get UIDs of their own";

    // Another line added in front and an unrelated line edited: the others keep their UIDs.
    QStringList edited = appointments;
    edited.prepend(QStringLiteral("[Termine]"));
    edited.insert(1, QStringLiteral("02.02.2027;;;Neu"));
    // Index 2 is the old first line, pushed down by the prepend and the insert, so this must come
    // after them. Only the remind-from changes, from 20.12. to 19.12., and that is enough for a
    // new UID.
    edited[2] = QStringLiteral("24.12.xx;19.12.xx;18:00;Bescherung");
    const QStringList second =
        Uids(Tables(edited, QStringList{"; Kommentar"} + birthdays, specialDays).events());
    // The heading and the comment add no event, the line for 02.02.2027 adds one.
    ASSERT_EQ(second.size(), first.size() + 1);
    EXPECT_NE(second[1], first[0]); // the edited line
    // second[0] belongs to the new line, so from index 2 on the lists must agree in order. That
    // includes the two equal lines, which keep their UIDs although both moved down two rows.
    EXPECT_EQ(second.mid(2), first.mid(1));
}

// Each weekday form as the recurrence rule other calendars read back.
TEST(WeekdayRecurrence, EachFormItsRule) {
    const std::pair<const char*, const char*> rows[] = {
        {"2So.05.xx", "FREQ=YEARLY;BYMONTH=5;BYDAY=2SU"},
        {"LFr.mm.xx", "FREQ=MONTHLY;BYDAY=-1FR"},
        {"Mi.mm.xx", "FREQ=WEEKLY;BYDAY=WE"},
        {"Mi.11.xx", "FREQ=YEARLY;BYMONTH=11;BYDAY=WE"},
        {"1Mo.mm.xx", "FREQ=MONTHLY;BYDAY=1MO"},
        {"5Fr.mm.xx", "FREQ=MONTHLY;BYMONTHDAY=29,30,31;BYDAY=FR"},
        {"LSo.03.xx", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU"},
        {"Mi>16.11.xx", "FREQ=YEARLY;BYMONTH=11;BYMONTHDAY=16,17,18,19,20,21,22;BYDAY=WE"},
        {"So<24.12.xx", "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=18,19,20,21,22,23,24;BYDAY=SU"},
        {"L.mm.xx", "FREQ=MONTHLY;BYMONTHDAY=-1"},
        {"L.02.xx", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"},
        {"Mo>08.mm.xx", "FREQ=MONTHLY;BYMONTHDAY=8,9,10,11,12,13,14;BYDAY=MO"},
        // Across a month's end, by the days of the year that hold in leap years too.
        {"So>27.11.xx", "FREQ=YEARLY;BYYEARDAY=-35,-34,-33,-32,-31,-30,-29;BYDAY=SU"},
        {"Mo>26.12.xx", "FREQ=YEARLY;BYYEARDAY=-6,-5,-4,-3,-2,-1,1;BYDAY=MO"},
        {"So<03.01.xx", "FREQ=YEARLY;BYYEARDAY=-4,-3,-2,-1,1,2,3;BYDAY=SU"},
        {"Mo>26.02.xx", "FREQ=YEARLY;BYYEARDAY=57,58,59,60,61,62,63;BYDAY=MO"},
        {"Sa<03.03.xx", "FREQ=YEARLY;BYYEARDAY=-310,-309,-308,-307,-306,-305,-304;BYDAY=SA"},
        // No rule holds every month alike: written day by day.
        {"Mo>26.mm.xx", ""},
        {"So<03.mm.xx", ""},
        {"Do>29.02.xx", ""},
    };
    for (const auto& [field, expected] : rows) {
        const DateRule rule = ReadDateRule(QString::fromLatin1(field), RuleField::SpecialDayDate);
        EXPECT_EQ(WeekdayRecurrence(rule), QString::fromLatin1(expected)) << field;
    }
}

namespace {

// The dates and repeats of the events of special days read as XTRADATE.TXT, then a Land's.
std::vector<std::pair<QDate, EventRepeat>> SpecialDayEvents(const QStringList& file,
                                                            const QStringList& land) {
    CalendarModel model;
    const ReadingContext context{ReadingYear, 1.0, true};
    ReadSpecialDayEntries(file, context, model);
    AddFederalHolidayEntries(land, context, model);
    std::vector<std::pair<QDate, EventRepeat>> events;
    for (const CalendarEvent& event : CalendarEvents(model, Range))
        if (event.category == QStringLiteral("Feiertag"))
            events.emplace_back(event.date, event.repeat);
    return events;
}

} // namespace

// A rule of some years is a recurrence rule from its first day in the range when it runs to the
// program's last year; one that ends before it, and a Land's day that gives way to the file's,
// are one event a day, so that no other program shows a day the sheet does not.
TEST(CalendarEvents, DaysOfSomeYearsAndDaysThatGiveWay) {
    using Events = std::vector<std::pair<QDate, EventRepeat>>;
    EXPECT_EQ(SpecialDayEvents({}, {QStringLiteral("08.03.2028-9999;;0000;F;Frauentag")}),
              (Events{{QDate(2028, 3, 8), EventRepeat::Yearly}}));
    EXPECT_EQ(
        SpecialDayEvents({}, {QStringLiteral("08.03.2019-2027;;0000;F;Frauentag")}),
        (Events{{QDate(2026, 3, 8), EventRepeat::Once}, {QDate(2027, 3, 8), EventRepeat::Once}}));
    EXPECT_TRUE(
        SpecialDayEvents({}, {QStringLiteral("Mi>16.11.1990-1994;;0000;F;Bettag")}).empty());
    const Events fromAYear =
        SpecialDayEvents({}, {QStringLiteral("Mi>16.11.2029-9999;;0000;F;Bettag")});
    ASSERT_EQ(fromAYear.size(), 1u);
    EXPECT_EQ(fromAYear[0], std::make_pair(QDate(2029, 11, 21), EventRepeat::Rule));
    // The file's own 26.12.2028 of kind F: the Land's 26.12. stands in the other years.
    EXPECT_EQ(SpecialDayEvents({QStringLiteral("26.12.2028;;0000;F;Stephanstag")},
                               {QStringLiteral("26.12.xx;;0000;F;2. Weihnachtstag")}),
              (Events{{QDate(2028, 12, 26), EventRepeat::Once},
                      {QDate(2026, 12, 26), EventRepeat::Once},
                      {QDate(2027, 12, 26), EventRepeat::Once},
                      {QDate(2029, 12, 26), EventRepeat::Once},
                      {QDate(2030, 12, 26), EventRepeat::Once}}));
}
