#include "check/basefilecheck.h"

#include "check/checkreport.h"
#include "check/settingscheck.h"
#include "check/writtendate.h"
#include "check/zonecheck.h"
#include "files/baseline.h"
#include "files/entryreader.h"
#include "files/programstate.h"
#include "files/settingsfile.h"
#include "files/systemzone.h"
#include "files/textfile.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "rules/calendarrules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kalender {

namespace {

enum class BaseFile { Appointments, Birthdays, SpecialDays };

bool KeepsEasterMarkers(QStringView date) {
    return date.left(2).compare(u"ot", Qt::CaseInsensitive) == 0 ||
           date.mid(3, 2).compare(u"om", Qt::CaseInsensitive) == 0;
}

// Checks one file line by line, keeping the entry index as its reader does.
class FileCheck {
public:
    FileCheck(BaseFile kind, const QString& name, const ProgramState& state)
        : kind_(kind), name_(name), state_(state) {
        today_ = state.clock.today();
        settings_ = state.settings;
    }

    void run(QString& report) {
        const int capacity = Capacity();
        // The check reads as the reader does: the encoding chosen from the same lines.
        TextLineReader file(state_.files.path(name_), capacity + 1);
        if (!file.opened()) {
            ++problemLines_;
            summary_ = name_ + QStringLiteral(": ") + OpenProblem(file.status());
            return;
        }
        std::int64_t next = 1; // the index the next line takes
        QString line;
        while (next <= capacity && file.next(line)) {
            const BaseLine parsed = ParseBaseLine(line);
            QStringList reasons;
            std::int64_t taken = 1;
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
            if (parsed.status != BaseLineStatus::Comment &&
                parsed.status != BaseLineStatus::Blank) {
                CheckEncoding(file, reasons);
                if (file.lineCut())
                    reasons << QStringLiteral("die Zeile ist l\u00e4nger als %1 Bytes, der Rest "
                                              "wird nicht gelesen")
                                   .arg(TextLineReader::MaximumLineBytes);
            }
            next += taken;
            Report(report, file.lineNumber(), line, reasons);
        }
        if (next > capacity)
            ReportUnreadLines(report, file, capacity);
        summary_ = problemLines_ == 0 ? name_ + QStringLiteral(": keine Probleme")
                   : problemLines_ == 1
                       ? name_ + QStringLiteral(": 1 Zeile mit Problemen")
                       : name_ + QStringLiteral(": %1 Zeilen mit Problemen").arg(problemLines_);
    }

    int problemLines() const { return problemLines_; }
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
        return 0;
    }

    static QString SeparatorReason(BaseLineStatus status) {
        return status == BaseLineStatus::FirstSeparatorMissing
                   ? QStringLiteral("speichert nichts: das erste \u201e;\u201c fehlt oder steht "
                                    "hinter Stelle 11")
                   : QStringLiteral("speichert nichts: das zweite \u201e;\u201c fehlt oder steht "
                                    "hinter Stelle 30");
    }

    void Report(QString& report, qint64 lineNumber, const QString& line,
                const QStringList& reasons) {
        if (reasons.isEmpty())
            return;
        ++problemLines_;
        report += ReportLine(name_, lineNumber, line, reasons);
    }

    // A line saved as UTF-8 in a file that other lines make Windows-1252 shows its umlauts
    // wrong ("GlÃ¼hwein").
    static void CheckEncoding(TextLineReader& file, QStringList& reasons) {
        if (file.isUtf8() || !ContainsUtf8Sequence(file.lineBytes()))
            return;
        QString reason = QStringLiteral("ist in UTF-8 geschrieben, die Datei wird aber als "
                                        "Windows-1252 gelesen");
        if (file.firstNonUtf8Line() > 0)
            reason += QStringLiteral(", weil Zeile %1 kein UTF-8 ist").arg(file.firstNonUtf8Line());
        reasons << reason + QStringLiteral("; die Umlaute erscheinen falsch");
    }

    // The reader stops at the full table; only lines that would store something are lost.
    void ReportUnreadLines(QString& report, TextLineReader& file, int capacity) {
        QByteArray bytes;
        qint64 lost = 0;
        qint64 firstLost = 0;
        QString shown;
        while (file.nextBytes(bytes)) {
            if (!StoresSomething(bytes))
                continue;
            if (lost++ == 0) {
                firstLost = file.lineNumber();
                shown = file.decode(bytes);
            }
        }
        if (lost == 0)
            return;
        const QString what = lost == 1 ? QStringLiteral("wird nicht mehr gelesen")
                                       : QStringLiteral("diese und %1 weitere Zeilen werden "
                                                        "nicht mehr gelesen")
                                             .arg(lost - 1);
        Report(report, firstLost, shown,
               {what + QStringLiteral(": die Tabelle ist voll (h\u00f6chstens %1 Eintr\u00e4ge)")
                           .arg(capacity)});
    }

    // Comments and blank lines store nothing: judged from the bytes, so that counting the
    // lines behind a full table decodes none of them.
    static bool StoresSomething(const QByteArray& bytes) {
        if (bytes.startsWith('[') || bytes.startsWith(';'))
            return false;
        return std::any_of(bytes.begin(), bytes.end(),
                           [](char c) { return c != ' ' && c != '\t' && c != '\v' && c != '\f'; });
    }

    // The lists and the month sheet take day and month from fixed positions: "1.1.2027" would
    // be shown as "1.1.2". The day may be the Easter marker "ot" in XTRADATE.TXT, the month the
    // marker "mm" or "om" that the file allows.
    static bool BeginsWithDayAndMonth(QStringView date, QStringView monthMarker,
                                      QStringView dayMarker) {
        const auto twoDigits = [&](int at) {
            return date.size() >= at + 2 && date[at].isDigit() && date[at + 1].isDigit() &&
                   date[at].unicode() < 0x80 && date[at + 1].unicode() < 0x80;
        };
        const auto marker = [&](int at, QStringView name) {
            return !name.isEmpty() && date.mid(at, 2).compare(name, Qt::CaseInsensitive) == 0;
        };
        return (twoDigits(0) || marker(0, dayMarker)) && date.size() >= 3 && date[2] == u'.' &&
               (twoDigits(3) || marker(3, monthMarker)) && (date.size() == 5 || date[5] == u'.');
    }

    static void CheckDateShape(const BaseLine& parsed, QStringView monthMarker,
                               QStringList& reasons) {
        const QStringView dayMarker = monthMarker == u"om" ? QStringView(u"ot") : QStringView();
        const auto check = [&](QStringView date, const QString& what) {
            if (!date.isEmpty() && !BeginsWithDayAndMonth(date, monthMarker, dayMarker))
                reasons << what + u' ' + Quoted(date.toString()) +
                               QStringLiteral(" beginnt nicht mit zweistelligem Tag und Monat "
                                              "(TT.MM.), die Listen zeigen es falsch");
        };
        check(parsed.date, QStringLiteral("das Datum"));
        if (OwnRemindFrom(parsed))
            check(parsed.remindFrom, QStringLiteral("das Erinnern-ab-Datum"));
    }

    // A time field is the text between the second and a third ";"; the reader takes its first
    // five characters as the time when the line begins with a day number.
    static void CheckTime(const QString& line, const BaseLine& parsed, QStringList& reasons) {
        const qsizetype end = line.indexOf(u';', parsed.p);
        if (end < 0)
            return;
        const QString field = line.mid(parsed.p, end - parsed.p);
        if (field.trimmed().isEmpty())
            return;
        static const QRegularExpression shape(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
        if (!shape.match(field.left(5)).hasMatch() || !field.mid(5).trimmed().isEmpty())
            reasons << QStringLiteral("die Uhrzeit %1 ist keine Uhrzeit HH:MM von 00:00 bis "
                                      "23:59")
                           .arg(Quoted(ShownLine(field)));
    }

    // A blank remind-from field is a copy of the date: its problems are the date's.
    static bool OwnRemindFrom(const BaseLine& parsed) { return parsed.remindFrom != parsed.date; }

    static void CheckDate(QStringView resolved, const QString& what, QStringList& reasons) {
        if (resolved.isEmpty())
            reasons << what + QStringLiteral(" fehlt");
        else if (!ReadDateText(resolved).isValid())
            reasons << what + u' ' + Quoted(resolved.toString()) +
                           QStringLiteral(" ist kein gültiges Datum");
    }

    // Returns the number of entries the line takes.
    std::int64_t CheckParsed(const QString& line, const BaseLine& parsed, std::int64_t next,
                             QStringList& reasons) {
        switch (kind_) {
        case BaseFile::Appointments:
            return CheckAppointment(line, parsed, next, reasons);
        case BaseFile::Birthdays:
            CheckDateShape(parsed, {}, reasons);
            CheckBirthYear(line, parsed, reasons);
            CheckText(Mid(line, parsed.p + 5), false, reasons);
            return CheckBirthday(parsed, reasons);
        case BaseFile::SpecialDays:
            return CheckSpecialDay(line, parsed, reasons);
        }
        return 1;
    }

    std::int64_t CheckAppointment(const QString& line, const BaseLine& parsed, std::int64_t next,
                                  QStringList& reasons) {
        CheckDateShape(parsed, u"mm", reasons);
        CheckTime(line, parsed, reasons);
        const int year = today_.year();
        struct {
            FieldText Date;
            FieldText RemindFrom;
        } entry{parsed.date, parsed.remindFrom};
        std::int64_t taken = 1;
        const bool repeated = entry.Date.view().endsWith(u'd', Qt::CaseInsensitive);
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
            taken = RepeatOccurrences(ReadDateRule(entry.Date, RuleField::AppointmentDate),
                                      settings_.RepeatYears, year);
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
            entry.Date = FieldText::joined({entry.Date.view().left(6), FourDigitYear(year)});
            entry.RemindFrom =
                FieldText::joined({entry.RemindFrom.view().left(6), FourDigitYear(year)});
        }
        // The markers resolved for today, as the lists write the date.
        const QString date =
            DateTextFor(entry.Date, RuleField::AppointmentDate, today_.year(), today_.month());
        const QString remindFrom = DateTextFor(entry.RemindFrom, RuleField::AppointmentRemindFrom,
                                               today_.year(), today_.month());
        const QString what = repeated ? QStringLiteral("das Anfangsdatum der Wiederholung")
                                      : QStringLiteral("das Datum");
        if (taken > 0) {
            CheckDate(date, what, reasons);
            if (!date.isEmpty() && OwnRemindFrom(parsed))
                CheckDate(remindFrom, QStringLiteral("das Erinnern-ab-Datum"), reasons);
        }
        CheckText(Mid(line, parsed.p + 1), true, reasons);
        return taken;
    }

    // A line whose text is blank shows an empty entry in the lists and on the sheet. An
    // appointment's text begins with its time field.
    static void CheckText(const QString& tail, bool afterTime, QStringList& reasons) {
        QStringView text(tail);
        const qsizetype end = text.indexOf(u';');
        if (afterTime && end >= 0) {
            static const QRegularExpression time(QStringLiteral("^\\s*(\\d{1,2}:\\d{2})?\\s*$"));
            if (time.match(text.left(end)).hasMatch())
                text = text.mid(end + 1);
        }
        for (const QChar c : text)
            if (c != u';' && !c.isSpace())
                return;
        reasons << QStringLiteral("der Text fehlt");
    }

    // The age is counted from the leading number of the year field: "19x0" would give 19.
    static void CheckBirthYear(const QString& line, const BaseLine& parsed, QStringList& reasons) {
        if (!(LeadingNumber(QStringView(line).left(2)) > 0))
            return;
        const QString year = Mid(line, parsed.p + 1, 4);
        if (year.trimmed().isEmpty())
            return;
        static const QRegularExpression digits(QStringLiteral("^[0-9]{4}$"));
        if (!digits.match(year).hasMatch())
            reasons << QStringLiteral("das Geburtsjahr %1 ist keine vierstellige Jahreszahl "
                                      "(das Alter wird falsch berechnet)")
                           .arg(Quoted(year));
    }

    std::int64_t CheckBirthday(const BaseLine& parsed, QStringList& reasons) {
        const int year = today_.year();
        const QString date = DateTextFor(parsed.date, RuleField::BirthdayDate, year, 0);
        CheckDate(date, QStringLiteral("das Datum"), reasons);
        if (!date.isEmpty() && OwnRemindFrom(parsed))
            CheckDate(DateTextFor(parsed.remindFrom, RuleField::BirthdayDate, year, 0),
                      QStringLiteral("das Erinnern-ab-Datum"), reasons);
        return 1;
    }

    std::int64_t CheckSpecialDay(const QString& line, const BaseLine& parsed,
                                 QStringList& reasons) {
        CheckDateShape(parsed, u"om", reasons);
        const QString kind = Mid(line, parsed.p + 6, 1);
        if (kind.isEmpty())
            reasons << QStringLiteral("die Art (F, D, A, B oder P) fehlt");
        else if (!QStringLiteral("FDABP").contains(kind))
            reasons << QStringLiteral("die Art %1 ist keiner der Buchstaben F, D, A, B, P (der Tag "
                                      "bekommt keine Farbe)")
                           .arg(Quoted(kind));
        const int year = today_.year();
        const QString date = DateTextFor(parsed.date, RuleField::SpecialDayDate, year, 0);
        CheckDate(date, QStringLiteral("das Datum"), reasons);
        // ot.om.xx in the remind-from field is the usual way to write an Easter-relative day:
        // it only gives no advance notice.
        const QString remindFrom =
            DateTextFor(parsed.remindFrom, RuleField::SpecialDayRemindFrom, year, 0);
        if (!date.isEmpty() && OwnRemindFrom(parsed) && !KeepsEasterMarkers(remindFrom))
            CheckDate(remindFrom, QStringLiteral("das Erinnern-ab-Datum"), reasons);
        CheckText(Mid(line, parsed.p + 7), false, reasons);
        const QString offset = Mid(line, parsed.p + 1, 4);
        if (!IsNumberText(offset))
            reasons << QStringLiteral("der Versatz %1 ist keine Zahl (die Erinnerungen zeigen "
                                      "den Tag nicht)")
                           .arg(Quoted(offset));
        return 1;
    }

    BaseFile kind_;
    QString name_;
    const ProgramState& state_;
    QDate today_;
    Settings settings_;
    int problemLines_ = 0;
    QString summary_;
};

} // namespace

CheckResult CheckBaseFiles(ProgramState& state) {
    ProgramState settingsOnly;
    ReadSettings(state.files, settingsOnly.settings);
    ProgramState view;
    view.files = state.files;
    view.clock = state.clock;
    view.settings = settingsOnly.settings;

    const SettingsCheckResult settingsCheck = CheckSettingsFile(state.files);
    const ZoneCheckResult zoneCheck = CheckTimeZone(SystemAstronomyZone());
    CheckResult result{settingsCheck.report + zoneCheck.report,
                       settingsCheck.findings + zoneCheck.findings};
    QStringList summaries{settingsCheck.summary};
    const std::pair<BaseFile, const char*> files[] = {
        {BaseFile::Appointments, "CALENDAR.TXT"},
        {BaseFile::Birthdays, "BIRTHDAY.TXT"},
        {BaseFile::SpecialDays, "XTRADATE.TXT"},
    };
    for (const auto& [kind, name] : files) {
        FileCheck check(kind, QString::fromLatin1(name), view);
        check.run(result.report);
        result.findings += check.problemLines();
        summaries << check.summary();
    }
    result.report += summaries.join(u'\n') + u'\n';
    return result;
}

} // namespace kalender
