#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kalender {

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
// the zoom keys on the application, which owns them.
ZoomKeys* StartZoom(std::optional<int> zoomForRun, const QString& keptIn);

} // namespace kalender
