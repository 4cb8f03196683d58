#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
// rule would give for the whole file if it ended there. The choice is made when a line first
// needs it, reading ahead from there, so a file of ASCII lines is read only once. Lines end as in
// SplitTextLines. At most MaximumBytes of a file are read. Of a line longer than MaximumLineBytes
// the first MaximumLineBytes are kept (less the bytes of a UTF-8 sequence cut in two) and the rest
// is dropped unread into memory, so one line never costs more than that.
class TextLineReader {
public:
    static constexpr qint64 MaximumBytes = 64 * 1024 * 1024;
    static constexpr qsizetype MaximumLineBytes = 64 * 1024;

    // Opens a regular file without ever blocking on it.
    TextLineReader(const QString& path, qsizetype decidingLines);
    // Reads from bytes held in memory, as if they were an opened file.
    TextLineReader(const QByteArray& bytes, qsizetype decidingLines);
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    FileOpenStatus status() const { return status_; }
    bool opened() const { return status_ == FileOpenStatus::Opened; }
    bool isUtf8() {
        decide();
        return utf8_;
    }
    // The number of the first line, among those the encoding was chosen from, that holds
    // non-ASCII bytes which are not UTF-8: the line that made the file Windows-1252. 0: none.
    qint64 firstNonUtf8Line() {
        decide();
        return firstNonUtf8Line_;
    }

    // The next line, false at the end of the file (or when it was not opened). The line's
    // storage is reused from one call to the next.
    bool next(QString& line);
    // The next line undecoded, false at the end.
    bool nextBytes(QByteArray& bytes);
    // The undecoded bytes of the line last handed out by next(), also after the encoding was
    // chosen by reading ahead.
    QByteArray lineBytes() const { return lineBytes_.toByteArray(); }
    // True when the line last handed out was longer than MaximumLineBytes and was cut.
    bool lineCut() const { return lineCut_; }
    // Decodes bytes of the line last handed out by the file's encoding.
    QString decode(const QByteArray& bytes);
    // The number of the line last handed out, counted from 1.
    qint64 lineNumber() const { return lineNumber_; }
    // Counts the lines not yet handed out without keeping them; afterwards next() is false.
    qint64 skipRest();
    // How much has been read from the file so far (lines read ahead to decide the encoding are
    // read again when they do not fit in one chunk).
    qint64 bytesRead() const { return bytesRead_; }

private:
    // Chooses the encoding, if not done yet, from the deciding lines not handed out yet: those
    // handed out so far are ASCII and change nothing.
    void decide();
    // The next line's bytes, the encoding chosen first where that line is the first to need it.
    bool takeLine(QByteArrayView* line);
    qint64 position() const { return bufferOffset_ + start_; }
    // Goes back to where the line at `position` begins, reading it anew if it left the buffer.
    void moveTo(qint64 position);
    // Finds the end of the line that begins at start_, reading on as needed: `end` is one past
    // its last kept byte, `next` the beginning of the line after it, `cut` whether bytes were
    // dropped. False when no line begins there.
    bool findLine(qsizetype& end, qsizetype& next, bool& cut);
    bool splitLine(QByteArrayView* line);
    bool fill();
    // Copies the line last handed out out of buffer_ before buffer_ moves.
    void keepLineBytes();
    // Drops the bytes of buffer_ from `keep` on (counted from start_) that belong to a line
    // being cut; they are counted so that positions stay those of the file.
    void dropLineTail(qsizetype keep);
    void decodeInto(QByteArrayView bytes, QString& line) const;

    FileOpenStatus status_ = FileOpenStatus::Missing;
    std::unique_ptr<QIODevice> device_;
    QByteArray buffer_;
    qsizetype start_ = 0;     // first byte of buffer_ not yet handed out
    qint64 bytesRead_ = 0;    // all reads together
    qint64 readOffset_ = 0;   // where the next read starts in the file
    qint64 bufferOffset_ = 0; // where buffer_ begins in the file
    bool atEndOfInput_ = false;
    qsizetype decidingLines_ = 0;
    bool decided_ = false;
    bool utf8_ = false;
    qint64 firstNonUtf8Line_ = 0;
    qint64 lineNumber_ = 0;
    bool splitCut_ = false; // the line last split was cut
    bool lineCut_ = false;  // the line last handed out was cut
    // The bytes of a cut line dropped so far: they lie behind the line's kept bytes in the file
    // but not in buffer_, so they are added to bufferOffset_ once that line is passed.
    qint64 droppedBytes_ = 0;
    // buffer_ before this index holds bytes whose file positions are no longer known (a cut
    // line's kept bytes after its drop was counted).
    qsizetype firstPositioned_ = 0;
    QByteArrayView lineBytes_; // into buffer_ or into keptLine_, valid until the next call
    QByteArray keptLine_;
};

// 1-based substring as the line formats count positions; positions past the end yield nothing.
QString Mid(const QString& text, int position, int length = -1);

} // namespace kalender
