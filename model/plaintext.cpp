/*
 * Replaces unwanted characters one for one in a copy, so the text keeps its length and the other
 * characters their positions.
 */
#include "model/plaintext.h"

namespace kalender {

namespace {

// A carriage return counts as a control character too.
bool IsControl(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString WithoutControlCharacters(QStringView text) {
    QString clean = text.toString();
    for (QChar& c : clean)
        if (IsControl(c.unicode()))
            c = QChar::ReplacementCharacter;
    return clean;
}

} // namespace kalender
