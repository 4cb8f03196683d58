#pragma once

// Measures in the window designs are given in twips. At 100 % zoom and 96 logical DPI one pixel
// is 15 twips; the program's zoom (windows/controls/zoom.h) scales every measure, and Qt's high-DPI
// scaling maps the logical pixels to device pixels on top of that.

#include <QRect>
#include <QSize>

#include <cmath>

namespace kalender {

inline constexpr int TwipsPerPixel = 15;

namespace detail {
// The zoom in percent that every conversion uses; written only by SetZoomPercent.
inline int zoomPercent = 100;
} // namespace detail

inline int ZoomPercent() {
    return detail::zoomPercent;
}

// Converts twips to logical pixels at the zoom, rounding to the nearest pixel (symmetrically
// around zero).
constexpr int TwipsToPixels(int twips, int zoomPercent) {
    const long long scaled = static_cast<long long>(twips) * zoomPercent; // twips × [100, 300]
    constexpr long long Unit = TwipsPerPixel * 100LL;
    return static_cast<int>(scaled >= 0 ? (scaled + Unit / 2) / Unit
                                        : -((-scaled + Unit / 2) / Unit));
}

// At the program's zoom.
inline int TwipsToPixels(int twips) {
    return TwipsToPixels(twips, ZoomPercent());
}

// A rectangle given in twips, in logical pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

inline QRect TwipsRect(const QRect& twips) {
    return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// A size given in twips, in logical pixels.
inline QSize TwipsSize(int w, int h) {
    return QSize(TwipsToPixels(w), TwipsToPixels(h));
}

// A designed width in pixels (a bevel, a frame line) at the zoom: at least one pixel.
inline int ZoomedPixels(int pixels) {
    const int zoomed = (pixels * ZoomPercent() + 50) / 100;
    return zoomed < 1 ? 1 : zoomed;
}

// A designed font size in points at a zoom. The designed sizes are whole pixels (steps of 0.75
// points at 96 DPI); a zoomed size is rounded down to a whole pixel, since a text grows with its
// size rounded up and would no longer fit its twips. 100 % keeps every size as it is.
inline double ZoomedPoints(double points, int zoomPercent) {
    if (zoomPercent == 100)
        return points;
    const long long pixels100 = std::llround(points * 4.0 / 3.0);
    return static_cast<double>(pixels100 * zoomPercent / 100) * 0.75;
}

// The designed size of a size zoomed by ZoomedPoints: the smallest whole pixel size that zooms to
// it (the rounding down loses nothing, as zooms are 100 % or more).
inline double DesignPoints(double zoomedPoints, int zoomPercent) {
    if (zoomPercent == 100)
        return zoomedPoints;
    const long long pixels = std::llround(zoomedPoints * 4.0 / 3.0);
    return static_cast<double>((pixels * 100 + zoomPercent - 1) / zoomPercent) * 0.75;
}

// At the program's zoom.
inline double ZoomedPoints(double points) {
    return ZoomedPoints(points, ZoomPercent());
}

} // namespace kalender
