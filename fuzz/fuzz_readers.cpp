// The input as each of the three base files and as SETTING.TXT, with the place it names.

#include "astronomy/astronomy.h"
#include "files/settingsfile.h"
#include "fuzzsupport.h"

#include <QTimeZone>

#include <limits>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kalender;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = fuzzing::LinesOfBytes(bytes);

    // The line reader that the readers use on files gives the lines of the whole-file rule.
    TextLineReader reader(bytes, std::numeric_limits<qsizetype>::max());
    QString line;
    qsizetype next = 0;
    while (reader.next(line))
        if (next >= lines.size() || lines[next++] != line)
            __builtin_trap();
    if (next != lines.size())
        __builtin_trap();

    Settings settings;
    ReadSettingsFromBytes(bytes, true, settings);
    if (settings.DisplayMode > ShowCalendar)
        __builtin_trap();
    // Whatever the third line says, the place is one the astronomical data can be computed for.
    const Place& place = settings.place;
    if (place.name.isEmpty() || !(place.latitude >= -90 && place.latitude <= 90) ||
        !(place.longitude >= -180 && place.longitude <= 180))
        __builtin_trap();
    const SunDay day = ComputeSunDay(QDate(2026, 6, 21), place, QTimeZone::utc());
    if (day.dayLengthMinutes < 0 || day.dayLengthMinutes > 1440)
        __builtin_trap();

    // The tables are large; keep them off the stack.
    auto tables = std::make_unique<DateTables>();
    for (const std::int16_t start : {std::int16_t{0}, std::int16_t{5}}) {
        // Both the settings' horizon and a fixed one: a huge or negative horizon is a path of
        // its own.
        for (double repeatYears : {settings.RepeatYears, 1.0}) {
            ReadAppointmentLines(lines, start, repeatYears, 2026, tables->AppointmentTable);
            fuzzing::CheckCount(tables->AppointmentTable);
        }
        ReadBirthdayLines(lines, start, tables->BirthdayTable);
        ReadSpecialDayLines(lines, start, tables->SpecialDayTable);
        fuzzing::CheckCounts(*tables);
    }
    double repeatYears = 1.0;
    ReadAppointmentLines(std::nullopt, 0, repeatYears, 2026, tables->AppointmentTable);
    if (tables->AppointmentTable.count != 0)
        __builtin_trap();
    return 0;
}
