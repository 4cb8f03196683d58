#pragma once

#include <QString>

namespace kalender {

// Builds a path by the program file path rule: the directory with blanks trimmed, a
// separator appended unless it is empty or already ends in one, then the file name trimmed.
QString ProgramFilePath(const QString& directory, const QString& fileName);

// The same without trimming: a directory named by the user or found by the program is taken as
// written.
QString FilePathIn(const QString& directory, const QString& fileName);

// The directory that holds SETTING.TXT, the base files and INFO.TXT, as chosen: the trimming of
// the program file path rule is applied where the program's own directory is chosen.
class DataLocation {
public:
    DataLocation() = default;
    explicit DataLocation(QString directory) : directory_(std::move(directory)) {}

    const QString& directory() const { return directory_; }
    // No directory names no file: never one of the working directory.
    QString path(const QString& fileName) const {
        return directory_.isEmpty() ? QString() : FilePathIn(directory_, fileName);
    }

private:
    QString directory_;
};

} // namespace kalender
