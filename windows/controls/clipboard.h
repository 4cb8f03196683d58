#pragma once

#include <QString>

namespace kalender {

// Empties the clipboard, then puts the text on it. A clipboard that is not there is ignored.
void PutOnClipboard(const QString& text);

} // namespace kalender
