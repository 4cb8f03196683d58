#pragma once

#include <QString>

namespace kalender {

// A caption as a screen reader is to read it: without the "&" that marks an access key ("&&"
// stands for a literal "&"), line breaks as they are.
inline QString WithoutAccessKeyMarks(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i; // the marked letter, or the second "&" of "&&"
        text += caption[i];
    }
    return text;
}

} // namespace kalender
