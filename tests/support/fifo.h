#pragma once

#include "support/testdata.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalender::fixtures {

// Puts a FIFO in the data directory under the given name.
inline QString MakeFifo(const DataDirectory& dir, const QString& name) {
    const QString path = QDir(dir.path()).filePath(name);
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

// Runs `work`, which reads a path that names a FIFO. Should it block in spite of everything, a
// writer is opened and closed, so that the test fails instead of hanging.
template <typename Work> void WithoutBlockingOn(const QString& fifo, Work work) {
    auto running = std::async(std::launch::async, work);
    while (running.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading the FIFO " << fifo.toStdString() << " blocked";
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    running.get();
}

} // namespace kalender::fixtures
