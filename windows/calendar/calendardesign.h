#pragma once

// The Calendar window's design shared by the files of its roles: its places in twips, the hint
// line's texts for months and years that cannot be shown, and the clipboard's wait for a burst.

#include "model/datetext.h"
#include "views/monthview.h"

#include <QRect>
#include <QString>

namespace kalender::calendardesign {

inline constexpr int WindowLeft = 2130;
inline constexpr int WindowTop = 1590;
inline constexpr int OuterWidth = 4725;
inline constexpr int OuterHeight = 4485;
// The right and bottom edges of the controls, with the same margin as on the left: the client
// area never gets smaller than this, whatever frame the window system adds.
inline constexpr int ContentWidth = 4605;
inline constexpr int ContentHeight = 4085;

inline constexpr QRect InputFrameTwips(1125, 720, 2625, 1410);

// What the hint line says when a month or year cannot be shown.
inline QString MonthInputRange() {
    return QStringLiteral("Bitte einen Monat von 1 bis 12 eingeben");
}
inline QString YearInputRange() {
    return QStringLiteral("Bitte ein Jahr von %1 bis %2 eingeben")
        .arg(LowestYearStep)
        .arg(HighestYearStep);
}
inline QString YearStepRange() {
    return QStringLiteral("Die Jahrespfeile reichen von %1 bis %2")
        .arg(LowestYearStep)
        .arg(HighestYearStep);
}
inline QString MonthStepRange() {
    return QStringLiteral("Die Monatspfeile reichen von Januar %1 bis Dezember %2")
        .arg(LowestYearStep)
        .arg(HighestYearStep);
}
inline QString ShownMonths() {
    return QStringLiteral("Der Kalender zeigt Januar %1 bis Dezember %2")
        .arg(FirstSupportedYear)
        .arg(LastSupportedYear);
}

// Keys repeat faster than this while held; the clipboard takes the date once they stop.
inline constexpr int BurstPauseMs = 150;

} // namespace kalender::calendardesign
