#pragma once

#include <QIcon>

namespace kalender {

// The windows' icon, drawn from desktop/kalender.svg at the build (tools/iconpixels) at the sizes
// the X11 platform asks for: the same pixels as the SVG gives, without loading Qt SVG at start.
QIcon ProgramIcon();

// One size of it: premultiplied ARGB, a row after row of `size` pixels of 4 bytes.
struct WindowIconImage {
    int size;
    const unsigned char* pixels;
};
extern const WindowIconImage WindowIconImages[4];

} // namespace kalender
