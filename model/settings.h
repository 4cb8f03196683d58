#pragma once

#include "model/federalstate.h"
#include "model/place.h"

#include <cstdint>
#include <optional>

namespace kalender {

enum DisplayModeValue : std::uint8_t { ShowBoth = 0, ShowMessage = 1, ShowCalendar = 2 };

// The first column of the month sheet.
enum class WeekStart : std::uint8_t { Sunday, Monday };

// "Vorwarnung": how many minutes before a timed appointment its alarm comes.
constexpr int DefaultAlarmLeadMinutes = 15;
// The longest lead "Vorwarnung" takes: a day.
constexpr int MaximumAlarmLeadMinutes = 24 * 60;

struct Settings {
    std::uint8_t DisplayMode = ShowBoth;
    double RepeatYears = 0.0;
    // Line 3, "Name;Breite;Länge": the place of the astronomical data.
    Place place = DefaultPlace();
    bool placeLineUnreadable = false; // a third line that is there but cannot be read

    // Keyed lines "Wort: Wert" from line 4 on (or as line 3).
    // "Vorwarnung: 15" minutes before an appointment's time, "0" at the time itself; none for
    // "aus".
    std::optional<int> alarmLeadMinutes = DefaultAlarmLeadMinutes;
    // "Bundesland: HE": whose statewide holidays count; none without the line.
    std::optional<FederalState> federalState;
    // "Wochenbeginn: Montag" or "Sonntag".
    WeekStart weekStart = WeekStart::Sunday;
};

} // namespace kalender
