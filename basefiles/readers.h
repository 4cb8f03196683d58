#pragma once

#include "startup/datetables.h"

#include <QStringList>

#include <optional>

namespace kalender {

struct ProgramState;

// Each reader replaces the whole contents of its table from the named file in the data
// directory; a missing or unreadable file leaves the table empty.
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

// Reads a base file of the data directory and splits it into lines.
std::optional<QStringList> ReadBaseFileLines(const QString& path);

// The interval of a repeated appointment from the ninth character of its date.
int RepeatInterval(QChar ninthCharacter);

// 365 x repeatYears rounded half to even.
double RepeatHorizon(double repeatYears);

} // namespace kalender
