#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kalender {

// Gives standard input, output and error a descriptor each before anything opens a file: a
// stream the caller closed is put on /dev/null opened for reading only, so that writing to it
// fails as writing to a closed stream does, and no file opened later takes its number.
void ProtectStandardStreams();

// For the modes that write to standard output or a file: a write to a closed pipe or past the
// file size limit (`ulimit -f`) fails with EPIPE or EFBIG, which the mode names, instead of
// ending the program by SIGPIPE or SIGXFSZ without a word. Not for the windows: the programs
// they start would inherit the ignored signals.
void IgnoreWriteSignals();

// The one way the terminal's modes write to standard output. Every write and the final flush are
// checked; finish() names the first failure on standard error, in German, and turns the mode's
// status into 1.
class StandardOutput {
public:
    // Text goes out as UTF-8 without control characters.
    void writeText(QStringView text);
    // Bytes that are already a file format of their own (iCalendar), unchanged.
    void writeBytes(QByteArrayView bytes);
    // Whether a write has failed already: a long output stops there.
    bool failed() const { return error_ != 0; }
    // Flushes; returns `status`, or 1 (with the message) when anything could not be written.
    int finish(int status);

private:
    void fail();
    int error_ = 0; // errno of the first failure
};

} // namespace kalender
