#include "files/linefindings.h"

#include "files/textfile.h"
#include "model/numbertext.h"
#include "model/ruletext.h"
#include "model/daykinds.h"
#include "rules/calendarrules.h"

#include <QRegularExpression>

namespace kalender {

namespace {

// A report line shows at most this much of the line itself.
constexpr int ShownLineLength = 60;

// The lists and the month sheet take day and month from fixed positions: "1.1.2027" would be
// shown as "1.1.2". The day may be the Easter marker "ot" in XTRADATE.TXT, the month the marker
// "mm" or "om" that the file allows.
bool BeginsWithDayAndMonth(QStringView date, QStringView monthMarker, QStringView dayMarker) {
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

// A blank remind-from field is a copy of the date: its problems are the date's.
bool OwnRemindFrom(const BaseLine& parsed) {
    return parsed.remindFrom != parsed.date;
}

// A weekday form's lists show the day it names: its shape is its own.
void CheckDateShape(const BaseLine& parsed, const DateRule& date, const DateRule& remindFrom,
                    QStringView monthMarker, LineReasons& reasons) {
    const QStringView dayMarker = monthMarker == u"om" ? QStringView(u"ot") : QStringView();
    const auto check = [&](QStringView text, const DateRule& rule, LineField field,
                           const QString& what) {
        if (!text.isEmpty() && rule.marker != RuleMarker::Weekday &&
            !BeginsWithDayAndMonth(text, monthMarker, dayMarker))
            reasons.push_back({field, what + u' ' + Quoted(text.toString()) +
                                          QStringLiteral(" beginnt nicht mit zweistelligem Tag "
                                                         "und Monat (TT.MM.), die Listen zeigen "
                                                         "es falsch")});
    };
    check(parsed.date, date, LineField::Date, QStringLiteral("das Datum"));
    if (OwnRemindFrom(parsed))
        check(parsed.remindFrom, remindFrom, LineField::RemindFrom,
              QStringLiteral("das Erinnern-ab-Datum"));
}

// A time field is the text between the second and a third ";"; the reader takes its first five
// characters as the time when the line begins with a day number.
void CheckTime(const QString& line, const BaseLine& parsed, LineReasons& reasons) {
    const qsizetype end = line.indexOf(u';', parsed.p);
    if (end < 0)
        return;
    const QString field = line.mid(parsed.p, end - parsed.p);
    if (field.trimmed().isEmpty())
        return;
    static const QRegularExpression shape(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    if (!shape.match(field.left(5)).hasMatch() || !field.mid(5).trimmed().isEmpty())
        reasons.push_back(
            {LineField::Time, QStringLiteral("die Uhrzeit %1 ist keine Uhrzeit HH:MM von 00:00 bis "
                                             "23:59")
                                  .arg(Quoted(ShownLine(field)))});
}

// Whether the field names a day in the year of reading; the reason when it does not.
void CheckDate(QStringView text, const DateRule& rule, bool leapDayOn28th, const FindingYear& y,
               LineField field, const QString& what, LineReasons& reasons) {
    if (rule.kind == RuleKind::Empty)
        reasons.push_back({field, what + QStringLiteral(" fehlt")});
    else if (rule.kind == RuleKind::Unreadable && rule.marker == RuleMarker::Weekday)
        reasons.push_back(
            {field, what + u' ' + Quoted(ShownLine(text.toString())) +
                        QStringLiteral(" nennt keinen Tag (TAG.MONAT.JAHR: TAG ist Mo bis So, "
                                       "davor 1 bis 5 oder L, dahinter > oder < und ein Tag 1 "
                                       "bis 31, oder L allein; MONAT 01 bis 12 oder mm; JAHR xx "
                                       "oder vierstellig)")});
    else if (rule.kind == RuleKind::Monthly && field == LineField::Date && rule.day >= 29)
        // Judged for every month, not for the month of reading.
        reasons.push_back(
            {field, what + u' ' + Quoted(text.toString()) +
                        (rule.day == 29   ? QStringLiteral(" fehlt im Februar der Gemeinjahre")
                         : rule.day == 30 ? QStringLiteral(" fehlt im Februar")
                                          : QStringLiteral(" fehlt im Februar, April, Juni, "
                                                           "September und November")) +
                        QStringLiteral("; der letzte Tag jedes Monats ist L.mm.xx")});
    else if (!NamesADayIn(rule, y.year, y.month, leapDayOn28th))
        reasons.push_back({field, what + u' ' +
                                      Quoted(DateTextOfYear(text, rule, y.year, y.month)) +
                                      QStringLiteral(" ist kein gültiges Datum")});
}

// A line whose text is blank shows an empty entry in the lists and on the sheet. An
// appointment's text begins with its time field.
void CheckText(const QString& tail, bool afterTime, LineReasons& reasons) {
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
    reasons.push_back({LineField::Text, QStringLiteral("der Text fehlt")});
}

// The age is counted from the leading number of the year field: "19x0" would give 19.
void CheckBirthYear(const QString& line, const BaseLine& parsed, LineReasons& reasons) {
    if (!(LeadingNumber(QStringView(line).left(2)) > 0))
        return;
    const QString year = Mid(line, parsed.p + 1, 4);
    if (year.trimmed().isEmpty())
        return;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4}$"));
    if (!digits.match(year).hasMatch())
        reasons.push_back({LineField::BirthYear,
                           QStringLiteral("das Geburtsjahr %1 ist keine vierstellige Jahreszahl "
                                          "(das Alter wird falsch berechnet)")
                               .arg(Quoted(year))});
}

} // namespace

QString Quoted(const QString& text) {
    return u'\u201e' + text + u'\u201c';
}

QString ShownLine(const QString& line) {
    QString shown = line.left(ShownLineLength);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    if (line.size() > ShownLineLength)
        shown += u'\u2026';
    return shown;
}

QString SeparatorReason(BaseLineStatus status) {
    return status == BaseLineStatus::FirstSeparatorMissing
               ? QStringLiteral("speichert nichts: das erste \u201e;\u201c fehlt oder steht "
                                "hinter Stelle 11")
               : QStringLiteral("speichert nichts: das zweite \u201e;\u201c fehlt oder steht "
                                "hinter Stelle 30");
}

void AppointmentFindings(const QString& line, const BaseLine& parsed, const Appointment& entry,
                         std::int64_t occurrences, int firstIndex, const FindingYear& year,
                         LineReasons& reasons) {
    CheckDateShape(parsed, entry.date, entry.remindFrom, u"mm", reasons);
    CheckTime(line, parsed, reasons);
    const bool repeated = entry.date.marker == RuleMarker::RepeatStart;
    if (repeated) {
        const QStringView date = parsed.date;
        if (date.size() < 9)
            reasons.push_back({LineField::Date,
                               QStringLiteral("der Abstand der Wiederholung (9. Zeichen) fehlt")});
        else if (RepeatInterval(date[8]) == 365)
            reasons.push_back(
                {LineField::Date, QStringLiteral("der Abstand %1 der Wiederholung ist keine Ziffer "
                                                 "0-9 oder a-z (gilt als 365 Tage)")
                                      .arg(Quoted(date[8]))});
        else if (RepeatInterval(date[8]) == 0)
            reasons.push_back({LineField::Date, QStringLiteral("der Abstand 0 ergibt nur einen "
                                                               "Termin")});
        if (occurrences == 0)
            reasons.push_back(
                {LineField::Date, QStringLiteral("die Wiederholung ergibt keinen Termin, weil die "
                                                 "Jahre in SETTING.TXT Zeile 2 negativ sind")});
        else if (firstIndex + occurrences - 1 > AppointmentCapacity)
            reasons.push_back({LineField::Date,
                               QStringLiteral("nur %1 von %2 Wiederholungen passen in die Tabelle "
                                              "(höchstens %3 Einträge)")
                                   .arg(AppointmentCapacity - firstIndex + 1)
                                   .arg(occurrences)
                                   .arg(AppointmentCapacity)});
    }
    if (occurrences > 0) {
        const EntryDates dates = DatesOf(entry);
        CheckDate(parsed.date, entry.date, dates.leapDayOn28th, year, LineField::Date,
                  repeated ? QStringLiteral("das Anfangsdatum der Wiederholung")
                           : QStringLiteral("das Datum"),
                  reasons);
        if (entry.date.kind != RuleKind::Empty && OwnRemindFrom(parsed))
            CheckDate(parsed.remindFrom, entry.remindFrom, dates.leapDayOn28th, year,
                      LineField::RemindFrom, QStringLiteral("das Erinnern-ab-Datum"), reasons);
    }
    CheckText(Mid(line, parsed.p + 1), true, reasons);
}

void BirthdayFindings(const QString& line, const BaseLine& parsed, const Birthday& entry,
                      const FindingYear& year, LineReasons& reasons) {
    CheckDateShape(parsed, entry.date, entry.remindFrom, {}, reasons);
    CheckBirthYear(line, parsed, reasons);
    CheckText(Mid(line, parsed.p + 5), false, reasons);
    const EntryDates dates = DatesOf(entry);
    CheckDate(parsed.date, entry.date, dates.leapDayOn28th, year, LineField::Date,
              QStringLiteral("das Datum"), reasons);
    if (entry.date.kind != RuleKind::Empty && OwnRemindFrom(parsed))
        CheckDate(parsed.remindFrom, entry.remindFrom, dates.leapDayOn28th, year,
                  LineField::RemindFrom, QStringLiteral("das Erinnern-ab-Datum"), reasons);
}

void SpecialDayFindings(const QString& line, const BaseLine& parsed, const SpecialDay& entry,
                        const FindingYear& year, LineReasons& reasons) {
    CheckDateShape(parsed, entry.date, entry.remindFrom, u"om", reasons);
    const QString kind = Mid(line, parsed.p + 6, 1);
    if (kind.isEmpty())
        reasons.push_back(
            {LineField::Kind,
             QStringLiteral("die Art (") + KindLetterList(u" oder ") + QStringLiteral(") fehlt")});
    else if (entry.kind == SpecialDayKind::None)
        reasons.push_back(
            {LineField::Kind,
             QStringLiteral("die Art %1 ist keiner der Buchstaben ").arg(Quoted(kind)) +
                 KindLetterList(u", ") + QStringLiteral(" (der Tag bekommt keine Farbe)")});
    CheckDate(parsed.date, entry.date, false, year, LineField::Date, QStringLiteral("das Datum"),
              reasons);
    // ot.om.xx in the remind-from field is the usual way to write an Easter-relative day: it
    // only gives no advance notice.
    if (entry.date.kind != RuleKind::Empty && OwnRemindFrom(parsed) &&
        entry.remindFrom.marker != RuleMarker::Easter)
        CheckDate(parsed.remindFrom, entry.remindFrom, false, year, LineField::RemindFrom,
                  QStringLiteral("das Erinnern-ab-Datum"), reasons);
    CheckText(Mid(line, parsed.p + 7), false, reasons);
    const QString offset = Mid(line, parsed.p + 1, 4);
    if (!entry.offsetIsNumber)
        reasons.push_back({LineField::Offset,
                           QStringLiteral("der Versatz %1 ist keine Zahl (die Erinnerungen zeigen "
                                          "den Tag nicht)")
                               .arg(Quoted(offset))});
}

QString Utf8InWindows1252Reason(qint64 firstNonUtf8Line) {
    QString reason = QStringLiteral("ist in UTF-8 geschrieben, die Datei wird aber als "
                                    "Windows-1252 gelesen");
    if (firstNonUtf8Line > 0)
        reason += QStringLiteral(", weil Zeile %1 kein UTF-8 ist").arg(firstNonUtf8Line);
    return reason + QStringLiteral("; die Umlaute erscheinen falsch");
}

QString CutLineReason() {
    return QStringLiteral("die Zeile ist l\u00e4nger als %1 Bytes, der Rest wird nicht gelesen")
        .arg(TextLineReader::MaximumLineBytes);
}

QString FullTableReason(qint64 lost, int capacity) {
    const QString what = lost == 1 ? QStringLiteral("wird nicht mehr gelesen")
                                   : QStringLiteral("diese und %1 weitere Zeilen werden nicht "
                                                    "mehr gelesen")
                                         .arg(lost - 1);
    return what +
           QStringLiteral(": die Tabelle ist voll (h\u00f6chstens %1 Eintr\u00e4ge)").arg(capacity);
}

} // namespace kalender
