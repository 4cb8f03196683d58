#pragma once

#include <QByteArray>

#include <cstdint>

namespace kalender {

class DataLocation;

enum DisplayModeValue : std::uint8_t { ShowBoth = 0, ShowMessage = 1, ShowCalendar = 2 };

struct Settings {
    std::uint8_t DisplayMode = ShowBoth;
    double RepeatYears = 0.0;
};

// Reads SETTING.TXT: line 1 the display mode keyword, line 2 the repeat horizon in years.
void ReadSettings(const DataLocation& files, Settings& settings);

// The same rules applied to the file's bytes.
void ReadSettingsFromBytes(const QByteArray& bytes, bool opened, Settings& settings);

} // namespace kalender
