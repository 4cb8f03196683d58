#pragma once

#include "files/programstate.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalender::fixtures {

// A data directory of its own for one test, with files written in Windows-1252 and CR LF.
class DataDirectory {
public:
    DataDirectory() { EXPECT_TRUE(dir_.isValid()); }

    QString path() const { return dir_.path(); }

    void writeBytes(const QString& name, const QByteArray& bytes) const {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Lines joined with CR LF, the last one ended too.
    void write(const QString& name, const QStringList& lines) const {
        QStringEncoder encoder("windows-1252");
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += QByteArray(encoder.encode(line)) + "\r\n";
        writeBytes(name, bytes);
    }

private:
    QTemporaryDir dir_;
};

// A program state over a data directory, with today and the time of day fixed.
inline void Prepare(ProgramState& state, const DataDirectory& dir, QDate today,
                    QTime now = QTime(12, 0)) {
    state.files = DataLocation(dir.path());
    state.clock.fixDate(today);
    state.clock.fixTime(now);
}

} // namespace kalender::fixtures
