#pragma once

// Reading SETTING.TXT into the settings' values.

#include "model/settings.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kalender {

class DataLocation;

// A keyed line of SETTING.TXT that is not read as the user meant it: its number, its text and
// why, in German ("„Farbe“ ist kein bekannter Schlüssel …").
struct SettingsFinding {
    qint64 line = 0;
    QString text;
    QString reason;
};

// At most this many lines of SETTING.TXT are read; the encoding is chosen from them.
constexpr qsizetype MaximumSettingLines = 100;

// True for a line "Wort: Wert": a word of letters, a colon, the value (blanks allowed around
// each). Such a line is a keyed setting, never a place.
bool IsKeyedSettingLine(const QString& line);

// Reads SETTING.TXT: line 1 the display mode keyword, line 2 the repeat horizon in years, the
// optional line 3 the place (without a readable third line the place is DefaultPlace()), and
// from line 4 on (line 3 too, when it has that form) keyed lines "Wort: Wert":
// "Vorwarnung", "Bundesland", "Wochenbeginn", each key and word value in any letter case.
// Comment lines ("[" or ";") and empty lines are skipped; a key named twice counts the first
// time. The keyed lines not read as meant go to `findings` when it is given.
void ReadSettings(const DataLocation& files, Settings& settings,
                  std::vector<SettingsFinding>* findings = nullptr);

// The same rules applied to the file's bytes.
void ReadSettingsFromBytes(const QByteArray& bytes, bool opened, Settings& settings,
                           std::vector<SettingsFinding>* findings = nullptr);

} // namespace kalender
