#include "basefiles/textfile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace kalender {

namespace {

bool HasNonAscii(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes stay the C1
// controls. Decoded here because opening the system's converter costs milliseconds per run.
QString DecodeWindows1252(const QByteArray& bytes) {
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte <= 0x9F ? High[byte - 0x80] : char16_t(byte));
    }
    return text;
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
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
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

TextLineReader::TextLineReader(const QString& path, qsizetype decidingLines) {
    auto file = std::make_unique<QFile>();
    status_ = OpenRegularFile(path, *file);
    if (!opened())
        return;
    device_ = std::move(file);
    decideEncoding(decidingLines);
}

TextLineReader::TextLineReader(const QByteArray& bytes, qsizetype decidingLines)
    : status_(FileOpenStatus::Opened), buffer_(bytes.left(MaximumBytes)),
      bytesRead_(buffer_.size()), atEndOfInput_(true) {
    decideEncoding(decidingLines);
}

TextLineReader::~TextLineReader() = default;

void TextLineReader::decideEncoding(qsizetype decidingLines) {
    bool nonAscii = false;
    QByteArray line;
    while (static_cast<qsizetype>(deciding_.size()) < decidingLines && splitLine(&line)) {
        nonAscii = nonAscii || HasNonAscii(line);
        // Line ends are ASCII and never part of a multi-byte sequence, so checking line by line
        // gives the answer of checking the bytes whole.
        if (firstNonUtf8Line_ == 0 && !QByteArrayView(line).isValidUtf8())
            firstNonUtf8Line_ = static_cast<qint64>(deciding_.size()) + 1;
        deciding_.push_back(std::move(line));
    }
    utf8_ = nonAscii && firstNonUtf8Line_ == 0;
    // The byte-order mark of a UTF-8 file belongs to the file, not to its first line; a file of
    // nothing but the mark is empty.
    if (utf8_ && deciding_.front().startsWith("\xEF\xBB\xBF")) {
        deciding_.front().remove(0, 3);
        if (deciding_.size() == 1 && deciding_.front().isEmpty() && !lastLineTerminated_)
            deciding_.clear();
    }
}

bool TextLineReader::fill() {
    if (atEndOfInput_)
        return false;
    buffer_.remove(0, start_);
    scan_ -= start_;
    start_ = 0;
    const qint64 wanted = std::min(ChunkBytes, MaximumBytes - bytesRead_);
    const qsizetype old = buffer_.size();
    buffer_.resize(old + wanted);
    const qint64 got = wanted > 0 ? device_->read(buffer_.data() + old, wanted) : 0;
    buffer_.resize(old + std::max<qint64>(got, 0));
    if (got <= 0) {
        atEndOfInput_ = true;
        return false;
    }
    bytesRead_ += got;
    return true;
}

bool TextLineReader::splitLine(QByteArray* line) {
    for (;;) {
        const char* data = buffer_.constData();
        const qsizetype size = buffer_.size();
        qsizetype i = scan_;
        while (i < size && data[i] != '\r' && data[i] != '\n')
            ++i;
        if (i < size) {
            // A CR at the end of the buffer may be the first half of CR LF.
            if (data[i] == '\r' && i + 1 == size && !atEndOfInput_) {
                scan_ = i;
                fill();
                continue;
            }
            if (line)
                *line = buffer_.mid(start_, i - start_);
            lastLineTerminated_ = true;
            start_ = i + (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n' ? 2 : 1);
            scan_ = start_;
            return true;
        }
        scan_ = size;
        if (fill())
            continue;
        if (start_ >= buffer_.size())
            return false;
        if (line)
            *line = buffer_.mid(start_);
        lastLineTerminated_ = false;
        start_ = scan_ = buffer_.size();
        return true;
    }
}

QString TextLineReader::decode(const QByteArray& bytes) const {
    if (!utf8_)
        return HasNonAscii(bytes) ? DecodeWindows1252(bytes) : QString::fromLatin1(bytes);
    // A mark further on is a character of the text, as when the whole file is decoded at once;
    // QString::fromUtf8 would drop it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

bool TextLineReader::nextBytes(QByteArray& bytes) {
    if (!opened())
        return false;
    if (!deciding_.empty()) {
        bytes = std::move(deciding_.front());
        deciding_.pop_front();
    } else if (!splitLine(&bytes)) {
        bytes.clear();
        return false;
    }
    ++lineNumber_;
    return true;
}

bool TextLineReader::next(QString& line) {
    if (!nextBytes(lineBytes_))
        return false;
    line = decode(lineBytes_);
    return true;
}

qint64 TextLineReader::skipRest() {
    if (!opened())
        return 0;
    qint64 count = static_cast<qint64>(deciding_.size());
    deciding_.clear();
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
