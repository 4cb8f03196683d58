#pragma once

// Measures in the window designs are given in twips. At 96 logical DPI one pixel is 15 twips;
// Qt's high-DPI scaling maps the logical pixels to device pixels.

#include <QRect>
#include <QSize>

namespace kalender {

inline constexpr int TwipsPerPixel = 15;

// Converts twips to logical pixels, rounding to the nearest pixel (symmetrically around zero).
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

// A rectangle given in twips, in logical pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

// A size given in twips, in logical pixels.
inline QSize TwipsSize(int w, int h) {
    return QSize(TwipsToPixels(w), TwipsToPixels(h));
}

} // namespace kalender
