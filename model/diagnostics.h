#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kalender {

// The three base files, in the order they are read.
enum class BaseFile : std::uint8_t { Appointments, Birthdays, SpecialDays };
inline constexpr std::array<BaseFile, 3> BaseFiles{BaseFile::Appointments, BaseFile::Birthdays,
                                                   BaseFile::SpecialDays};

// The part of a line a finding is about.
enum class LineField : std::uint8_t {
    Separators, // the line stores nothing
    Date,
    RemindFrom,
    Time,
    BirthYear,
    Offset,
    Kind,
    Text,
    Line, // the whole line: its encoding, its length, the table's room
};

// One place of a base file the reader could not read as the user meant it, with the reason in
// the words the check prints.
struct LineFinding {
    std::int64_t fileLine = 0; // 1 for the first line
    QString line;              // the line as read
    LineField field = LineField::Line;
    QString reason;
};

// Whether a base file could be read.
enum class FileReading : std::uint8_t {
    Read,
    Missing,
    NotRegularFile,
    Unreadable,
};

// What the reading of one base file found, in the order of its lines; each line's findings in
// the order of its fields.
struct FileFindings {
    FileReading reading = FileReading::Read;
    std::vector<LineFinding> lines;
};

} // namespace kalender
