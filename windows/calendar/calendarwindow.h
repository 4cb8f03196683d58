#pragma once

#include "views/hoverstate.h"
#include "views/monthview.h"

#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QWheelEvent;

namespace kalender {

class SSFrame;
class SSPanel;
class WindowHost;

// The month view: a thin window over MonthViewState. Every handler runs the model's operation
// and then copies the model into the widgets.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the controls and loads the window: today is selected and put on the clipboard.
    explicit CalendarWindow(WindowHost& host, QWidget* parent = nullptr);
    ~CalendarWindow() override;

    // The window's designed outer size in twips, its frame included.
    static QSize DesignedSize();

    const MonthViewState& view() const { return view_; }

    // 0: lists hidden, tall hint line; 1: short hint line, the lists as they are; else nothing.
    void ArrangeLowerPanel(int mode);

    // Rebuilds the displayed month keeping the selected day, without moving to today and
    // without touching the clipboard.
    void RebuildKeepingSelection();

    // "Jahr" or "Monat"; empty until the direct input is first opened.
    const QString& inputMode() const { return inputMode_; }

    // The commands of the panels along the window's edges.
    void ReturnToToday();
    void OpenReminderWindow();
    void ShowVersionBox();
    void ShowHelpText();
    void CycleDayTypeList();
    void OpenPrintMenu();
    void EditBaseFiles();
    void CloseAndExit();

    // The lines of the version and author box for the author's texts; an empty text leaves out
    // its line.
    static QString VersionBoxText(const QString& name, const QString& telephone, const QString& fax,
                                  const QString& eMail);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keys and the wheel run the same operations as the mouse.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildControls();
    void BuildCommandPanels();
    void ConnectCommandPanels();
    SSPanel* AddPanel(const QString& name, const QString& caption, const QRect& geometry);
    QLabel* AddLabel(const QString& name, const QString& text, const QRect& geometry,
                     Qt::Alignment alignment, QWidget* parent);
    void Load();
    void MakeWeekdaysBold();
    // The designed outer size at the program's zoom, the frame taken off once it is known.
    void FitOuterSize();
    // The sheet's colours need a light ground: a dark desktop theme gives way to a light grey.
    void UseLightSurface();
    // The direct-input frame at its place, covering the day cells under it whole.
    void FitInputFrame();
    // A short message in the hint line, until the mouse moves on.
    void ShowHint(const QString& text);

    // Copies the model into the cells, week labels, month lists and the month and year labels.
    void Render();
    void RenderCell(int k);
    // After a build or a selection: render, and the selected date goes to the clipboard.
    void ShowSelection();
    void UpdateClockCaption();

    void ClickDay(int k);
    void StepYearBy(int direction);
    void StepMonthBy(int direction);
    void StepDayBy(int days);
    // Steps a month per notch when the wheel turns over the grid (`at` in window coordinates).
    bool TurnWheel(QWheelEvent* event, QPoint at);
    void ShowToday();
    void OpenDirectInput(const QString& mode);
    void TakeDirectInput();
    void CloseDirectInput();

    // Hover: a mouse move over one of the twelve panels, over a surface, or over a day cell.
    void HoverPanel(const QString& panel);
    void HoverSurface();
    void HoverDay(int k);
    void ShowHoverState();

    WindowHost& host_;
    MonthViewState view_;
    HoverState hover_;
    QString inputMode_;

    QLabel* calendarDays_ = nullptr;
    std::array<QLabel*, CellCount> days_{};
    std::array<QLabel*, RowCount> weeks_{};
    QLabel* displayMonth_ = nullptr;
    QLabel* displayYear_ = nullptr;
    std::array<QComboBox*, 3> combos_{};
    SSPanel* hintLine_ = nullptr;
    SSFrame* inputFrame_ = nullptr;
    QLabel* inputTitle_ = nullptr;
    QLineEdit* inputField_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QTimer* clock_ = nullptr;
    SSPanel* dayTypePanel_ = nullptr;
    QObject* pressed_ = nullptr; // the label a left button went down on
    int wheelRest_ = 0;          // a fine wheel's turn short of a notch
    QSize fittedFrame_;          // the frame FitOuterSize last took off
};

} // namespace kalender
