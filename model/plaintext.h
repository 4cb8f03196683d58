#pragma once

#include <QString>
#include <QStringView>

namespace kalender {

// The text with every control character but tab and line feed (C0, DEL and C1) replaced by
// U+FFFD, so that a base file's escape sequences reach no terminal and no file format that
// forbids them.
QString WithoutControlCharacters(QStringView text);

} // namespace kalender
