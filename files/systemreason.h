#pragma once

#include <QString>

namespace kalender {

// The German reason for an errno of a file operation (open, stat, write, rename, a link
// followed), as the messages about writing a file give it.
QString SystemReason(int error);

} // namespace kalender
