// The holidays of one's own Land: the sixteen files read as meant, found by the settings'
// Bundesland, and each giving way on a day that XTRADATE.TXT also marks as a Feiertag.

#include "files/entryreader.h"
#include "files/federalholidays.h"
#include "files/programstate.h"
#include "files/settingsfile.h"
#include "files/textfile.h"
#include "rules/calendarrules.h"
#include "support/testdata.h"
#include "views/monthgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kalender;

namespace {

const QString HolidayDirectory = QStringLiteral(KALENDER_SOURCE_DATA "/feiertage");

QDate Day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

QStringList Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

// The dates of the model's special days named `text` from `first` to `last`.
std::vector<QDate> DaysOf(const CalendarModel& model, const char* text, QDate first, QDate last) {
    std::vector<QDate> days;
    for (const SpecialDay& entry : model.specialDays) {
        if (entry.text.trimmed() != QString::fromUtf8(text))
            continue;
        std::vector<Occurrence> found;
        OccurrencesIn(DatesOf(entry, OffsetReading::Sheet), first, last, found);
        for (const Occurrence& o : found)
            days.push_back(o.date);
    }
    return days;
}

const SpecialDay& Named(const CalendarModel& model, const char* text) {
    for (const SpecialDay& entry : model.specialDays)
        if (entry.text.trimmed() == QString::fromUtf8(text))
            return entry;
    ADD_FAILURE() << text;
    return model.specialDays.front();
}

// XTRADATE.TXT with a Neujahr and an Ostermontag of its own every year, a 2. Weihnachtstag of
// its own in 2030 only and a Heiligabend of kind D; the Land's file with the four days as F.
CalendarModel FileAndLand() {
    CalendarModel model;
    const ReadingContext context{2030, 1.0, false};
    ReadSpecialDayEntries(
        Lines({"01.01.xx;;0000;F;Neujahrstag (eigen)", "26.12.2030;;0000;F;Stephanstag (eigen)",
               "24.12.xx;;0000;D;Heiligabend", "ot.om.xx;;+001;F;Ostermontag (eigen)"}),
        context, model);
    AddFederalHolidayEntries(
        Lines({"; Kommentar", "01.01.xx;;0000;F;Neujahr", "26.12.xx;;0000;F;2. Weihnachtstag",
               "24.12.xx;;0000;F;Heiligabend (Land)", "ot.om.xx;;+001;F;Ostermontag"}),
        context, model);
    return model;
}

} // namespace

// Every line of the sixteen files is read as meant: a Feiertag on a day, no finding.
TEST(FederalHolidayFiles, EachLandsFileIsReadAsMeant) {
    for (int i = 0; i < FederalStateCount; ++i) {
        const FederalState state = static_cast<FederalState>(i);
        const QString path = FederalHolidayFile(HolidayDirectory, state);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const std::optional<QStringList> lines = SplitTextLines(DecodeBaseFileText(file.readAll()));
        CalendarModel model;
        ReadingContext context{2030, 1.0, false};
        context.keepFindings = true;
        ReadSpecialDayEntries(lines, context, model);
        const std::string land = FederalStateCode(state).toStdString();
        EXPECT_TRUE(model.findingsOf(BaseFile::SpecialDays).lines.empty()) << land;
        EXPECT_GE(model.specialDays.size(), 10u) << land;
        for (const SpecialDay& day : model.specialDays) {
            EXPECT_EQ(day.kind, SpecialDayKind::Holiday) << land << " " << day.text.toStdString();
            EXPECT_TRUE(day.date.kind != RuleKind::Unreadable && day.date.kind != RuleKind::Empty)
                << land << " " << day.text.toStdString();
        }
    }
}

// A day that XTRADATE.TXT also marks as F is shown once, as the file writes it; on the other
// days, and beside a day of another kind, the Land's holiday stands.
TEST(FederalHolidays, GiveWayToTheFilesFeiertageOnTheirDays) {
    const CalendarModel model = FileAndLand();
    const QDate first = Day("01.01.2029");
    const QDate last = Day("31.12.2031");
    EXPECT_TRUE(DaysOf(model, "Neujahr", first, last).empty());
    EXPECT_EQ(DaysOf(model, "Neujahrstag (eigen)", first, last).size(), 3u);
    EXPECT_EQ(DaysOf(model, "2. Weihnachtstag", first, last),
              (std::vector<QDate>{Day("26.12.2029"), Day("26.12.2031")}));
    EXPECT_EQ(DaysOf(model, "Heiligabend (Land)", first, last).size(), 3u);
    EXPECT_TRUE(DaysOf(model, "Ostermontag", first, last).empty());
    EXPECT_EQ(DaysOf(model, "Ostermontag (eigen)", first, last).size(), 3u);

    // The reminders, the lists of the whole table and the export ask the same.
    const SpecialDay& second = Named(model, "2. Weihnachtstag");
    EXPECT_EQ(SpecialDayDue(second, Day("26.12.2030"), AllRelevant).kind, DueKind::None);
    EXPECT_EQ(SpecialDayDue(second, Day("26.12.2029"), AllRelevant).kind, DueKind::Today);
    std::vector<Occurrence> current;
    CurrentOccurrences(DatesOf(second, OffsetReading::Reminders), Day("01.06.2030"), current);
    EXPECT_TRUE(current.empty());
    EXPECT_FALSE(OccurrenceOfYear(DatesOf(second, OffsetReading::Sheet), 2030).has_value());
    EXPECT_TRUE(OccurrenceOfYear(DatesOf(second, OffsetReading::Sheet), 2031).has_value());

    // The sheet's list of December 2030 names the 26th once.
    const MonthGrid grid = LayOutMonthGrid(12, 2030, 0, model);
    const QStringList items = grid.specialDayItems.filter(QStringLiteral("26."));
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].contains(QStringLiteral("Stephanstag (eigen)"))) << items[0].toStdString();
}

// "Bundesland: HE" brings Hessen's holidays into the model, behind the file's own days;
// without the line nothing changes.
TEST(FederalHolidays, ComeWithTheSettingsLand) {
    fixtures::DataDirectory data;
    data.write(QStringLiteral("XTRADATE.TXT"), {QStringLiteral("24.12.xx;;0000;D;Heiligabend")});
    for (const bool withLand : {true, false}) {
        data.write(QStringLiteral("SETTING.TXT"),
                   withLand ? QStringList{QStringLiteral("ShowBoth"), QStringLiteral("1"),
                                          QStringLiteral("Bundesland: he")}
                            : QStringList{QStringLiteral("ShowBoth"), QStringLiteral("1")});
        ProgramState state;
        state.files = DataLocation(data.path());
        state.federalHolidayDirectory = HolidayDirectory;
        state.clock.fixDate(Day("01.01.2030"));
        ReadStartupFiles(state);
        const auto fronleichnam =
            DaysOf(state.model, "Fronleichnam", Day("01.01.2030"), Day("31.12.2030"));
        if (withLand) {
            EXPECT_EQ(fronleichnam, std::vector<QDate>{Day("20.06.2030")});
            EXPECT_EQ(state.model.specialDays.front().text.trimmed(),
                      QStringLiteral("Heiligabend"));
            EXPECT_GT(state.model.specialDays.back().place.index, state.model.specialDayCount);
        } else {
            EXPECT_TRUE(fronleichnam.empty());
            EXPECT_EQ(state.model.specialDays.size(), 1u);
        }
    }
}

// The folder beside the built program comes first, else the installation's.
TEST(FederalHolidays, FolderBesideTheProgramOrInItsInstallation) {
    fixtures::DataDirectory root;
    const QString program = root.path() + QStringLiteral("/bin");
    QDir().mkpath(program);
    EXPECT_EQ(FederalHolidayDirectory(program),
              root.path() + QStringLiteral("/share/kalender/feiertage"));
    EXPECT_TRUE(
        FederalHolidayDirectoryText(FederalHolidayDirectory(program)).endsWith(u" (fehlt)"));
    QDir().mkpath(program + QStringLiteral("/feiertage"));
    EXPECT_EQ(FederalHolidayDirectory(program), program + QStringLiteral("/feiertage"));
    EXPECT_EQ(FederalHolidayFile(program, FederalState::SN), program + QStringLiteral("/SN.TXT"));
}

// The samples set Hessen: in 2030 its ten legal holidays are the only Feiertage, each once, and
// the days named by their weekday fall where every calendar has them.
TEST(FederalHolidays, SamplesOf2030) {
    ProgramState state;
    state.files = DataLocation(QStringLiteral(KALENDER_SOURCE_DATA));
    state.federalHolidayDirectory = HolidayDirectory;
    state.clock.fixDate(Day("01.01.2030"));
    ReadStartupFiles(state);
    ASSERT_EQ(state.settings.federalState, FederalState::HE);
    const QDate first = Day("01.01.2030");
    const QDate last = Day("31.12.2030");
    std::vector<QDate> holidays;
    for (const SpecialDay& entry : state.model.specialDays) {
        std::vector<Occurrence> found;
        OccurrencesIn(DatesOf(entry, OffsetReading::Sheet), first, last, found);
        for (const Occurrence& o : found) {
            if (entry.kind == SpecialDayKind::Holiday)
                holidays.push_back(o.date);
        }
    }
    std::sort(holidays.begin(), holidays.end());
    EXPECT_EQ(holidays, (std::vector<QDate>{Day("01.01.2030"), Day("19.04.2030"), Day("22.04.2030"),
                                            Day("01.05.2030"), Day("30.05.2030"), Day("10.06.2030"),
                                            Day("20.06.2030"), Day("03.10.2030"), Day("25.12.2030"),
                                            Day("26.12.2030")}));
    EXPECT_EQ(DaysOf(state.model, "Buß- und Bettag", first, last),
              std::vector<QDate>{Day("20.11.2030")});
    EXPECT_EQ(Named(state.model, "Buß- und Bettag").kind, SpecialDayKind::Memorial);
    EXPECT_EQ(DaysOf(state.model, "Muttertag", first, last), std::vector<QDate>{Day("12.05.2030")});
    EXPECT_EQ(DaysOf(state.model, "1. Advent", first, last), std::vector<QDate>{Day("01.12.2030")});
}
