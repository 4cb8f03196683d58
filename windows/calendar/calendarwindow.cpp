// The Calendar window: loading, its size, copying the model into the controls, closing, and
// the mouse over its own surface and labels. Its other roles have files of their own: the
// controls (calendarcontrols), the sheet's ground (sheetground), the direct input
// (directinput), navigation (calendarnavigation), the clipboard's timing (clipboardtiming), the
// commands (calendarcommands) and the hover (calendarhover).

#include "windows/calendar/calendarwindow.h"

#include "app/commandline.h"
#include "files/programstate.h"
#include "model/germannames.h"
#include "views/dayhint.h"
#include "windows/calendar/calendardesign.h"
#include "windows/calendar/commandtable.h"
#include "windows/calendar/daysheet.h"
#include "windows/calendar/monthlist.h"
#include "windows/controls/fonts.h"
#include "windows/controls/ssframe.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"
#include "windows/windowhost.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace kalender {

using namespace calendardesign;

namespace {

// The text of a label, written only when it changes: a label repaints at every setText.
void ShowText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

CalendarWindow::CalendarWindow(WindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      host_(host), hover_([] {
          std::vector<HoverPanel> panels;
          for (const CalendarCommand& command : CalendarCommands())
              panels.push_back({QString::fromLatin1(command.name), command.textPanel,
                                QString::fromUtf8(command.hint)});
          return panels;
      }()) {
    setObjectName(QStringLiteral("Calendar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The day hint's tooltip also while the reminder window has the focus, as it has at start:
    // Qt shows tooltips of inactive windows only with this attribute on the window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus); // the navigation keys
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    ZoomWithTheProgram(this);
    connect(ZoomNotifier::instance(), &ZoomNotifier::zoomChanged, this,
            &CalendarWindow::FitOuterSize);
    UseLightSurface();
    BuildControls();
    Load();
}

CalendarWindow::~CalendarWindow() = default;

void CalendarWindow::ShowHint(const QString& text) {
    hoveredCell_ = -1;
    shownHint_ = text;
    hover_.setHintLine(text);
    hintLine_->setCaption(text);
}

void CalendarWindow::ClearShownHint() {
    // Only the message itself goes: a hint the mouse wrote since then stays.
    if (!shownHint_.isEmpty() && hover_.hintLine() == shownHint_)
        ShowHint(QString());
    shownHint_.clear();
}

void CalendarWindow::Load() {
    setFixedSize(TwipsSize(OuterWidth, OuterHeight));
    move(TwipsToPixels(WindowLeft), TwipsToPixels(WindowTop));
    view_.SelectedCell = -1;
    if (inputFrame_ != nullptr)
        inputFrame_->hide();
    versionLabel_->setText(VersionText().mid(8, 4).trimmed());
    ArrangeLowerPanel(0);
    ApplyWeekStart();
    ShowDate(view_, host_.state().clock.today(), host_.state().model);
    ShowSelection();
    UpdateClockCaption();
    clock_->start();
}

void CalendarWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

void CalendarWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focusWidget())
        setFocus();
    FitOuterSize();
}

void CalendarWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager tells the frame's size only after the window is shown, and then moves
    // the window into its frame.
    if (isVisible() && frameGeometry().size() - size() != fittedFrame_)
        FitOuterSize();
}

QSize CalendarWindow::DesignedSize() {
    return {OuterWidth, OuterHeight};
}

void CalendarWindow::FitOuterSize() {
    // The outer size includes the frame, which is known only once the window is shown; the
    // frame keeps its size whatever the zoom.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize();
    fittedFrame_ = frame;
    const QSize client = TwipsSize(OuterWidth, OuterHeight) - frame;
    setFixedSize(client.expandedTo(TwipsSize(ContentWidth, ContentHeight)));
}

QString CalendarWindow::WeekdayHeaderText(WeekStart start) {
    // The blanks before each name place it over its column in the window's font.
    static const std::array<int, 7> Gaps{3, 5, 4, 6, 5, 5, 5};
    QString text = QStringLiteral(" KW");
    for (int c = 0; c < 7; ++c)
        text += QString(Gaps[static_cast<std::size_t>(c)], u' ') + ColumnHead(start, c);
    return text;
}

void CalendarWindow::ApplyWeekStart() {
    // "Wochenbeginn" names the first column; Monday to Friday are bold wherever they stand. The
    // weekend's cells keep their font unless the weekend has moved to other columns.
    const WeekStart start = host_.state().settings.weekStart;
    const bool moved = start != view_.weekStart;
    view_.weekStart = start;
    weekdayHeader_->setText(WeekdayHeaderText(start));
    for (int k = 0; k < CellCount; ++k) {
        if (IsWorkdayColumn(start, k % 7))
            sheet_->setCellBold(k, true);
        else if (moved)
            sheet_->setCellBold(k, false);
    }
}

void CalendarWindow::ArrangeLowerPanel(int mode) {
    if (mode == 0) {
        for (MonthList* list : monthLists_)
            list->hide();
        PlaceInTwips(hintLine_, QRect(45, 2970, 4515, 1070));
    } else if (mode == 1) {
        PlaceInTwips(hintLine_, QRect(45, 3330, 4515, 690));
    }
}

void CalendarWindow::RebuildKeepingSelection() {
    ApplyWeekStart(); // SETTING.TXT may name another first weekday now
    ShowSelectedMonth(view_, host_.state().model);
    Render();
}

void CalendarWindow::TurnDay(QDate previous, QDate today) {
    if (QDate(view_.SelectedYear, view_.SelectedMonth, view_.SelectedDay) == previous) {
        ShowDate(view_, today, host_.state().model);
        Render();
    }
    UpdateClockCaption();
    if (hoveredCell_ >= 0) // "gesetztes Datum" moved with the selection
        HoverOverDay(hoveredCell_);
}

void CalendarWindow::Render() {
    const QColor ownText = palette().color(QPalette::ButtonText);
    for (int k = 0; k < CellCount; ++k) {
        const DayCell& cell = view_.grid.cells[static_cast<std::size_t>(k)];
        sheet_->showCell(k, cell.caption, cell.look, ownText);
    }
    for (int r = 0; r < RowCount; ++r)
        sheet_->showWeekNumber(r, view_.grid.weekNumbers[static_cast<std::size_t>(r)]);
    monthLists_[SpecialDays]->setItems(view_.grid.specialDayItems);
    monthLists_[Birthdays]->setItems(view_.grid.birthdayItems);
    monthLists_[Appointments]->setItems(view_.grid.appointmentItems);
    ShowText(monthLabel_, GermanMonthName(view_.SelectedMonth));
    ShowText(yearLabel_, QString::number(view_.SelectedYear));
}

void CalendarWindow::ShowSelection(Claim claim) {
    ClearShownHint(); // a month built: what could not be shown is no longer the news
    Render();
    if (view_.SelectedCell >= 0)
        ClaimClipboard(claim);
    ArrangeLowerPanel(0);
}

void CalendarWindow::UpdateClockCaption() {
    // The weekday belongs to the selected date, like the rest of the date in the caption.
    const QDate selected(view_.SelectedYear, view_.SelectedMonth, view_.SelectedDay);
    setWindowTitle(GermanWeekdayLong(selected) + QStringLiteral(", ") +
                   QStringLiteral("%1.%2.").arg(view_.SelectedDay).arg(view_.SelectedMonth) +
                   QString::number(view_.SelectedYear).right(2) + QLatin1Char(' ') +
                   host_.state().clock.now().toString(QStringLiteral("hh:mm:ss")));
}

void CalendarWindow::closeEvent(QCloseEvent* event) {
    if (host_.programIsEnding()) { // ended by another window: no closing step
        event->accept();
        return;
    }
    ClaimClipboard(Claim::Now); // also ends a claim still waiting for its burst
    event->accept();
    if (!host_.reminderWindowIsActive())
        host_.endProgram();
}

void CalendarWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Children pass on the clicks they do not handle; only the window's own surface counts.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        ArrangeLowerPanel(0);
    QWidget::mouseReleaseEvent(event);
}

void CalendarWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint()))
        HoverOverSurface();
    QWidget::mouseMoveEvent(event);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == inputField_)
        return FilterInputFieldKey(event) || QWidget::eventFilter(watched, event);
    if (watched == sheet_) {
        if (event->type() != QEvent::Wheel)
            return QWidget::eventFilter(watched, event);
        auto* wheel = static_cast<QWheelEvent*>(event);
        return TurnWheel(wheel, sheet_->mapTo(this, wheel->position().toPoint()));
    }
    // The weekday header and the month and year labels: only the mouse counts here.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::Wheel && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return QWidget::eventFilter(watched, event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressed_ = label;
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click = mouse->button() == Qt::LeftButton && pressed_ == label &&
                           label->rect().contains(mouse->position().toPoint());
        pressed_ = nullptr;
        if (!click)
            return true;
        if (label == yearLabel_)
            OpenDirectInput(InputMode::Year);
        else if (label == monthLabel_)
            OpenDirectInput(InputMode::Month);
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return TurnWheel(wheel, label->mapTo(this, wheel->position().toPoint()));
    }
    case QEvent::MouseMove:
        HoverOverSurface();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

QString CalendarWindow::DayDescription(int k) const {
    // What a screen reader says of a cell beside its number: the date, and what the day hint
    // lists for it, its marks.
    const DayCell& cell = view_.grid.cells[static_cast<std::size_t>(k)];
    if (!cell.date.isValid())
        return {};
    QString description = GermanWeekdayLong(cell.date) + QStringLiteral(", ") +
                          cell.date.toString(QStringLiteral("dd.MM.yyyy"));
    const QString hint = BuildDayHint(view_.grid, k);
    for (const QString& line : hint.split(u'\r', Qt::SkipEmptyParts))
        description += QStringLiteral("; ") + line;
    return description;
}

} // namespace kalender
