#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace kalender {

// The windows' zoom in percent of their designed size (15 twips to a pixel at 100 %). The keys
// step by 25 % between 100 % and 300 %; --zoom also takes the whole numbers between the steps.
inline constexpr int DefaultZoomPercent = 100;
inline constexpr int LowestZoomPercent = 100;
inline constexpr int HighestZoomPercent = 300;
inline constexpr int ZoomStepPercent = 25;

enum class ZoomCommand { None, In, Out, Reset };

// Ctrl with "+" (also "=" and Shift+"=", as keyboards send it) zooms in, Ctrl with "-" out, and
// Ctrl+0 back to 100 %; the keypad's keys count as well. Alt or Meta held asks for nothing.
ZoomCommand ZoomCommandForKey(int key, Qt::KeyboardModifiers modifiers);

// The zoom after the command: the next step above or below (from between two steps, the
// nearest one in that direction), kept within 100 % to 300 %.
int ApplyZoomCommand(int percent, ZoomCommand command);

// A zoom as given to --zoom or kept in the settings: a whole number from 100 to 300, digits
// only. Anything else is no zoom.
std::optional<int> ParseZoomPercent(const QString& text);

} // namespace kalender
