#pragma once

#include <QComboBox>
#include <QStringList>

namespace kalender {

// A month list under the sheet: it takes the month's items when it is shown, not at every build
// of the grid, as most builds happen while it is hidden. The first item becomes the current one.
class MonthList : public QComboBox {
public:
    using QComboBox::QComboBox;

    void setItems(const QStringList& items) {
        if (!stale_ && items == shown_)
            return;
        shown_ = items;
        stale_ = true;
        if (isVisible())
            fill();
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (stale_)
            fill();
        QComboBox::showEvent(event);
    }

private:
    void fill() {
        stale_ = false;
        clear();
        addItems(shown_);
    }

    QStringList shown_;
    bool stale_ = false;
};

} // namespace kalender
