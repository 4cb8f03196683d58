#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QScreen;

namespace kalender {

// What a frame of the window system adds to a window before one is shown: a title bar and
// borders of the usual size.
inline constexpr QSize AssumedFrame{16, 40};

// The largest zoom step, from 100 % to 300 %, at which windows of the designed sizes (twips,
// each with the frame around it, in logical pixels) fit into the available size; 100 % when
// even that does not fit.
int LargestFittingZoom(QSize available, QSize frame, const std::vector<QSize>& designs);

// The largest zoom step at which every window of the program fits the screen's available area
// (the primary screen when none is given): the zoom keys stop there.
int ZoomCeiling(const QScreen* screen = nullptr);

// The zoom keys in every window of the program: Ctrl+Plus, Ctrl+Minus and Ctrl+0 change the zoom
// of all windows at once, and keep it in the user's configuration file unless the run has a zoom
// of its own (--zoom).
class ZoomKeys : public QObject {
    Q_OBJECT
public:
    // `keptIn` empty: the zoom is not kept.
    explicit ZoomKeys(const QString& keptIn, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString keptIn_;
};

// Sets the zoom before the first window opens, from --zoom or else from `keptIn`, and installs
// the zoom keys on the application, which owns them. A zoom at which the windows would not fit
// the screen is lowered to the ceiling for this run, with a note on standard error; the kept
// zoom stays as it is.
ZoomKeys* StartZoom(std::optional<int> zoomForRun, const QString& keptIn);

} // namespace kalender
