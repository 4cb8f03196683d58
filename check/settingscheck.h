#pragma once

#include <QString>

namespace kalender {

class DataLocation;

struct SettingsCheckResult {
    QString report; // German, one line per finding
    int findings = 0;
    QString summary; // "SETTING.TXT: keine Probleme" and the like
};

// Tells what in SETTING.TXT the program does not read as the user meant it: a file that is
// missing or cannot be read, a first line that is neither a comment nor exactly one of the
// three keywords, a second line that is not a number, a third line that is there but names no
// place "Name;Breite;Länge", and the keyed lines that the settings reader cannot read (an
// unknown key, a bad value, an unknown Bundesland, a line of no known form).
SettingsCheckResult CheckSettingsFile(const DataLocation& files);

} // namespace kalender
