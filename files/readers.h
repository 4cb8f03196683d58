#pragma once

#include "files/entryreader.h"
#include "model/datetables.h"
#include "model/ruletext.h"

#include <QStringList>

#include <optional>

namespace kalender {

struct ProgramState;

// Each reader replaces the whole contents of its table from the named file in the data
// directory; a missing or unreadable file, or anything but a regular file, leaves the table
// empty. A reader takes the file's lines one at a time and stops at the line that finds the
// table full: it splits at most capacity + 1 lines (more only past repeats that yield no
// entry), however long the file.
void ReadAppointments(const QString& fileName, ProgramState& state);
void ReadBirthdays(const QString& fileName, ProgramState& state);
void ReadSpecialDays(const QString& fileName, ProgramState& state);

// The same from a file's decoded lines; std::nullopt stands for a file that could not be opened.
// repeatYears 0 is turned into 1; currentYear is the year repeats are expanded into.
void ReadAppointmentLines(const std::optional<QStringList>& lines, std::int16_t loadStartIndex,
                          double& repeatYears, int currentYear, AppointmentTableType& table);
void ReadBirthdayLines(const std::optional<QStringList>& lines, std::int16_t loadStartIndex,
                       BirthdayTableType& table);
void ReadSpecialDayLines(const std::optional<QStringList>& lines, std::int16_t loadStartIndex,
                         SpecialDayTableType& table);

} // namespace kalender
