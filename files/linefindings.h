#pragma once

#include "files/baseline.h"
#include "model/diagnostics.h"
#include "model/entries.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kalender {

// „text“
QString Quoted(const QString& text);

// A line or field as a report shows it: control characters made visible, long texts cut.
QString ShownLine(const QString& line);

// What the reader judges a line by besides the line: the year (and month) of reading, for which
// the markers of a date are resolved, and the repeat horizon.
struct FindingYear {
    int year = 2000;
    int month = 1;
    double repeatYears = 1.0;
};

// The findings of one line, in the order of its fields.
using LineReasons = std::vector<std::pair<LineField, QString>>;

// Why a line with a separator out of place stores nothing.
QString SeparatorReason(BaseLineStatus status);

// The findings of a parsed line of each file, from the line, its fields and the entry read from
// it. An appointment's `occurrences` are the table indexes it asks for, `firstIndex` its first.
void AppointmentFindings(const QString& line, const BaseLine& parsed, const Appointment& entry,
                         std::int64_t occurrences, int firstIndex, const FindingYear& year,
                         LineReasons& reasons);
void BirthdayFindings(const QString& line, const BaseLine& parsed, const Birthday& entry,
                      const FindingYear& year, LineReasons& reasons);
void SpecialDayFindings(const QString& line, const BaseLine& parsed, const SpecialDay& entry,
                        const FindingYear& year, LineReasons& reasons);

// A line saved as UTF-8 in a file that other lines make Windows-1252 shows its umlauts wrong
// ("GlÃ¼hwein"); `firstNonUtf8Line` is the line that made the file Windows-1252 (0: unknown).
QString Utf8InWindows1252Reason(qint64 firstNonUtf8Line);

// A line longer than the reader keeps.
QString CutLineReason();

// The lines behind a full table that would store something: `lost` of them, at most `capacity`
// entries.
QString FullTableReason(qint64 lost, int capacity);

} // namespace kalender
