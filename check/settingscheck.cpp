#include "check/settingscheck.h"

#include "check/checkreport.h"
#include "files/datalocation.h"
#include "files/settingsfile.h"
#include "files/textfile.h"
#include "model/numbertext.h"
#include "model/place.h"

namespace kalender {

namespace {

const QString FileName = QStringLiteral("SETTING.TXT");

bool IsComment(const QString& line) {
    return line.startsWith(u'[') || line.startsWith(u';');
}

QString DisplayModeProblem(bool present, const QString& line) {
    if (IsComment(line) || line == u"ShowBoth" || line == u"ShowMessage" || line == u"ShowCalendar")
        return QString();
    const QString keywords = QStringLiteral("„ShowBoth“, „ShowMessage“ oder „ShowCalendar“");
    if (!present)
        return QStringLiteral("fehlt; erwartet ") + keywords +
               QStringLiteral(", es gilt „ShowCalendar“");
    return QStringLiteral("ist keines der Schl\u00fcsselw\u00f6rter ") + keywords +
           QStringLiteral(" (genau so geschrieben, ohne Leerzeichen); es gilt „ShowCalendar“");
}

QString RepeatYearsProblem(bool present, const QString& line) {
    if (IsNumberText(line))
        return QString();
    if (!present)
        return QStringLiteral("fehlt; erwartet die Jahre f\u00fcr die Wiederholungen, es gilt 1");
    if (!BeginsWithNumber(line))
        return QStringLiteral("ist keine Zahl; erwartet die Jahre f\u00fcr die Wiederholungen, "
                              "es gilt 1");
    return QStringLiteral("ist keine Zahl (Dezimalpunkt statt Komma); gelesen wird nur %1")
        .arg(LeadingNumber(line));
}

// The optional third line: the place of the astronomical data.
QString PlaceProblem(bool present, const QString& line) {
    if (!present || line.trimmed().isEmpty() || IsKeyedSettingLine(line) || ParsePlace(line))
        return QString();
    return QStringLiteral("ist kein Ort \u201eName;Breite;L\u00e4nge\u201c (Breite -90 bis 90, "
                          "L\u00e4nge -180 bis 180, \u201e.\u201c oder \u201e,\u201c vor den "
                          "Nachkommastellen); es gilt ") +
           DefaultPlace().name;
}

} // namespace

SettingsCheckResult CheckSettingsFile(const DataLocation& files) {
    SettingsCheckResult result;
    TextLineReader file(files.path(FileName), MaximumSettingLines);
    if (!file.opened()) {
        result.findings = 1;
        result.summary = FileName + QStringLiteral(": ") + OpenProblem(file.status()) +
                         QStringLiteral("; es gilt „ShowCalendar“ und 1 Jahr");
        return result;
    }
    QString lines[3];
    bool present[3] = {false, false, false};
    present[0] = file.next(lines[0]);
    present[1] = present[0] && file.next(lines[1]);
    present[2] = present[1] && file.next(lines[2]);
    const QString problems[3] = {DisplayModeProblem(present[0], lines[0]),
                                 RepeatYearsProblem(present[1], lines[1]),
                                 PlaceProblem(present[2], lines[2])};
    for (int i = 0; i < 3; ++i) {
        if (problems[i].isEmpty())
            continue;
        ++result.findings;
        result.report += ReportLine(FileName, i + 1, lines[i], {problems[i]});
    }
    // The keyed lines, as the settings reader found them.
    Settings settings;
    std::vector<SettingsFinding> keyed;
    ReadSettings(files, settings, &keyed);
    for (const SettingsFinding& finding : keyed) {
        ++result.findings;
        result.report += ReportLine(FileName, finding.line, finding.text, {finding.reason});
    }
    result.summary =
        result.findings == 0 ? FileName + QStringLiteral(": keine Probleme")
        : result.findings == 1
            ? FileName + QStringLiteral(": 1 Zeile mit Problemen")
            : FileName + QStringLiteral(": %1 Zeilen mit Problemen").arg(result.findings);
    return result;
}

} // namespace kalender
