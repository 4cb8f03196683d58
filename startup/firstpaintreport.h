#pragma once

#include <QObject>

namespace kalender {

// Start-up measurement (scripts/measure_startup.sh): installed on the application when
// KALENDER_REPORT_FIRST_PAINT is set, prints the wall-clock time to standard error once the
// Calendar window's first exposure has been painted and flushed, then removes itself.
class FirstPaintReport : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kalender
