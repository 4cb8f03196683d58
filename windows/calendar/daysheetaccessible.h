#pragma once

namespace kalender {

// Lets a screen reader see the day sheet's cells and week numbers as children of their own,
// each with its number as name and its date and marks as description. Safe to call often.
void InstallDaySheetAccessibility();

} // namespace kalender
