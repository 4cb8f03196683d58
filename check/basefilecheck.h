#pragma once

#include <QString>

namespace kalender {

struct ProgramState;

struct CheckResult {
    QString report; // German, one line per problem line, then one summary line per file
    int findings;   // the number of problem lines in all three files
};

// Reads SETTING.TXT and the three base files of the data directory, read-only, and tells which
// lines the program cannot use as they are written: a line that stores nothing although it is
// neither a comment nor blank, a date or remind-from date that cannot be read once its markers
// are resolved for the current year, a repeat interval that is no base-36 digit, a line that is
// dropped because its table is full; and a time zone the time-zone data do not hold
// (CheckTimeZone). Leaves the state as it is.
CheckResult CheckBaseFiles(ProgramState& state);

} // namespace kalender
