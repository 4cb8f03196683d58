#pragma once

#include <QString>

namespace kalender {

// Builds a path by the program file path rule: the directory with blanks trimmed, a
// separator appended unless it is empty or already ends in one, then the file name trimmed.
QString ProgramFilePath(const QString& directory, const QString& fileName);

// The directory that holds SETTING.TXT, the base files and INFO.TXT.
class DataLocation {
public:
    DataLocation() = default;
    explicit DataLocation(QString directory) : directory_(std::move(directory)) {}

    const QString& directory() const { return directory_; }
    QString path(const QString& fileName) const { return ProgramFilePath(directory_, fileName); }

private:
    QString directory_;
};

} // namespace kalender
