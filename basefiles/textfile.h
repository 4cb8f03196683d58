#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class QIODevice;

namespace kalender {

// Why a file could or could not be opened for reading.
enum class FileOpenStatus {
    Opened,
    Missing,        // nothing of that name, or a dangling link
    NotRegularFile, // a directory, a FIFO, a device or a socket: never read, so never waited on
    Unreadable,     // a regular file that cannot be opened
};

// Windows-1252, unless the bytes are valid UTF-8 (with or without a byte-order mark) that holds
// non-ASCII characters: then UTF-8, so a file saved by a Linux editor keeps its umlauts.
QString DecodeBaseFileText(const QByteArray& bytes);

// Lines end at CR, CR LF or a lone LF; the terminator of the last line yields no extra line.
QStringList SplitTextLines(const QString& text);

// True when the bytes hold a multi-byte UTF-8 sequence: in a line read as Windows-1252 the mark
// of text saved as UTF-8 ("GlÃ¼hwein").
bool ContainsUtf8Sequence(const QByteArray& bytes);

// Hands out a text file's lines one at a time, reading it in chunks, so that a reader which
// stops after n lines never splits, decodes or holds more than those n lines and one chunk.
// The encoding is chosen once from the first `decidingLines` lines, by the rule of
// DecodeBaseFileText; a reader that takes no more lines than that sees exactly the lines the
// rule would give for the whole file if it ended there. Lines end as in SplitTextLines. At most
// MaximumBytes of a file are read.
class TextLineReader {
public:
    static constexpr qint64 MaximumBytes = 64 * 1024 * 1024;

    // Opens a regular file without ever blocking on it.
    TextLineReader(const QString& path, qsizetype decidingLines);
    // Reads from bytes held in memory, as if they were an opened file.
    TextLineReader(const QByteArray& bytes, qsizetype decidingLines);
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    FileOpenStatus status() const { return status_; }
    bool opened() const { return status_ == FileOpenStatus::Opened; }
    bool isUtf8() const { return utf8_; }
    // The number of the first line, among those the encoding was chosen from, that holds
    // non-ASCII bytes which are not UTF-8: the line that made the file Windows-1252. 0: none.
    qint64 firstNonUtf8Line() const { return firstNonUtf8Line_; }

    // The next line, false at the end of the file (or when it was not opened).
    bool next(QString& line);
    // The next line undecoded, false at the end.
    bool nextBytes(QByteArray& bytes);
    // The undecoded bytes of the line last handed out by next().
    const QByteArray& lineBytes() const { return lineBytes_; }
    // Decodes bytes of the line last handed out by the file's encoding.
    QString decode(const QByteArray& bytes) const;
    // The number of the line last handed out, counted from 1.
    qint64 lineNumber() const { return lineNumber_; }
    // Counts the lines not yet handed out without keeping them; afterwards next() is false.
    qint64 skipRest();
    // How much of the file has been read so far.
    qint64 bytesRead() const { return bytesRead_; }

private:
    void decideEncoding(qsizetype decidingLines);
    bool splitLine(QByteArray* line);
    bool fill();

    FileOpenStatus status_ = FileOpenStatus::Missing;
    std::unique_ptr<QIODevice> device_;
    QByteArray buffer_;
    qsizetype start_ = 0; // first byte of buffer_ not yet split off
    qsizetype scan_ = 0;  // where the search for the next line end goes on
    qint64 bytesRead_ = 0;
    bool atEndOfInput_ = false;
    bool lastLineTerminated_ = true; // the line split last ended in CR, LF or CR LF
    bool utf8_ = false;
    qint64 firstNonUtf8Line_ = 0;
    qint64 lineNumber_ = 0;
    std::deque<QByteArray> deciding_; // the lines the encoding was chosen from, not handed out
    QByteArray lineBytes_;
};

// 1-based substring as the line formats count positions; positions past the end yield nothing.
QString Mid(const QString& text, int position, int length = -1);

} // namespace kalender
