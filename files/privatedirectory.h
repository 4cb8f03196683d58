#pragma once

#include <QString>

namespace kalender {

// Whether the directory is the user's own and closed to everyone else (mode 0700).
bool IsPrivateDirectory(const QString& directory);

// Makes the directory, or takes it where it is the user's own (not a link); it is then made
// 0700. A German reason when it cannot be used, else empty.
QString MakePrivateDirectory(const QString& directory);

} // namespace kalender
