#include "windows/calendar/daysheetaccessible.h"

#include "windows/calendar/daysheet.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace kalender {

namespace {

constexpr int PartCount = CellCount + RowCount; // the cells, then the week numbers

// One cell (0 to 41) or week number (42 to 47) of the sheet.
class SheetPartAccessible : public QAccessibleInterface {
public:
    SheetPartAccessible(DaySheet* sheet, int part) : sheet_(sheet), part_(part) {}

    bool isValid() const override { return !sheet_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return sheet_ ? sheet_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(sheet_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!sheet_)
            return {};
        const bool day = part_ < CellCount;
        switch (t) {
        case QAccessible::Name:
            return day ? sheet_->cellCaption(part_) : sheet_->weekNumber(part_ - CellCount);
        case QAccessible::Description:
            if (day)
                return sheet_->cellDescription(part_);
            if (sheet_->weekNumber(part_ - CellCount).isEmpty())
                return {};
            if (const QString days = sheet_->weekToolTip(part_ - CellCount);
                days.startsWith(u"KW "))
                return QStringLiteral("Kalenderwoche ") + days.mid(3); // the days it names
            return QStringLiteral("Kalenderwoche ") + sheet_->weekNumber(part_ - CellCount);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!sheet_)
            return {};
        const QRect area =
            part_ < CellCount ? sheet_->cellRect(part_) : sheet_->weekRect(part_ - CellCount);
        return QRect(sheet_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override {
        return part_ < CellCount ? QAccessible::Cell : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !sheet_ || !sheet_->isVisible();
        state.selectable = part_ < CellCount;
        state.selected = part_ < CellCount && sheet_ && sheet_->cellLook(part_).isSelected();
        return state;
    }

private:
    QPointer<DaySheet> sheet_;
    int part_;
};

class DaySheetAccessible : public QAccessibleWidget {
public:
    explicit DaySheetAccessible(DaySheet* sheet)
        : QAccessibleWidget(sheet, QAccessible::Grouping) {}
    ~DaySheetAccessible() override {
        for (QAccessible::Id id : ids_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return PartCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= PartCount)
            return nullptr;
        QAccessible::Id& id = ids_[std::size_t(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new SheetPartAccessible(static_cast<DaySheet*>(widget()), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < PartCount; ++i)
            if (ids_[std::size_t(i)] != 0 &&
                QAccessible::accessibleInterface(ids_[std::size_t(i)]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto* sheet = static_cast<DaySheet*>(widget());
        const QPoint at = sheet->mapFromGlobal(QPoint(x, y));
        const int cell = sheet->cellAt(at);
        if (cell >= 0)
            return child(cell);
        const int row = sheet->weekAt(at);
        return row >= 0 ? child(CellCount + row) : nullptr;
    }

private:
    mutable std::array<QAccessible::Id, PartCount> ids_{};
};

QAccessibleInterface* DaySheetFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("kalender::DaySheet") && object && object->isWidgetType())
        return new DaySheetAccessible(static_cast<DaySheet*>(object));
    return nullptr;
}

} // namespace

void InstallDaySheetAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&DaySheetFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kalender
