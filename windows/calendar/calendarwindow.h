#pragma once

#include "views/hoverstate.h"
#include "views/monthview.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;
class QWheelEvent;

namespace kalender {

class DaySheet;
class MonthList;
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

    // The direct input's frame, hidden; made when first asked for, as most starts never open it.
    SSFrame* DirectInputFrame();

    // Rebuilds the displayed month keeping the selected day, without moving to today and
    // without touching the clipboard.
    void RebuildKeepingSelection();

    // Today changed from `previous`: a window that selects it selects `today`, moving to its
    // month; one the user moved elsewhere stays there. The clipboard is left alone.
    void TurnDay(QDate previous, QDate today);

    // What the direct input edits; none until it is first opened, which counts as a year.
    std::optional<InputMode> inputMode() const { return inputMode_; }

    // The commands of the panels along the window's edges.
    void ReturnToToday();
    void OpenReminderWindow();
    void ShowVersionBox();
    void ShowHelpText();
    void CycleDayTypeList();
    void OpenPrintMenu();
    void EditBaseFiles();
    void CloseAndExit();
    // The arrows of the month and year steps.
    void StepMonthBack() { StepMonthBy(-1); }
    void StepMonthForward() { StepMonthBy(1); }
    void StepYearBack() { StepYearBy(-1); }
    void StepYearForward() { StepYearBy(1); }

    // The lines of the version and author box for the author's texts; an empty text leaves out
    // its line.
    static QString VersionBoxText(const QString& name, const QString& telephone, const QString& fax,
                                  const QString& eMail);

signals:
    // The window's first paint is done; what start-up defers may follow.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keys and the wheel run the same operations as the mouse.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A pending clipboard claim is made when the window stops being the active one.
    void changeEvent(QEvent* event) override;

private:
    // The month list that the day-type command shows, in the order of its cycle.
    enum DayType { Birthdays, Appointments, SpecialDays, DayTypeCount };
    // Who asks for a selection's date on the clipboard: a click or command at once, keys and the
    // wheel once their burst ends.
    enum class Claim { Now, AfterBurst };

    void BuildControls();
    void BuildCommandPanels();
    void FitSheetQuietArea();
    // The direct input's Enter and Escape; true when the key was taken.
    bool FilterInputFieldKey(QEvent* event);
    // A cell's date and marks, as a screen reader describes it.
    QString DayDescription(int k) const;
    QLabel* AddLabel(const QString& name, const QString& text, const QRect& geometry,
                     Qt::Alignment alignment, QWidget* parent);
    void Load();
    // The window's surface beneath the day cells, the version number on it, as drawn.
    const QPixmap& SheetGround();
    void ApplyWeekStart();
    static QString WeekdayHeaderText(WeekStart start);
    // The designed outer size at the program's zoom, the frame taken off once it is known.
    void FitOuterSize();
    // The sheet's colours need a light ground: a dark desktop theme gives way to a light grey.
    void UseLightSurface();
    // The direct-input frame at its place, covering the day cells under it whole.
    void FitInputFrame();
    bool DirectInputOpen() const;
    // A short message in the hint line, until the mouse moves on or the next step or input
    // is taken (ClearShownHint).
    void ShowHint(const QString& text);
    void ClearShownHint();

    // Copies the model into the day sheet, the month lists and the month and year labels.
    void Render();
    // After a build or a selection: render, and the selected date goes to the clipboard.
    void ShowSelection(Claim claim = Claim::Now);
    void ClaimClipboard(Claim claim);
    void ClaimPendingClipboard();
    void UpdateClockCaption();

    void ClickDay(int k);
    void StepYearBy(int direction, Claim claim = Claim::Now);
    void StepMonthBy(int direction, Claim claim = Claim::Now);
    void StepDayBy(int days);
    // Steps a month per notch when the wheel turns over the grid (`at` in window coordinates).
    bool TurnWheel(QWheelEvent* event, QPoint at);
    void ShowToday();
    void OpenDirectInput(InputMode mode);
    InputMode ShownInputMode() const { return inputMode_.value_or(InputMode::Year); }
    void TakeDirectInput();
    void CloseDirectInput();

    // Hover: a mouse move over one of the twelve panels, over a surface, or over a day cell.
    void HoverOverPanel(const QString& panel);
    void HoverOverSurface();
    void HoverOverDay(int k);
    void ShowHoverState();

    WindowHost& host_;
    MonthViewState view_;
    HoverState hover_;
    std::optional<InputMode> inputMode_;
    DayType shownDayType_ = SpecialDays; // the last the day-type command showed: "F" at start

    QLabel* weekdayHeader_ = nullptr;
    DaySheet* sheet_ = nullptr; // the day cells and week numbers
    QLabel* monthLabel_ = nullptr;
    QLabel* yearLabel_ = nullptr;
    std::array<MonthList*, DayTypeCount> monthLists_{};
    std::array<SSPanel*, 12> commandPanels_{}; // as CalendarCommands()
    SSPanel* hintLine_ = nullptr;
    SSFrame* inputFrame_ = nullptr;
    QLabel* inputTitle_ = nullptr;
    QLineEdit* inputField_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QTimer* clock_ = nullptr;
    QTimer* clipboardClaim_ = nullptr; // runs out when a burst of keys ends
    SSPanel* dayTypePanel_ = nullptr;
    QObject* pressed_ = nullptr; // the month or year label a left button went down on
    int hoveredCell_ = -1;       // the day cell whose hint the hint line shows, -1 for none
    QString shownHint_;          // the last message ShowHint put into the hint line
    int wheelRest_ = 0;          // a fine wheel's turn short of a notch
    QSize fittedFrame_;          // the frame FitOuterSize last took off
    // What SheetGround was drawn from, and what it drew.
    struct GroundKey {
        QSize size;
        qreal ratio = 0;
        qint64 surface = 0;
        qint64 versionColours = 0;
        QRect versionPlace;
        QString versionText;
        QFont versionFont;
        bool operator==(const GroundKey&) const = default;
    };
    GroundKey groundKey_;
    bool painted_ = false;
    QPixmap sheetGround_;
};

} // namespace kalender
