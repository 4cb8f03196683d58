/*
 * Checks the three base files line by line and collects a report with a count of findings, leaving
 * the caller's tables and settings untouched. CheckBaseFiles reads the settings afresh and runs
 * one FileCheck per file. A FileCheck puts each parsed line as the only entry into a scratch
 * state, has the reminder code resolve its markers and then tests whether the resulting texts are
 * dates. Alongside, it counts the table index each line would take, so that lines beyond the
 * table's capacity are reported as well.
 */
#include "startup/basefilecheck.h"

#include "basefiles/baseline.h"
#include "basefiles/datetext.h"
#include "basefiles/movabledays.h"
#include "basefiles/numbertext.h"
#include "basefiles/readers.h"
#include "basefiles/textfile.h"
#include "reminders/reminders.h"
#include "startup/programstate.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kalender {

namespace {

enum class BaseFile { Appointments, Birthdays, SpecialDays };

// A report line shows at most this much of the line itself.
constexpr int ShownLineLength = 60;

QString Quoted(const QString& text) {
    return u'\u201e' + text + u'\u201c';
}

// The line as the report shows it: control characters made visible, long lines cut.
QString ShownLine(const QString& line) {
    QString shown = line.left(ShownLineLength);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    // Tests the full line, because the shown part never exceeds the limit: 60 characters appear
    // whole, 61 appear as 60 and an ellipsis.
    if (line.size() > ShownLineLength)
        shown += u'\u2026';
    return shown;
}

bool KeepsEasterMarkers(const QString& date) {
    // One marker is enough, either in the day's place or in the month's. The year is not looked
    // at, since it may already be resolved when this is asked.
    return date.left(2).compare(u"ot", Qt::CaseInsensitive) == 0 ||
           date.mid(3, 2).compare(u"om", Qt::CaseInsensitive) == 0;
}

// How many entries a repeated appointment takes, as ReadAppointments expands it: none for a
// negative horizon, one when the interval is 0 or the start date cannot be read, otherwise one
// per interval up to the horizon and the last supported day.
std::int64_t RepeatOccurrences(const QString& date, double repeatYears, int currentYear) {
    // A setting of 0 years counts as one year.
    const double horizon = RepeatHorizon(repeatYears == 0.0 ? 1.0 : repeatYears);
    if (horizon < 0)
        return 0;
    const QDate start = ReadDateText(date.left(6) + FourDigitYear(currentYear));
    // The interval character is the ninth one, at index 8. A shorter date gives interval 0 and
    // therefore one entry.
    const int interval = date.size() >= 9 ? RepeatInterval(date[8]) : 0;
    if (interval == 0 || !start.isValid())
        return 1;
    // Taking the smaller value before the cast keeps even a huge horizon within the integer's
    // range.
    const double lastDay =
        std::min(horizon, static_cast<double>(start.daysTo(QDate(LastSupportedYear, 12, 31))));
    // The start day counts as an occurrence too: a horizon of 365 days at interval 7 gives 52
    // steps and 53 entries.
    return static_cast<std::int64_t>(std::floor(lastDay / interval)) + 1;
}

// Checks one file line by line, keeping the entry index as its reader does.
class FileCheck {
public:
    FileCheck(BaseFile kind, const QString& name, const ProgramState& state)
        : kind_(kind), name_(name), state_(state) {
        // The scratch state takes over clock and settings but no table contents. The checks fill
        // slot 1 of its tables anew for each line.
        scratch_ = std::make_unique<ProgramState>();
        scratch_->clock = state.clock;
        scratch_->settings = state.settings;
    }

    void run(QString& report) {
        const std::optional<QStringList> lines = ReadBaseFileLines(state_.files.path(name_));
        if (!lines) {
            // A file that cannot be read shows up in the summary only; problemLines_ stays 0, so
            // it adds nothing to the findings.
            summary_ = name_ + QStringLiteral(": nicht vorhanden oder nicht lesbar");
            return;
        }
        const int capacity = Capacity();
        std::int64_t next = 1; // the index the next line takes
        for (int i = 0; i < lines->size(); ++i) {
            const QString& line = (*lines)[i];
            const BaseLine parsed = ParseBaseLine(line);
            QStringList reasons;
            // Comments, blank lines and lines with a missing separator take one index as well.
            // Only a repeated appointment can take several or none.
            std::int64_t taken = 1;
            if (next > capacity) {
                // The reader stops here; only lines that would store something are lost.
                if (parsed.parsed())
                    reasons << QStringLiteral("wird nicht mehr gelesen: die Tabelle ist voll "
                                              "(höchstens %1 Einträge)")
                                   .arg(capacity);
                else if (parsed.status != BaseLineStatus::Comment &&
                         parsed.status != BaseLineStatus::Blank)
                    reasons << SeparatorReason(parsed.status);
                // For comments and blank lines the reasons are empty here, and Report then adds
                // nothing.
                Report(report, i + 1, line, reasons);
                continue;
            }
            switch (parsed.status) {
            case BaseLineStatus::Comment:
            case BaseLineStatus::Blank:
                break;
            case BaseLineStatus::FirstSeparatorMissing:
            case BaseLineStatus::SecondSeparatorMissing:
                reasons << SeparatorReason(parsed.status);
                break;
            case BaseLineStatus::Parsed:
                taken = CheckParsed(line, parsed, next, reasons);
                break;
            }
            // A repeat of 53 entries at index 10 puts the next line at 63. Once this passes the
            // capacity it no longer grows, and all remaining lines take the branch above.
            next += taken;
            Report(report, i + 1, line, reasons);
        }
        // Counts lines and not reasons: a line with three reasons is one line with problems.
        summary_ = problemLines_ == 0 ? name_ + QStringLiteral(": keine Probleme")
                   : problemLines_ == 1
                       ? name_ + QStringLiteral(": 1 Zeile mit Problemen")
                       : name_ + QStringLiteral(": %1 Zeilen mit Problemen").arg(problemLines_);
    }

    int problemLines() const { return problemLines_; }
    // Empty until run has finished.
    const QString& summary() const { return summary_; }

private:
    int Capacity() const {
        switch (kind_) {
        case BaseFile::Appointments:
            return AppointmentCapacity;
        case BaseFile::Birthdays:
            return BirthdayCapacity;
        case BaseFile::SpecialDays:
            return SpecialDayCapacity;
        }
        // A new kind needs its own case above. With a capacity of 0 every line would count as
        // lying beyond the table.
        return 0;
    }

    static QString SeparatorReason(BaseLineStatus status) {
        // Any status but the first gets the text for the second separator, so callers must pass
        // only the two missing-separator statuses.
        return status == BaseLineStatus::FirstSeparatorMissing
                   ? QStringLiteral("speichert nichts: das erste \u201e;\u201c fehlt oder steht "
                                    "hinter Stelle 11")
                   : QStringLiteral("speichert nichts: das zweite \u201e;\u201c fehlt oder steht "
                                    "hinter Stelle 30");
    }

    void Report(QString& report, int lineNumber, const QString& line, const QStringList& reasons) {
        if (reasons.isEmpty())
            return;
        ++problemLines_;
        // The line and the reasons go in through one arg call, which fills both places at once.
        // With separate calls, a "%4" within the quoted line would be taken for a place marker.
        report += QStringLiteral("%1, Zeile %2: %3 \u2013 %4\n")
                      .arg(name_)
                      .arg(lineNumber)
                      .arg(Quoted(ShownLine(line)), reasons.join(QStringLiteral("; ")));
    }

    // A blank remind-from field is a copy of the date: its problems are the date's.
    static bool OwnRemindFrom(const BaseLine& parsed) { return parsed.remindFrom != parsed.date; }

    // Expects a text whose markers are already resolved. A blank text and an unreadable one give
    // different reasons, never both.
    static void CheckDate(const QString& resolved, const QString& what, QStringList& reasons) {
        if (resolved.isEmpty())
            reasons << what + QStringLiteral(" fehlt");
        else if (!ReadDateText(resolved).isValid())
            reasons << what + u' ' + Quoted(resolved) + QStringLiteral(" ist kein gültiges Datum");
    }

    // Returns the number of entries the line takes.
    std::int64_t CheckParsed(const QString& line, const BaseLine& parsed, std::int64_t next,
                             QStringList& reasons) {
        switch (kind_) {
        case BaseFile::Appointments:
            return CheckAppointment(parsed, next, reasons);
        case BaseFile::Birthdays:
            return CheckBirthday(parsed, reasons);
        case BaseFile::SpecialDays:
            return CheckSpecialDay(line, parsed, reasons);
        }
        return 1;
    }

    std::int64_t CheckAppointment(const BaseLine& parsed, std::int64_t next, QStringList& reasons) {
        const int year = scratch_->clock.today().year();
        AppointmentEntry entry;
        entry.Date = parsed.date;
        entry.RemindFrom = parsed.remindFrom;
        std::int64_t taken = 1;
        // In "01.03.xx7d" the final d marks the repeat and the 7 before it, the ninth character,
        // is the interval.
        const bool repeated = entry.Date.endsWith(u'd', Qt::CaseInsensitive);
        if (repeated) {
            if (entry.Date.size() < 9) {
                reasons << QStringLiteral("der Abstand der Wiederholung (9. Zeichen) fehlt");
            } else {
                const QChar c = entry.Date[8];
                if (RepeatInterval(c) == 365)
                    reasons << QStringLiteral("der Abstand %1 der Wiederholung ist keine "
                                              "Ziffer 0-9 oder a-z (gilt als 365 Tage)")
                                   .arg(Quoted(c));
                else if (RepeatInterval(c) == 0)
                    reasons << QStringLiteral("der Abstand 0 ergibt nur einen Termin");
            }
            taken = RepeatOccurrences(entry.Date, scratch_->settings.RepeatYears, year);
            // The last occurrence would take index next + taken - 1. If next is one below the
            // capacity and the repeat has 5 entries, 2 of them fit.
            if (taken == 0)
                reasons << QStringLiteral("die Wiederholung ergibt keinen Termin, weil die "
                                          "Jahre in SETTING.TXT Zeile 2 negativ sind");
            else if (next + taken - 1 > AppointmentCapacity)
                reasons << QStringLiteral("nur %1 von %2 Wiederholungen passen in die Tabelle "
                                          "(höchstens %3 Einträge)")
                               .arg(AppointmentCapacity - next + 1)
                               .arg(taken)
                               .arg(AppointmentCapacity);
            // The occurrences start in the current year, as the reader writes them.
            entry.Date = entry.Date.left(6) + FourDigitYear(year);
            // Cutting after six characters also drops the repeat code, which a remind-from copied
            // from the date carries along.
            entry.RemindFrom = entry.RemindFrom.left(6) + FourDigitYear(year);
        }
        // The markers are resolved by the reminder computation itself.
        AppointmentTableType& table = scratch_->tables.AppointmentTable;
        // Overwriting slot 1 and setting the count to 1 makes the computation below see this line
        // alone, whatever the previous line left behind.
        table[1] = entry;
        table.count = 1;
        // The due lines are thrown away. The call is made for the resolved dates it writes into
        // the table entry.
        ReminderLists lists;
        ComputeDueAppointments(AllRelevant, *scratch_, lists);
        const QString what = repeated ? QStringLiteral("das Anfangsdatum der Wiederholung")
                                      : QStringLiteral("das Datum");
        // A repeat that yields no entry has no date to complain about; its reason was given above.
        if (taken > 0) {
            CheckDate(table[1].ResolvedDate, what, reasons);
            // For a blank date ComputeDueAppointments skips the resolving, so the remind-from
            // could still hold its markers and would be reported wrongly.
            if (!table[1].ResolvedDate.isEmpty() && OwnRemindFrom(parsed))
                CheckDate(table[1].ResolvedRemindFrom, QStringLiteral("das Erinnern-ab-Datum"),
                          reasons);
        }
        return taken;
    }

    std::int64_t CheckBirthday(const BaseLine& parsed, QStringList& reasons) {
        BirthdayTableType& table = scratch_->tables.BirthdayTable;
        // The values go in by position and depend on the field order of BirthdayEntry. The entry
        // has to be set anew for each line, because ComputeDueBirthdays overwrites its dates.
        table[1] =
            BirthdayEntry{parsed.date, parsed.remindFrom, {}, {}, parsed.date, parsed.remindFrom};
        table.count = 1;
        ReminderLists lists;
        ComputeDueBirthdays(AllRelevant, *scratch_, lists);
        // Tests the date after the leap day rule: "29.02.xx" has become the 28th in a common year
        // and is not reported.
        CheckDate(table[1].Date, QStringLiteral("das Datum"), reasons);
        if (!table[1].Date.isEmpty() && OwnRemindFrom(parsed))
            CheckDate(table[1].RemindFrom, QStringLiteral("das Erinnern-ab-Datum"), reasons);
        return 1;
    }

    std::int64_t CheckSpecialDay(const QString& line, const BaseLine& parsed,
                                 QStringList& reasons) {
        SpecialDayTableType& table = scratch_->tables.SpecialDayTable;
        table[1] = SpecialDayEntry{parsed.date, parsed.remindFrom, {}, {}, {},
                                   parsed.date, parsed.remindFrom};
        table.count = 1;
        // Resolving the dates is enough here. The reminder lists would add nothing to the check.
        ResolveSpecialDayEntries(scratch_->clock.today().year(), scratch_->tables);
        CheckDate(table[1].Date, QStringLiteral("das Datum"), reasons);
        // ot.om.xx in the remind-from field is the usual way to write an Easter-relative day:
        // it only gives no advance notice.
        if (!table[1].Date.isEmpty() && OwnRemindFrom(parsed) &&
            !KeepsEasterMarkers(table[1].RemindFrom))
            CheckDate(table[1].RemindFrom, QStringLiteral("das Erinnern-ab-Datum"), reasons);
        // Cut from the raw line, as the scratch entry was given only the dates. A bad offset adds
        // a reason, but the line still takes its one index.
        const QString offset = Mid(line, parsed.p + 1, 4);
        if (!IsNumberText(offset))
            reasons << QStringLiteral("der Versatz %1 ist keine Zahl (die Erinnerungen zeigen "
                                      "den Tag nicht)")
                           .arg(Quoted(offset));
        return 1;
    }

    BaseFile kind_;
    QString name_;
    // Only a reference: the state handed to the constructor has to outlive the check.
    const ProgramState& state_;
    std::unique_ptr<ProgramState> scratch_;
    int problemLines_ = 0;
    QString summary_;
};

} // namespace

CheckResult CheckBaseFiles(ProgramState& state) {
    ProgramState settingsOnly;
    ReadSettings(state.files, settingsOnly.settings);
    // The view joins the caller's files and clock with the settings just read, so a repeat is
    // counted with the years now in the file and not with those loaded earlier.
    ProgramState view;
    view.files = state.files;
    view.clock = state.clock;
    view.settings = settingsOnly.settings;

    CheckResult result{QString(), 0};
    // The unreadable place line counts as one finding and comes first in the report, ahead of
    // those of the base files.
    if (settingsOnly.settings.placeLineUnreadable) {
        result.report +=
            QStringLiteral("SETTING.TXT, Zeile 3: %1 \u2013 der Ort ist nicht als "
                           "\u201eName;Breite;L\u00e4nge\u201c lesbar (Breite "
                           "-90 bis 90, L\u00e4nge -180 bis 180, \u201e.\u201c als "
                           "Dezimalpunkt); es gilt %2\n")
                .arg(Quoted(ShownLine(settingsOnly.settings.placeLine)), DefaultPlace().name);
        ++result.findings;
    }
    QStringList summaries;
    const std::pair<BaseFile, const char*> files[] = {
        {BaseFile::Appointments, "CALENDAR.TXT"},
        {BaseFile::Birthdays, "BIRTHDAY.TXT"},
        {BaseFile::SpecialDays, "XTRADATE.TXT"},
    };
    for (const auto& [kind, name] : files) {
        // A new check for each file starts the index, the problem count and the scratch tables
        // afresh.
        FileCheck check(kind, QString::fromLatin1(name), view);
        check.run(result.report);
        result.findings += check.problemLines();
        summaries << check.summary();
    }
    // The summaries follow after all findings, one line for each file, including those without
    // problems.
    result.report += summaries.join(u'\n') + u'\n';
    return result;
}

} // namespace kalender
