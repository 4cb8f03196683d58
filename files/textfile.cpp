#include "files/textfile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <cerrno>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A mark further on is a character of the text, as when the whole file is decoded at once;
// QString::fromUtf8 would drop it. Decoded into the line's own storage: UTF-8 never gives more
// UTF-16 units than it has bytes.
void DecodeUtf8Into(QByteArrayView bytes, QString& line) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
    line.resize(bytes.size());
    const QChar* end = utf8.appendToBuffer(line.data(), bytes);
    line.truncate(end - line.constData());
}

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace kalender {

namespace {

// Sixteen bytes at a time where SSE2 is there (every x86-64), eight elsewhere: the reading of a
// full table passes every byte through these two.
bool HasNonAscii(QByteArrayView bytes) {
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (_mm_movemask_epi8(chunk) != 0)
            return true;
    }
#endif
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080u)
            return true;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return true;
    }
    return false;
}

// Where the next CR or LF is, from `i` on; `size` when there is none.
qsizetype FindLineEnd(const char* data, qsizetype i, qsizetype size) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        if (found != 0)
            return i + __builtin_ctz(static_cast<unsigned>(found));
    }
#endif
    while (i < size && data[i] != '\r' && data[i] != '\n')
        ++i;
    return i;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes stay the C1
// controls. Decoded here because opening the system's converter costs milliseconds per run.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ =
            QChar(byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

// The same into a string whose storage is reused: Latin-1 first (Qt's fast widening, in place
// when the string has room), then the bytes where Windows-1252 differs.
void DecodeWindows1252Into(QByteArrayView bytes, QString& text) {
    text = QLatin1StringView(bytes.data(), bytes.size());
    if (!HasNonAscii(bytes))
        return;
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80 && byte <= 0x9F)
            out[i] = QChar(Windows1252High[byte - 0x80]);
    }
}

#ifdef Q_OS_UNIX
// A regular file is opened without O_NONBLOCK mattering; anything else in its place (a FIFO
// above all, whose open and read would wait for a writer) is refused before and after opening.
FileOpenStatus OpenRegularFile(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return FileOpenStatus::Missing;
    struct stat before {};
    if (::stat(name.constData(), &before) != 0)
        return errno == EACCES ? FileOpenStatus::Unreadable : FileOpenStatus::Missing;
    if (!S_ISREG(before.st_mode))
        return FileOpenStatus::NotRegularFile;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileOpenStatus::Missing : FileOpenStatus::Unreadable;
    // The name may have been replaced between stat() and open().
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return FileOpenStatus::NotRegularFile;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileOpenStatus::Unreadable;
    }
    return FileOpenStatus::Opened;
}
#else
// Windows has no FIFOs to wait on under a file's name; a directory or device is still refused.
FileOpenStatus OpenRegularFile(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (!info.exists())
        return FileOpenStatus::Missing;
    if (!info.isFile())
        return FileOpenStatus::NotRegularFile;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? FileOpenStatus::Opened : FileOpenStatus::Unreadable;
}
#endif

constexpr qint64 ChunkBytes = 64 * 1024;

bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Where a line is cut at `limit` bytes: before a UTF-8 sequence that the limit would split, so
// that the kept bytes of a UTF-8 line stay UTF-8. `data` holds more than `limit` bytes.
qsizetype CutPoint(const char* data, qsizetype limit) {
    const auto at = [data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    qsizetype cut = limit;
    while (cut > limit - 3 && IsContinuation(at(cut)))
        --cut;
    return at(cut) >= 0xC2 && at(cut) <= 0xF4 ? cut : limit;
}

} // namespace

bool ContainsUtf8Sequence(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char lead = data[i];
        if (lead < 0xC2 || lead > 0xF4)
            continue;
        const qsizetype length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > size)
            continue;
        // The second byte's range excludes overlong forms, surrogates and code points above
        // U+10FFFF.
        const unsigned char second = data[i + 1];
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            continue;
        bool valid = true;
        for (qsizetype k = 2; k < length; ++k)
            valid = valid && IsContinuation(data[i + k]);
        if (valid)
            return true;
    }
    return false;
}

TextLineReader::TextLineReader(const QString& path, qsizetype decidingLines)
    : decidingLines_(decidingLines) {
    auto file = std::make_unique<QFile>();
    status_ = OpenRegularFile(path, *file);
    if (!opened())
        return;
    device_ = std::move(file);
    // One chunk and the start of a line: the buffer is never made larger for a file of
    // ordinary lines.
    buffer_.reserve(ChunkBytes + 1024);
}

TextLineReader::TextLineReader(const QByteArray& bytes, qsizetype decidingLines)
    : status_(FileOpenStatus::Opened), buffer_(bytes.left(MaximumBytes)),
      bytesRead_(buffer_.size()), readOffset_(buffer_.size()), atEndOfInput_(true),
      decidingLines_(decidingLines) {}

TextLineReader::~TextLineReader() = default;

void TextLineReader::decide() {
    if (decided_)
        return;
    decided_ = true;
    if (!opened())
        return;
    const qint64 from = position();
    bool nonAscii = false;
    bool bom = false;
    QByteArrayView line;
    for (qint64 lines = lineNumber_; lines < decidingLines_ && splitLine(&line); ++lines) {
        if (lines == 0)
            bom = line.startsWith("\xEF\xBB\xBF");
        // Line ends are ASCII and never part of a multi-byte sequence, so checking line by line
        // gives the answer of checking the bytes whole; an ASCII line is valid UTF-8.
        if (HasNonAscii(line)) {
            nonAscii = true;
            if (firstNonUtf8Line_ == 0 && !line.isValidUtf8())
                firstNonUtf8Line_ = lines + 1;
        }
    }
    utf8_ = nonAscii && firstNonUtf8Line_ == 0;
    // The byte-order mark of a UTF-8 file belongs to the file, not to its first line; a file of
    // nothing but the mark is empty.
    moveTo(lineNumber_ == 0 && utf8_ && bom ? 3 : from);
}

void TextLineReader::moveTo(qint64 position) {
    if (position >= bufferOffset_ + firstPositioned_ &&
        position <= bufferOffset_ + buffer_.size()) {
        start_ = static_cast<qsizetype>(position - bufferOffset_);
        return;
    }
    // Only regular files are read, so they can be read again.
    if (device_ && device_->seek(position)) {
        keepLineBytes();
        buffer_.resize(0); // keeps the storage
        start_ = 0;
        firstPositioned_ = 0;
        droppedBytes_ = 0;
        bufferOffset_ = position;
        readOffset_ = position;
        atEndOfInput_ = false;
    }
}

bool TextLineReader::takeLine(QByteArrayView* line) {
    if (!opened())
        return false;
    if (!decided_ && lineNumber_ >= decidingLines_)
        decided_ = true; // the deciding lines were all ASCII
    const qint64 from = position();
    QByteArrayView bytes;
    if (!splitLine(&bytes))
        return false;
    if (!decided_ && HasNonAscii(bytes)) {
        moveTo(from); // still in the buffer: reading on drops only what lies before the line
        decide();
        // Without the byte-order mark, a file that holds nothing else has no line.
        if (!splitLine(&bytes))
            return false;
    }
    if (line)
        *line = bytes;
    lineCut_ = splitCut_;
    ++lineNumber_;
    return true;
}

void TextLineReader::keepLineBytes() {
    const char* data = lineBytes_.data();
    if (data == nullptr || data < buffer_.constData() ||
        data > buffer_.constData() + buffer_.size())
        return;
    keptLine_ = lineBytes_.toByteArray();
    lineBytes_ = keptLine_;
}

void TextLineReader::dropLineTail(qsizetype keep) {
    droppedBytes_ += buffer_.size() - start_ - keep;
    buffer_.resize(start_ + keep);
}

bool TextLineReader::fill() {
    if (atEndOfInput_)
        return false;
    // Both the move below and a larger buffer_ would leave the line's view dangling.
    keepLineBytes();
    if (start_ > 0) {
        // Moved by hand: QByteArray::remove() at the front only moves its begin, and the next
        // chunk would then not fit into the storage.
        const qsizetype rest = buffer_.size() - start_;
        std::memmove(buffer_.data(), buffer_.constData() + start_, static_cast<std::size_t>(rest));
        buffer_.resize(rest);
        bufferOffset_ += start_;
        firstPositioned_ = std::max<qsizetype>(0, firstPositioned_ - start_);
        start_ = 0;
    }
    const qint64 wanted = std::min(ChunkBytes, MaximumBytes - readOffset_);
    const qsizetype old = buffer_.size();
    buffer_.resize(old + wanted);
    const qint64 got = wanted > 0 ? device_->read(buffer_.data() + old, wanted) : 0;
    buffer_.resize(old + std::max<qint64>(got, 0));
    if (got <= 0) {
        atEndOfInput_ = true;
        return false;
    }
    bytesRead_ += got;
    readOffset_ += got;
    return true;
}

bool TextLineReader::findLine(qsizetype& end, qsizetype& next, bool& cut) {
    // Offsets count from start_: fill() moves the bytes, not what lies after start_.
    qsizetype scan = 0;
    qsizetype kept = -1; // where a line longer than the limit is cut; -1 while it is not
    for (;;) {
        const char* data = buffer_.constData() + start_;
        qsizetype size = buffer_.size() - start_;
        const qsizetype i = FindLineEnd(data, scan, size);
        if (i < size) {
            // A CR at the end of the buffer may be the first half of CR LF.
            if (data[i] == '\r' && i + 1 == size && !atEndOfInput_) {
                scan = i;
                fill();
                continue;
            }
            if (kept < 0 && i > MaximumLineBytes)
                kept = CutPoint(data, MaximumLineBytes);
            cut = kept >= 0;
            end = cut ? kept : i;
            next = i + (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n' ? 2 : 1);
            return true;
        }
        // No line end yet: of a line past the limit only the kept bytes stay in memory. Bytes
        // held in memory from the start are never dropped: they could not be read again.
        if (device_ && size > (kept < 0 ? MaximumLineBytes : kept)) {
            if (kept < 0)
                kept = CutPoint(data, MaximumLineBytes);
            dropLineTail(kept);
            size = kept;
        }
        scan = size;
        if (fill())
            continue;
        if (size == 0)
            return false;
        if (kept < 0 && size > MaximumLineBytes)
            kept = CutPoint(data, MaximumLineBytes);
        cut = kept >= 0;
        end = cut ? kept : size;
        next = size;
        return true;
    }
}

bool TextLineReader::splitLine(QByteArrayView* line) {
    qsizetype end = 0;
    qsizetype next = 0;
    bool cut = false;
    if (!findLine(end, next, cut))
        return false;
    if (line)
        *line = QByteArrayView(buffer_.constData() + start_, end);
    start_ += next;
    splitCut_ = cut;
    if (droppedBytes_ > 0) {
        // The dropped bytes lay before start_: from here on buffer_ maps to the file again.
        bufferOffset_ += droppedBytes_;
        droppedBytes_ = 0;
        firstPositioned_ = start_;
    }
    return true;
}

void TextLineReader::decodeInto(QByteArrayView bytes, QString& line) const {
    if (utf8_)
        DecodeUtf8Into(bytes, line);
    else
        DecodeWindows1252Into(bytes, line);
}

QString TextLineReader::decode(const QByteArray& bytes) {
    decide();
    QString line;
    decodeInto(bytes, line);
    return line;
}

bool TextLineReader::nextBytes(QByteArray& bytes) {
    lineBytes_ = QByteArrayView();
    QByteArrayView line;
    if (!takeLine(&line)) {
        bytes.clear();
        return false;
    }
    bytes = line.toByteArray();
    return true;
}

bool TextLineReader::next(QString& line) {
    // Cleared first: the old line is not worth keeping while the next one is read.
    lineBytes_ = QByteArrayView();
    QByteArrayView bytes;
    if (!takeLine(&bytes)) {
        lineCut_ = false;
        return false;
    }
    lineBytes_ = bytes;
    decodeInto(lineBytes_, line);
    return true;
}

qint64 TextLineReader::skipRest() {
    if (!opened())
        return 0;
    decide();
    lineBytes_ = QByteArrayView();
    lineCut_ = false;
    qint64 count = 0;
    while (splitLine(nullptr))
        ++count;
    lineNumber_ += count;
    return count;
}

QString DecodeBaseFileText(const QByteArray& bytes) {
    if (HasNonAscii(bytes)) {
        // Stateless: a sequence cut off at the end of the file is an error, not pending input.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
        return DecodeWindows1252(bytes);
    }
    return QString::fromLatin1(bytes);
}

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString Mid(const QString& text, int position, int length) {
    if (position < 1 || position > text.size())
        return QString();
    return text.mid(position - 1, length);
}

} // namespace kalender
