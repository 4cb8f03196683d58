#pragma once

#include <QFont>
#include <QString>

namespace kalender {

// The windows' designed faces, asked for by name: "MS Sans Serif" and "Arial" fall back to faces
// of similar width before any sans-serif face, "Courier New" to a fixed-pitch face. The twips
// layout was made for these widths; a wider fallback would cut captions off. The size is the
// designed one at the program's zoom.
QFont DesignFont(const QString& family, qreal pointSize, bool bold = false);

} // namespace kalender
