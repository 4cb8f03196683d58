#pragma once

#include "model/fieldtext.h"

#include <QString>

namespace kalender {

enum class BaseLineStatus {
    Comment,                // first character "[" or ";"
    Blank,                  // empty or only blanks
    Parsed,                 // both separators found in place
    FirstSeparatorMissing,  // no ";" within positions 1 to 11
    SecondSeparatorMissing, // no second ";" at or before position 30
};

struct BaseLine {
    BaseLineStatus status = BaseLineStatus::Blank;
    FieldText date;       // field 1, "/" turned into ".", blanks trimmed
    FieldText remindFrom; // field 2, trimmed; a copy of field 1 when blank
    int p = 0;            // 1-based position of the second ";"

    bool parsed() const { return status == BaseLineStatus::Parsed; }
};

// The line parser shared by the three base files.
BaseLine ParseBaseLine(const QString& line);

} // namespace kalender
