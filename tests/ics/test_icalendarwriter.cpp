#include "ics/icalendarwriter.h"

#include <gtest/gtest.h>

#include <libical/ical.h>

#include <QStringList>

using namespace kalender;

namespace {

const QTimeZone Utc = QTimeZone::utc();
const QTimeZone Berlin("Europe/Berlin");
// Uses Berlin, which must stand above it, since the globals of one source file are initialised in
// order. Berlin is one hour ahead of UTC in December, so this is 09:00Z in the DTSTAMP lines.
const QDateTime Stamp(QDate(2026, 12, 20), QTime(10, 0), Berlin);

// The UID is the same for every event built here, so a test that puts different events into one
// calendar sets its own. An omitted time is an invalid QTime, which makes a whole-day event.
CalendarEvent Event(QString summary, QDate date, QTime time = {},
                    EventRepeat repeat = EventRepeat::Once) {
    CalendarEvent event;
    event.uid = QStringLiteral("abc@kalender");
    event.summary = std::move(summary);
    event.date = date;
    event.time = time;
    event.repeat = repeat;
    return event;
}

// Passes the fixed Stamp and not the current time, so the expected DTSTAMP can be written out in
// the tests.
QByteArray Written(const CalendarEvent& event, const QTimeZone& zone = Utc) {
    return WriteICalendar({event}, zone, Stamp);
}

// The physical lines, CRLF removed.
QList<QByteArray> PhysicalLines(const QByteArray& text) {
    // Splits at LF only, so the CR stays on the line until the loop chops it. The chop takes the
    // last byte unseen and relies on CRLF line ends, which EveryLineEndsInCrLf checks.
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // behind the last line end
    for (QByteArray& line : lines)
        line.chop(1);
    return lines;
}

// The content lines with their folds undone, as text.
QStringList ContentLines(const QByteArray& text) {
    QByteArray unfolded = text;
    // A fold is CRLF and one space. It is removed from the bytes before they are decoded, so a
    // character split by a fold would come out whole here; only the physical lines can show such a
    // split.
    unfolded.replace("\r\n ", "");
    QStringList lines = QString::fromUtf8(unfolded).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The lines of the first VEVENT.
QStringList EventLines(const QByteArray& text) {
    const QStringList lines = ContentLines(text);
    const qsizetype begin = lines.indexOf(QStringLiteral("BEGIN:VEVENT"));
    const qsizetype end = lines.indexOf(QStringLiteral("END:VEVENT"));
    // Both markers are included. indexOf gives -1 for what it does not find, so the first
    // condition catches an absent BEGIN and the second an absent END; the caller then gets an
    // empty list.
    return begin < 0 || end < begin ? QStringList() : lines.mid(begin, end - begin + 1);
}

} // namespace

TEST(ICalendarWriter, EveryLineEndsInCrLf) {
    const QByteArray text = Written(Event(QStringLiteral("Zahnarzt"), QDate(2026, 12, 21)));
    ASSERT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
    ASSERT_TRUE(text.endsWith("END:VCALENDAR\r\n"));
    // Equal counts mean that no LF stands without a CR before it; the next check shows the reverse
    // for CR.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));
    EXPECT_EQ(text.count("\r"), text.count("\r\n"));
}

TEST(ICalendarWriter, CalendarNamesKalenderAndItsVersion) {
    const QStringList lines = ContentLines(Written(Event(QStringLiteral("A"), QDate(2026, 1, 1))));
    // contains on a string list compares whole lines, so a line with anything before or after this
    // text would not match.
    EXPECT_TRUE(lines.contains(QStringLiteral("PRODID:-//Kalender//Kalender 4.00//DE")));
    EXPECT_TRUE(lines.contains(QStringLiteral("VERSION:2.0")));
}

TEST(ICalendarWriter, LongTextWithUmlautsIsFoldedAt75OctetsBetweenCharacters) {
    QString summary;
    for (int i = 0; i < 30; ++i)
        summary += QStringLiteral("Größe ");
    const QByteArray text = Written(Event(summary.trimmed(), QDate(2026, 1, 1)));
    int folded = 0;
    for (const QByteArray& line : PhysicalLines(text)) {
        EXPECT_LE(line.size(), 75) << line.constData();
        // A fold inside a character would leave half of it on each line.
        EXPECT_EQ(QString::fromUtf8(line).toUtf8(), line) << line.constData();
        folded += line.startsWith(' ');
    }
    EXPECT_GE(folded, 2);
    EXPECT_TRUE(EventLines(text).contains(QStringLiteral("SUMMARY:") + summary.trimmed()));
}

TEST(ICalendarWriter, TextsEscapeCommaSemicolonAndBackslash) {
    const QStringList lines =
        EventLines(Written(Event(QStringLiteral("Äpfel, Birnen; Öl \\ Essig"), QDate(2026, 1, 1))));
    // C++ doubles the backslashes in this literal: in the output the comma and the semicolon get
    // one each, and the single backslash of the text becomes two.
    EXPECT_TRUE(lines.contains(QStringLiteral("SUMMARY:Äpfel\\, Birnen\\; Öl \\\\ Essig")))
        << lines.join(u'\n').toStdString();
}

struct RepeatCase {
    const char* name;
    EventRepeat repeat;
    QDate date;
    // Empty means that no RRULE line may appear.
    const char* rule;
};

// Named by its row: the bytes of a case mean nothing to a reader.
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

class ICalendarRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(ICalendarRepeat, RuleAsWritten) {
    const RepeatCase& c = GetParam();
    CalendarEvent event = Event(QStringLiteral("A"), c.date, {}, c.repeat);
    // Interval and count are set for every row although only the Daily rule shows them: the yearly
    // row expects FREQ=YEARLY without a COUNT.
    event.interval = 7;
    event.count = 53;
    const QStringList lines = EventLines(Written(event));
    const QStringList rules = lines.filter(QStringLiteral("RRULE"));
    if (*c.rule == 0) {
        EXPECT_TRUE(rules.isEmpty()) << rules.join(u'\n').toStdString();
    } else {
        // filter collects any line that contains RRULE, so comparing with a list of one also rules
        // out a second rule.
        EXPECT_EQ(rules, QStringList{QString::fromUtf8(c.rule)});
    }
}

// BYMONTHDAY=-1 counts from the end of the month and gives 28 or 29 February as the year has it; a
// bare yearly rule from 29.02.1984 would recur only in leap years. The rules are compared as text,
// so the order of their parts matters too, with COUNT before INTERVAL.
INSTANTIATE_TEST_SUITE_P(
    Repeats, ICalendarRepeat,
    ::testing::Values(RepeatCase{"once", EventRepeat::Once, QDate(2026, 5, 1), ""},
                      RepeatCase{"yearly", EventRepeat::Yearly, QDate(2026, 5, 1),
                                 "RRULE:FREQ=YEARLY"},
                      RepeatCase{"last_day_of_february", EventRepeat::YearlyLastDayOfFebruary,
                                 QDate(1984, 2, 29), "RRULE:FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2"},
                      RepeatCase{"monthly_on_the_31st", EventRepeat::Monthly, QDate(2026, 1, 31),
                                 "RRULE:FREQ=MONTHLY;BYMONTHDAY=31"},
                      RepeatCase{"every_seven_days", EventRepeat::Daily, QDate(2026, 1, 5),
                                 "RRULE:FREQ=DAILY;COUNT=53;INTERVAL=7"}),
    [](const auto& info) { return std::string(info.param.name); });

// A date without DTEND or DURATION lasts one day.
TEST(ICalendarWriter, WholeDayIsADate) {
    const QStringList lines = EventLines(Written(Event(QStringLiteral("A"), QDate(2026, 12, 31))));
    EXPECT_TRUE(lines.contains(QStringLiteral("DTSTART;VALUE=DATE:20261231")));
    // The one-hour DURATION that timed events get must not appear on a whole day, and neither may
    // an explicit end.
    EXPECT_TRUE(lines.filter(QStringLiteral("DTEND")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("DURATION")).isEmpty());
}

// Lines that many events share are written once and repeated; each event still has them all.
TEST(ICalendarWriter, SharedLinesStandInEveryEvent) {
    CalendarEvent first =
        Event(QStringLiteral("A"), QDate(2026, 1, 31), QTime(7, 30), EventRepeat::Monthly);
    first.category = QStringLiteral("Termin");
    CalendarEvent second = first;
    second.uid = QStringLiteral("def@kalender");
    // The rule depends on the date as well as on the repeat: both events are monthly, yet one
    // needs BYMONTHDAY=31 and the other 15. A rule shared by repeat alone would be wrong for one
    // of them.
    second.date = QDate(2026, 1, 15);
    // The order first, second, first makes the writer change to another rule and back, so a line
    // left over from the event before would upset the counts.
    const QStringList lines = ContentLines(WriteICalendar({first, second, first}, Utc, Stamp));
    EXPECT_EQ(lines.count(QStringLiteral("BEGIN:VEVENT")), 3);
    EXPECT_EQ(lines.count(QStringLiteral("DTSTAMP:20261220T090000Z")), 3);
    EXPECT_EQ(lines.count(QStringLiteral("DURATION:PT1H")), 3);
    EXPECT_EQ(lines.count(QStringLiteral("CATEGORIES:Termin")), 3);
    EXPECT_EQ(lines.count(QStringLiteral("RRULE:FREQ=MONTHLY;BYMONTHDAY=31")), 2);
    EXPECT_EQ(lines.count(QStringLiteral("RRULE:FREQ=MONTHLY;BYMONTHDAY=15")), 1);
    // The counts do not show which event holds which rule. From the UID line the search goes
    // forward to END and backward to BEGIN, which bounds the second event.
    const qsizetype secondEvent = lines.indexOf(QStringLiteral("UID:def@kalender"));
    const qsizetype end = lines.indexOf(QStringLiteral("END:VEVENT"), secondEvent);
    const qsizetype begin = lines.lastIndexOf(QStringLiteral("BEGIN:VEVENT"), secondEvent);
    EXPECT_TRUE(
        lines.mid(begin, end - begin).contains(QStringLiteral("RRULE:FREQ=MONTHLY;BYMONTHDAY=15")));
}

TEST(ICalendarWriter, RemindFromBecomesADisplayAlarmDaysBefore) {
    CalendarEvent event = Event(QStringLiteral("Bescherung; Kirche"), QDate(2026, 12, 24));
    event.alarmDaysBefore = 14;
    const QStringList lines = EventLines(Written(event));
    const qsizetype alarm = lines.indexOf(QStringLiteral("BEGIN:VALARM"));
    // Without an alarm the index is -1, and mid would then take the first lines of the event, so
    // the test stops here.
    ASSERT_GE(alarm, 0);
    // The three lines are compared in order, directly behind BEGIN:VALARM. The alarm shows the
    // summary, escaped as in the SUMMARY line, and -P14D is 14 days before the start.
    EXPECT_EQ(lines.mid(alarm + 1, 3),
              (QStringList{QStringLiteral("ACTION:DISPLAY"),
                           QStringLiteral("DESCRIPTION:Bescherung\\; Kirche"),
                           QStringLiteral("TRIGGER:-P14D")}));
    EXPECT_TRUE(EventLines(Written(Event(QStringLiteral("A"), QDate(2026, 1, 1))))
                    .filter(QStringLiteral("VALARM"))
                    .isEmpty());
}

TEST(ICalendarWriter, StampIsTheClocksMomentInUtc) {
    const QStringList lines = EventLines(Written(Event(QStringLiteral("A"), QDate(2026, 1, 1))));
    EXPECT_TRUE(lines.contains(QStringLiteral("DTSTAMP:20261220T090000Z")));
}

// A clock set past 3000 still stamps its real moment.
TEST(ICalendarWriter, StampAfter3000IsTheRealMoment) {
    const QDateTime late(QDate(9999, 12, 31), QTime(10, 0), Berlin);
    const QStringList lines =
        EventLines(WriteICalendar({Event(QStringLiteral("A"), QDate(2026, 1, 1))}, Utc, late));
    EXPECT_TRUE(lines.contains(QStringLiteral("DTSTAMP:99991231T090000Z")))
        << lines.join(u'\n').toStdString();
}

struct ZoneCase {
    const char* name;
    QTimeZone zone;
    const char* start;
    const char* timezoneId; // the VTIMEZONE's TZID, "" for none
};

// Named by its row: the bytes of a case mean nothing to a reader.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class ICalendarZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ICalendarZone, TimeOfDayInTheZone) {
    const ZoneCase& c = GetParam();
    // 24 July lies in Berlin's summer time, two hours ahead of UTC. The time is taken as clock
    // time in the zone and not converted: 18:30 stays 183000 beside the TZID and does not become
    // 163000Z.
    const QByteArray text =
        Written(Event(QStringLiteral("A"), QDate(2026, 7, 24), QTime(18, 30)), c.zone);
    const QStringList event = EventLines(text);
    EXPECT_TRUE(event.contains(QString::fromUtf8(c.start))) << event.join(u'\n').toStdString();
    EXPECT_TRUE(event.contains(QStringLiteral("DURATION:PT1H")));
    const QStringList all = ContentLines(text);
    // The zone definition stands outside the VEVENT, so it is counted in the whole calendar.
    const qsizetype zones = all.count(QStringLiteral("BEGIN:VTIMEZONE"));
    if (*c.timezoneId == 0) {
        EXPECT_EQ(zones, 0);
    } else {
        EXPECT_EQ(zones, 1);
        EXPECT_TRUE(all.contains(QStringLiteral("TZID:") + QString::fromUtf8(c.timezoneId)));
        // The definition carries the zone's summer time.
        EXPECT_TRUE(all.contains(QStringLiteral("TZOFFSETTO:+0200")));
    }
}

// UTC needs no definition and ends in Z, also under the name Etc/UTC. The fixed offset of 3600
// seconds gets neither Z nor TZID.
INSTANTIATE_TEST_SUITE_P(
    Zones, ICalendarZone,
    ::testing::Values(
        ZoneCase{"utc", QTimeZone::utc(), "DTSTART:20260724T183000Z", ""},
        ZoneCase{"etc_utc", QTimeZone("Etc/UTC"), "DTSTART:20260724T183000Z", ""},
        ZoneCase{"berlin", QTimeZone("Europe/Berlin"), "DTSTART;TZID=Europe/Berlin:20260724T183000",
                 "Europe/Berlin"},
        // A zone libical does not know by name: the clock time wherever the calendar is read.
        ZoneCase{"fixed_offset", QTimeZone(3600), "DTSTART:20260724T183000", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateDateCase {
    const char* name;
    QDate date;
    QTime time;
    QTimeZone zone;
    const char* start;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LateDateCase.
void PrintTo(const LateDateCase& c, std::ostream* os) {
    *os << c.name;
}

class ICalendarLateDate : public ::testing::TestWithParam<LateDateCase> {};

// Every date the program reads, up to 9999, is written as it is.
TEST_P(ICalendarLateDate, StartIsTheRealDate) {
    const LateDateCase& c = GetParam();
    const QStringList event =
        EventLines(Written(Event(QStringLiteral("A"), c.date, c.time), c.zone));
    EXPECT_TRUE(event.contains(QString::fromUtf8(c.start))) << event.join(u'\n').toStdString();
    // The real start must also be the only one: a second DTSTART beside it would pass the check
    // above.
    EXPECT_EQ(event.filter(QStringLiteral("DTSTART")).size(), 1);
}

// The rows cover the four forms of a start: date only, UTC with Z, local with TZID, and floating.
// Year 1 is padded to four digits, 0001, and 29.02.4000 exists because 4000 is divisible by 400.
INSTANTIATE_TEST_SUITE_P(
    Dates, ICalendarLateDate,
    ::testing::Values(
        LateDateCase{"day_3001", QDate(3001, 1, 1), {}, Utc, "DTSTART;VALUE=DATE:30010101"},
        LateDateCase{"day_9999", QDate(9999, 12, 31), {}, Utc, "DTSTART;VALUE=DATE:99991231"},
        LateDateCase{"year_1", QDate(1, 3, 1), {}, Utc, "DTSTART;VALUE=DATE:00010301"},
        LateDateCase{"utc_3001", QDate(3001, 7, 24), QTime(18, 30), Utc,
                     "DTSTART:30010724T183000Z"},
        LateDateCase{"berlin_9999", QDate(9999, 12, 31), QTime(23, 59), Berlin,
                     "DTSTART;TZID=Europe/Berlin:99991231T235900"},
        LateDateCase{"floating_4000", QDate(4000, 2, 29), QTime(0, 5), QTimeZone(3600),
                     "DTSTART:40000229T000500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ICalendarWriter, TextsKeepEverythingAfterANulAndNoControlCharacters) {
    // The explicit length of 25 bytes carries the text past the NUL, where a length found by
    // searching for the terminator would end at "Nul". The 11 bytes of the description likewise
    // include its final control character.
    CalendarEvent event = Event(QString::fromUtf8("Nul\0Rest \x1b[31mRot\x07\xc2\x9b|\tTab", 25),
                                QDate(2026, 12, 24));
    event.description = QString::fromUtf8("Zeile\rzwei\x01", 11);
    // The alarm adds a block with text of its own, so the loop below covers that as well.
    event.alarmDaysBefore = 2;
    const QByteArray text = Written(event);
    // The cast matters where char is signed: the bytes of an umlaut or of U+FFFD would be negative
    // there and count as below 0x20. CR and LF are let through as line ends; a CR left inside the
    // description would fail its comparison below.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t') ||
            c == 0x7f)
            ADD_FAILURE() << "control character " << int(c);
    // U+009B is a control character too, but both of its UTF-8 bytes lie above 0x7f, so the loop
    // cannot see it.
    EXPECT_FALSE(text.contains("\xc2\x9b"));
    const QStringList lines = EventLines(text);
    // Each control character becomes one U+FFFD, so BEL and U+009B leave two in a row. The tab
    // stays, and the rest of the escape sequence, "[31m", is kept as plain text.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("SUMMARY:Nul\uFFFDRest \uFFFD[31mRot\uFFFD\uFFFD|\tTab")))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DESCRIPTION:Zeile\uFFFDzwei\uFFFD")))
        << lines.join(u'\n').toStdString();
}

struct StampCase {
    const char* name;
    QDateTime clock;
    const char* stamp;
};

void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class ICalendarStampBounds : public ::testing::TestWithParam<StampCase> {};

// iCalendar's moments have four-digit years: a clock at the ends of the years the program reads
// gives a stamp at the end of the year 9999 or the start of the year 1, not a year 10000 or 0.
TEST_P(ICalendarStampBounds, StampStaysWithinTheYears1To9999) {
    const StampCase& c = GetParam();
    const QStringList lines =
        EventLines(WriteICalendar({Event(QStringLiteral("A"), QDate(2026, 1, 1))}, Utc, c.clock));
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.stamp))) << lines.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ICalendarStampBounds,
    ::testing::Values(
        StampCase{"last_minute_west_of_greenwich",
                  QDateTime(QDate(9999, 12, 31), QTime(23, 59), QTimeZone("America/New_York")),
                  "DTSTAMP:99991231T235959Z"},
        StampCase{"first_minute_east_of_greenwich",
                  QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone(3600)),
                  "DTSTAMP:00010101T000000Z"},
        StampCase{"last_minute_in_utc", QDateTime(QDate(9999, 12, 31), QTime(23, 59), Utc),
                  "DTSTAMP:99991231T235900Z"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines of the VTIMEZONE block.
QStringList TimeZoneLines(const QByteArray& text) {
    const QStringList lines = ContentLines(text);
    const qsizetype begin = lines.indexOf(QStringLiteral("BEGIN:VTIMEZONE"));
    const qsizetype end = lines.indexOf(QStringLiteral("END:VTIMEZONE"));
    return begin < 0 || end < begin ? QStringList() : lines.mid(begin, end - begin + 1);
}

// The UTC moment of a local time as libical reads it from the written VTIMEZONE (not from its
// own copy of the zone).
QString UtcByTheBlock(const QByteArray& text, QDate date, QTime time) {
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    icalcomponent* block = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
    icaltimezone* zone = icaltimezone_new();
    icaltimezone_set_component(zone, icalcomponent_new_clone(block));
    icaltimetype local = icaltime_null_time();
    local.year = date.year();
    local.month = date.month();
    local.day = date.day();
    local.hour = time.hour();
    local.minute = time.minute();
    local.zone = zone;
    const icaltimetype utc = icaltime_convert_to_zone(local, icaltimezone_get_utc_timezone());
    const QString result = QStringLiteral("%1-%2-%3 %4:%5")
                               .arg(utc.year)
                               .arg(utc.month, 2, 10, QChar(u'0'))
                               .arg(utc.day, 2, 10, QChar(u'0'))
                               .arg(utc.hour, 2, 10, QChar(u'0'))
                               .arg(utc.minute, 2, 10, QChar(u'0'));
    icaltimezone_free(zone, 1);
    icalcomponent_free(calendar);
    return result;
}

// The time-zone block holds the rules from the first year with a timed event on: none of the
// zone's history back to local mean time in 1893, and the times of the events mean what they
// meant with the whole history.
TEST(ICalendarTimeZoneBlock, HoldsOnlyTheRulesFromTheFirstTimedEventOn) {
    const QByteArray text =
        WriteICalendar({Event(QStringLiteral("A"), QDate(2027, 7, 1), QTime(12, 0)),
                        Event(QStringLiteral("Ganztags"), QDate(1950, 1, 1))},
                       Berlin, Stamp);
    const QStringList block = TimeZoneLines(text);
    ASSERT_FALSE(block.isEmpty());
    for (const QString& line : block.filter(QStringLiteral("DTSTART:")))
        EXPECT_GE(line.mid(8, 4).toInt(), 2026) << line.toStdString();
    EXPECT_FALSE(block.contains(QStringLiteral("TZOFFSETFROM:+005328")));
    EXPECT_LE(block.count(QStringLiteral("BEGIN:STANDARD")) +
                  block.count(QStringLiteral("BEGIN:DAYLIGHT")),
              5);
    EXPECT_EQ(UtcByTheBlock(text, QDate(2027, 7, 1), QTime(12, 0)),
              QStringLiteral("2027-07-01 10:00"));
    EXPECT_EQ(UtcByTheBlock(text, QDate(2027, 1, 15), QTime(12, 0)),
              QStringLiteral("2027-01-15 11:00"));
    EXPECT_EQ(UtcByTheBlock(text, QDate(2045, 8, 1), QTime(12, 0)),
              QStringLiteral("2045-08-01 10:00"));
}

TEST(ICalendarTimeZoneBlock, AnEarlierTimedEventKeepsTheRulesOfItsYear) {
    const QByteArray text = WriteICalendar(
        {Event(QStringLiteral("A"), QDate(1985, 7, 1), QTime(12, 0))}, Berlin, Stamp);
    const QStringList block = TimeZoneLines(text);
    EXPECT_FALSE(block.contains(QStringLiteral("TZOFFSETFROM:+005328")));
    EXPECT_EQ(UtcByTheBlock(text, QDate(1985, 7, 1), QTime(12, 0)),
              QStringLiteral("1985-07-01 10:00"));
    // Summer time ended in September until 1995.
    EXPECT_EQ(UtcByTheBlock(text, QDate(1985, 10, 15), QTime(12, 0)),
              QStringLiteral("1985-10-15 11:00"));
    EXPECT_EQ(UtcByTheBlock(text, QDate(2000, 10, 15), QTime(12, 0)),
              QStringLiteral("2000-10-15 10:00"));
}

// The writer hands its text on as it goes: the head before any event, each event as it is added.
TEST(ICalendarWriterStream, EachEventIsHandedOnWhenItIsAdded) {
    QList<QByteArray> pieces;
    ICalendarWriter writer(Utc, Stamp, 2026, [&](QByteArrayView text) {
        pieces.append(text.toByteArray());
        return true;
    });
    ASSERT_TRUE(writer.begin());
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_TRUE(pieces[0].startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_FALSE(pieces[0].contains("VEVENT"));
    ASSERT_TRUE(writer.add(Event(QStringLiteral("Erster"), QDate(2026, 1, 1))));
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_TRUE(pieces[1].startsWith("BEGIN:VEVENT\r\n"));
    EXPECT_TRUE(pieces[1].contains("SUMMARY:Erster\r\n"));
    EXPECT_TRUE(pieces[1].endsWith("END:VEVENT\r\n"));
    ASSERT_TRUE(writer.end());
    EXPECT_EQ(pieces.last(), "END:VCALENDAR\r\n");
    EXPECT_EQ(pieces.join(),
              WriteICalendar({Event(QStringLiteral("Erster"), QDate(2026, 1, 1))}, Utc, Stamp));
}

// A sink that takes no more ends the writing.
TEST(ICalendarWriterStream, SinkThatTakesNoMoreEndsTheWriting) {
    int calls = 0;
    ICalendarWriter writer(Utc, Stamp, 2026, [&](QByteArrayView) { return ++calls < 2; });
    EXPECT_TRUE(writer.begin());
    EXPECT_FALSE(writer.add(Event(QStringLiteral("A"), QDate(2026, 1, 1))));
}
