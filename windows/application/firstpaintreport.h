#pragma once

#include <QObject>
#include <QStringList>

namespace kalender {

// Start-up measurement (scripts/measure_startup.sh) and the notification tests: installed on the
// application when KALENDER_REPORT_FIRST_PAINT is set, prints "first-paint <wall-clock time>
// <window>" to standard error once the first exposure of the Calendar window, and once that of
// the reminder window, has been painted and flushed; removes itself when both are reported.
class FirstPaintReport : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList unreported_{QStringLiteral("Calendar"), QStringLiteral("CalMsgWindow")};
};

} // namespace kalender
