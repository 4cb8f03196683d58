#pragma once

#include "model/ruletext.h"

#include <QString>

namespace kalender {

// A date field as --check judges and quotes it: the field's markers replaced for the year (and
// month) of the check, as the reader's rule names that day, in the characters the file gives
// ("xx" the year after the first six characters, "mm" the month and year after the first
// three, "ot" and "om" Easter's day and month; a birthday of 29 February on the 28th in a
// common year). A text without markers stays as written.
QString DateTextFor(QStringView text, RuleField field, int year, int month);

} // namespace kalender
