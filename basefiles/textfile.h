#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kalender {

struct FileBytes {
    bool opened = false;
    QByteArray bytes;
};

// Reads a file read-only. A missing file, a directory or an unreadable file is not opened.
FileBytes ReadFileBytes(const QString& path);

// Windows-1252, unless the bytes are valid UTF-8 (with or without a byte-order mark) that holds
// non-ASCII characters: then UTF-8, so a file saved by a Linux editor keeps its umlauts.
QString DecodeBaseFileText(const QByteArray& bytes);

// Lines end at CR, CR LF or a lone LF; the terminator of the last line yields no extra line.
QStringList SplitTextLines(const QString& text);

// 1-based substring as the line formats count positions; positions past the end yield nothing.
QString Mid(const QString& text, int position, int length = -1);

} // namespace kalender
