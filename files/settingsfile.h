#pragma once

// Reading SETTING.TXT into the settings' values.

#include "model/settings.h"

#include <QByteArray>

namespace kalender {

class DataLocation;

// Reads SETTING.TXT: line 1 the display mode keyword, line 2 the repeat horizon in years, the
// optional line 3 the place; without a readable third line the place is DefaultPlace().
void ReadSettings(const DataLocation& files, Settings& settings);

// The same rules applied to the file's bytes.
void ReadSettingsFromBytes(const QByteArray& bytes, bool opened, Settings& settings);

} // namespace kalender
