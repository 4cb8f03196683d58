#include "check/basefilecheck.h"

#include "check/checkreport.h"
#include "check/settingscheck.h"
#include "check/zonecheck.h"
#include "files/entryreader.h"
#include "files/federalholidays.h"
#include "files/linefindings.h"
#include "files/programstate.h"
#include "files/settingsfile.h"
#include "files/systemzone.h"

#include <QFileInfo>
#include <QStringList>

namespace kalender {

namespace {

// The reader's findings of one file, a report line for each line with its reasons in the order of
// the fields; returns the number of lines named.
int ReportFile(const QString& name, const FileFindings& findings, QString& report,
               QString& summary) {
    if (findings.reading != FileReading::Read) {
        summary = name + QStringLiteral(": ") + OpenProblem(findings.reading);
        return 1;
    }
    int lines = 0;
    for (std::size_t i = 0; i < findings.lines.size();) {
        const LineFinding& first = findings.lines[i];
        QStringList reasons;
        for (; i < findings.lines.size() && findings.lines[i].fileLine == first.fileLine; ++i)
            reasons << findings.lines[i].reason;
        report += ReportLine(name, first.fileLine, first.line, reasons);
        ++lines;
    }
    summary = lines == 0   ? name + QStringLiteral(": keine Probleme")
              : lines == 1 ? name + QStringLiteral(": 1 Zeile mit Problemen")
                           : name + QStringLiteral(": %1 Zeilen mit Problemen").arg(lines);
    return lines;
}

} // namespace

CheckResult CheckBaseFiles(ProgramState& state) {
    // A reading of its own, so the state stays as it is.
    Settings settings;
    ReadSettings(state.files, settings);
    const QDate today = state.clock.today();
    CalendarModel model;
    ReadCalendarModel(
        state.files, ReadingContext{today.year(), settings.RepeatYears, false, true, today.month()},
        model);

    const SettingsCheckResult settingsCheck = CheckSettingsFile(state.files);
    const ZoneCheckResult zoneCheck = CheckTimeZone(SystemAstronomyZone());
    CheckResult result{settingsCheck.report + zoneCheck.report,
                       settingsCheck.findings + zoneCheck.findings};
    // A Land whose holidays cannot be read would show none of them, and say nothing.
    if (settings.federalState && !state.federalHolidayDirectory.isEmpty()) {
        const QString file =
            FederalHolidayFile(state.federalHolidayDirectory, *settings.federalState);
        if (!QFileInfo(file).isFile()) {
            result.report += QStringLiteral("Bundesland %1: die Datei seiner Feiertage „%2“ "
                                            "fehlt; es gelten nur die Feiertage aus XTRADATE.TXT\n")
                                 .arg(FederalStateCode(*settings.federalState), file);
            ++result.findings;
        }
    }
    QStringList summaries{settingsCheck.summary};
    for (const BaseFile file : BaseFiles) {
        QString summary;
        result.findings +=
            ReportFile(BaseFileName(file), model.findingsOf(file), result.report, summary);
        summaries << summary;
    }
    result.report += summaries.join(u'\n') + u'\n';
    return result;
}

} // namespace kalender
