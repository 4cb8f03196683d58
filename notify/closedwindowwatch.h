#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kalender {

// Installed on the application, tells once when the window of the given object name has been
// closed: its close was not refused and it is gone or hidden afterwards. It knows the window by
// its name and its "visible" property, so the notification's library needs no Qt Widgets.
class ClosedWindowWatch : public QObject {
public:
    ClosedWindowWatch(const QString& windowName, std::function<void()> closed,
                      QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString windowName_;
    std::function<void()> closed_;
};

} // namespace kalender
