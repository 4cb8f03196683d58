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

} // namespace

FileBytes ReadFileBytes(const QString& path) {
    FileBytes result;
    if (QFileInfo(path).isDir())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.opened = true;
    result.bytes = file.read(MaximumFileBytes);
    return result;
}

QString DecodeBaseFileText(const QByteArray& bytes) {
    if (HasNonAscii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
        QStringDecoder windows1252("windows-1252");
        if (windows1252.isValid())
            return windows1252.decode(bytes);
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
