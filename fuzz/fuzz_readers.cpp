// The input as each of the three base files and as SETTING.TXT, with the place it names.

#include "astronomy/astronomy.h"
#include "files/settingsfile.h"
#include "fuzzsupport.h"

#include <QTimeZone>

#include <limits>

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
    std::vector<SettingsFinding> findings;
    ReadSettingsFromBytes(bytes, true, settings, &findings);
    if (settings.DisplayMode > ShowCalendar)
        __builtin_trap();
    // A lead is never negative nor longer than a day; each finding names a line that was read.
    if (settings.alarmLeadMinutes &&
        (*settings.alarmLeadMinutes < 0 || *settings.alarmLeadMinutes > MaximumAlarmLeadMinutes))
        __builtin_trap();
    for (const SettingsFinding& finding : findings)
        if (finding.line < 3 || finding.line > MaximumSettingLines + 1 || finding.reason.isEmpty())
            __builtin_trap();
    // Whatever the third line says, the place is one the astronomical data can be computed for.
    const Place& place = settings.place;
    if (place.name.isEmpty() || !(place.latitude >= -90 && place.latitude <= 90) ||
        !(place.longitude >= -180 && place.longitude <= 180))
        __builtin_trap();
    const SunDay day = ComputeSunDay(QDate(2026, 6, 21), place, QTimeZone::utc());
    if (day.dayLengthMinutes < 0 || day.dayLengthMinutes > 1440)
        __builtin_trap();

    // Both the settings' horizon and a fixed one: a huge or negative horizon is a path of its
    // own.
    CalendarModel model;
    for (double repeatYears : {settings.RepeatYears, 1.0}) {
        const ReadingContext context{2026, repeatYears, true};
        ReadAppointmentEntries(lines, context, model);
        ReadBirthdayEntries(lines, context, model);
        ReadSpecialDayEntries(lines, context, model);
        fuzzing::CheckCounts(model);
        if (model.appointmentSources.size() != model.appointments.size())
            __builtin_trap();
    }
    ReadAppointmentEntries(std::nullopt, ReadingContext{}, model);
    if (model.appointmentCount != 0 || !model.appointments.empty())
        __builtin_trap();
    return 0;
}
