#pragma once

// Where the statewide holidays of the Länder lie: one file a Land in XTRADATE.TXT's format
// ("HE.TXT"), beside the built program or in its installation.

#include "model/federalstate.h"

#include <QString>

namespace kalender {

// "feiertage", the folder of the Länder's files beside the program.
QString FederalHolidayFolderName();

// The folder of the Länder's files: <programDirectory>/feiertage when it is a directory (the
// build), else <programDirectory>/../share/kalender/feiertage (an installation), made clean;
// the latter also when neither exists.
QString FederalHolidayDirectory(const QString& programDirectory);

// The file of one Land in that folder: "<directory>/HE.TXT"; empty without a directory.
QString FederalHolidayFile(const QString& directory, FederalState state);

// The line of --where that names the folder: "Feiertage der Bundesländer: <directory>", with
// " (fehlt)" when it is no directory.
QString FederalHolidayDirectoryText(const QString& directory);

} // namespace kalender
