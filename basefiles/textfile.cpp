#include "basefiles/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace kalender {

namespace {

// The tables hold at most 2048 lines; this is far beyond any real base file and keeps a
// runaway file (a disk image saved under the wrong name) from filling the memory.
constexpr qint64 MaximumFileBytes = 64 * 1024 * 1024;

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

} // namespace

FileBytes ReadFileBytes(const QString& path) {
    FileBytes result;
    if (QFileInfo(path).isDir())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.opened = true;
    // Asking for the file's own size keeps read() from reserving the whole limit up front.
    const qint64 size = file.isSequential() ? 0 : file.size();
    result.bytes = file.read(size > 0 ? std::min(size, MaximumFileBytes) : MaximumFileBytes);
    return result;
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
