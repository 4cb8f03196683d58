#include "windows/calendar/calendarwindow.h"

#include "app/commandline.h"
#include "files/programstate.h"
#include "model/datetext.h"
#include "model/germannames.h"
#include "painting/cellpainter.h"
#include "windows/calendar/commandtable.h"
#include "windows/calendar/monthlist.h"
#include "windows/controls/busypointer.h"
#include "windows/controls/clipboard.h"
#include "windows/controls/fonts.h"
#include "windows/controls/ssframe.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"
#include "windows/windowhost.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <functional>
#include <optional>

namespace kalender {

namespace {

constexpr int WindowLeft = 2130;
constexpr int WindowTop = 1590;
constexpr int OuterWidth = 4725;
constexpr int OuterHeight = 4485;
// The right and bottom edges of the controls, with the same margin as on the left: the client
// area never gets smaller than this, whatever frame the window system adds.
constexpr int ContentWidth = 4605;
constexpr int ContentHeight = 4085;

constexpr std::array<int, 7> ColumnLefts{1125, 1500, 1920, 2340, 2715, 3135, 3555};
constexpr std::array<int, RowCount> RowTops{450, 810, 1170, 1530, 1890, 2250};
constexpr int CellSize = 270;
const QRect InputFrameTwips(1125, 720, 2625, 1410);

QRect CellTwips(int k) {
    return QRect(ColumnLefts[static_cast<std::size_t>(k % 7)],
                 RowTops[static_cast<std::size_t>(k / 7)], CellSize, CellSize);
}

// What the hint line says when a month or year cannot be shown.
const QString MonthInputRange = QStringLiteral("Bitte einen Monat von 1 bis 12 eingeben");
const QString YearInputRange = QStringLiteral("Bitte ein Jahr von %1 bis %2 eingeben")
                                   .arg(LowestYearStep)
                                   .arg(HighestYearStep);
const QString YearStepRange = QStringLiteral("Die Jahrespfeile reichen von %1 bis %2")
                                  .arg(LowestYearStep)
                                  .arg(HighestYearStep);
const QString ShownMonths = QStringLiteral("Der Kalender zeigt Januar %1 bis Dezember %2")
                                .arg(FirstSupportedYear)
                                .arg(LastSupportedYear);

// Keys repeat faster than this while held; the clipboard takes the date once they stop.
constexpr int BurstPauseMs = 150;

// The text of a label, written only when it changes: a label repaints at every setText.
void ShowText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

const char* const CellIndexProperty = "cellIndex";

// A day cell, drawn as the month sheet draws it. The label's palette and frame style say the same
// as the look, for the style and for anyone who reads the label.
class DayLabel : public QLabel {
public:
    // `ground` gives what lies beneath the cells (the window's surface with the version number),
    // drawn at window coordinates: a cell paints its own ground, so that nothing beneath it is
    // painted again when it changes.
    DayLabel(std::function<const QPixmap&()> ground, QWidget* parent)
        : QLabel(parent), ground_(std::move(ground)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Only a change is drawn again: most cells of a step keep their look.
    void showLook(const CellLook& look, const QColor& ownText) {
        if (shown_ && look == look_ && ownText == ownText_)
            return;
        shown_ = true;
        look_ = look;
        ownText_ = ownText;
        const QColor text = look.textColour ? ToColor(ShownTextColour(*look.textColour)) : ownText;
        const std::optional<QColor> ground =
            look.background ? std::optional(ToColor(*look.background)) : std::nullopt;
        // A palette set again with the colours it holds changes nothing, but costs its
        // propagation: the colours are set only when they differ from those set before.
        const bool samePalette =
            textSet_ && palette().color(QPalette::WindowText) == text &&
            (!ground || (groundSet_ && palette().color(QPalette::Window) == *ground));
        if (!samePalette) {
            QPalette palette = this->palette();
            palette.setColor(QPalette::WindowText, text);
            if (ground)
                palette.setColor(QPalette::Window, *ground);
            setPalette(palette);
            textSet_ = true;
            groundSet_ = groundSet_ || ground.has_value();
        }
        setAutoFillBackground(look.background.has_value());
        const int frameStyle = look.frame ? QFrame::Box | QFrame::Plain : QFrame::NoFrame;
        if (this->frameStyle() != frameStyle)
            setFrameStyle(frameStyle);
        update();
    }
    const CellLook& look() const { return look_; }

    void showCaption(const QString& caption) {
        if (caption == text())
            return;
        setText(caption);
        const int day = caption.toInt();
        number_ = day >= 1 && day < int(numbers_.size()) ? &numbers_[std::size_t(day)] : nullptr;
        if (number_ && number_->text().isEmpty()) {
            number_->setText(caption);
            number_->prepare(QTransform(), font());
        }
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) { // bold, or another zoom
            for (QStaticText& number : numbers_)
                if (!number.text().isEmpty())
                    number.prepare(QTransform(), font());
        }
        QLabel::changeEvent(event);
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        // As PaintDayCell draws it, with the number's layout kept from one paint to the next.
        QPainter painter(this);
        if (!look_.background) {
            const QPixmap& ground = ground_();
            const qreal ratio = ground.devicePixelRatio();
            painter.drawPixmap(QRectF(rect()), ground,
                               QRectF(QPointF(pos()) * ratio, QSizeF(size()) * ratio));
        }
        PaintDayCellGround(painter, rect(), look_, ZoomedPixels(1));
        if (!number_)
            return;
        painter.setPen(DayNumberColour(look_, ownText_));
        const QSizeF size = number_->size();
        painter.drawStaticText(QPointF(rect().center()) + QPointF(0.5, 0.5) -
                                   QPointF(size.width() / 2, size.height() / 2),
                               *number_);
    }

private:
    CellLook look_;
    QColor ownText_;
    // The laid-out numbers 1 to 31, each made when the cell first shows it.
    std::array<QStaticText, 32> numbers_;
    QStaticText* number_ = nullptr;
    std::function<const QPixmap&()> ground_;
    bool shown_ = false;
    bool textSet_ = false;   // the palette's WindowText was set by showLook
    bool groundSet_ = false; // and its Window
};

void AddLine(const QString& name, const QRect& geometry, const QColor& colour, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    PlaceInTwips(line, geometry);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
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

QLabel* CalendarWindow::AddLabel(const QString& name, const QString& text, const QRect& geometry,
                                 Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    PlaceInTwips(label, geometry);
    label->setAlignment(alignment);
    return label;
}

void CalendarWindow::BuildControls() {
    // The version number lies under the grid, so that the cells stay on top of it.
    versionLabel_ = AddLabel(QStringLiteral("Label2"), QString(), QRect(1275, 765, 2265, 1095),
                             Qt::AlignLeft | Qt::AlignTop, this);
    versionLabel_->setFont(DesignFont(QStringLiteral("Arial"), 48, true));
    QPalette versionPalette = versionLabel_->palette();
    versionPalette.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xFF));
    versionLabel_->setPalette(versionPalette);

    const QColor grey(0x80, 0x80, 0x80);
    AddLine(QStringLiteral("Line1(0)"), QRect(720, 315, 3105, 15), grey, this);
    AddLine(QStringLiteral("Line1(1)"), QRect(720, 330, 3105, 15), Qt::white, this);
    AddLine(QStringLiteral("Line1(3)"), QRect(1035, 105, 15, 2445), grey, this);
    AddLine(QStringLiteral("Line1(2)"), QRect(1050, 105, 15, 2445), Qt::white, this);
    AddLine(QStringLiteral("Line1(7)"), QRect(720, 2535, 3105, 15), grey, this);
    AddLine(QStringLiteral("Line1(6)"), QRect(720, 2550, 3105, 15), Qt::white, this);

    weekdayHeader_ = AddLabel(QStringLiteral("CalendarDays"),
                              QStringLiteral(" KW   So     Mo    Di      Mi     Do     Fr     Sa"),
                              QRect(675, 90, 3180, 255), Qt::AlignLeft | Qt::AlignTop, this);
    weekdayHeader_->setMouseTracking(true);
    weekdayHeader_->installEventFilter(this);

    for (int r = 0; r < RowCount; ++r) {
        QLabel* week =
            AddLabel(QStringLiteral("CalendarWeek(%1)").arg(r), QString(),
                     QRect(720, RowTops[r], 240, 240), Qt::AlignRight | Qt::AlignTop, this);
        week->setMouseTracking(true);
        week->installEventFilter(this);
        weekNumbers_[static_cast<std::size_t>(r)] = week;
    }
    QPalette firstWeek = weekNumbers_[0]->palette();
    firstWeek.setColor(QPalette::WindowText, Qt::black);
    weekNumbers_[0]->setPalette(firstWeek);

    for (int k = 0; k < CellCount; ++k) {
        auto* cell = new DayLabel([this]() -> const QPixmap& { return SheetGround(); }, this);
        cell->setObjectName(QStringLiteral("Days(%1)").arg(k));
        PlaceInTwips(cell, CellTwips(k));
        cell->setAlignment(Qt::AlignCenter);
        cell->setProperty(CellIndexProperty, k);
        cell->setMouseTracking(true);
        cell->installEventFilter(this);
        dayCells_[static_cast<std::size_t>(k)] = cell;
        RenderCell(k); // grey and empty until the first build
    }

    BuildCommandPanels();
    monthLabel_ = AddLabel(QStringLiteral("DisplayMonth"), QString(), QRect(900, 2655, 1185, 240),
                           Qt::AlignCenter, this);
    yearLabel_ = AddLabel(QStringLiteral("DisplayYear"), QString(), QRect(2925, 2655, 690, 255),
                          Qt::AlignCenter, this);
    for (QLabel* label : {monthLabel_, yearLabel_}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    // Combo1 to Combo3: the special days, the birthdays and the appointments of the month.
    for (const auto& [type, name] :
         {std::pair{SpecialDays, "Combo1"}, std::pair{Birthdays, "Combo2"},
          std::pair{Appointments, "Combo3"}}) {
        auto* list = new MonthList(this);
        list->setObjectName(QString::fromLatin1(name));
        list->setEditable(false);
        list->setFocusPolicy(Qt::NoFocus); // the arrow keys move the selected day
        PlaceInTwips(list, QRect(45, 2970, 4515, 315));
        list->hide();
        monthLists_[type] = list;
    }

    hintLine_ = new SSPanel(QStringLiteral("SSPanel7"), this);
    hintLine_->setBevelOuter(SSPanel::BevelInset);
    hintLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hintLine_->setWordWrap(true);
    PlaceInTwips(hintLine_, QRect(45, 2970, 4515, 1070));
    connect(hintLine_, &SSPanel::clicked, this, [this] { ArrangeLowerPanel(0); });

    // The direct input is made when it is first opened: hidden until then, it would cost every
    // start a line edit and a framed box.
    connect(ZoomNotifier::instance(), &ZoomNotifier::zoomChanged, this,
            &CalendarWindow::FitInputFrame);

    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("Timer1"));
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &CalendarWindow::UpdateClockCaption);

    clipboardClaim_ = new QTimer(this);
    clipboardClaim_->setSingleShot(true);
    clipboardClaim_->setInterval(BurstPauseMs);
    connect(clipboardClaim_, &QTimer::timeout, this,
            [this] { PutOnClipboard(SelectedDateText(view_)); });
}

const QPixmap& CalendarWindow::SheetGround() {
    // Made again whenever anything it shows may have changed: the window's size or surface, or
    // the version number's text, place, font or colour.
    GroundKey key{size(),
                  devicePixelRatioF(),
                  palette().cacheKey(),
                  versionLabel_->palette().cacheKey(),
                  versionLabel_->geometry(),
                  versionLabel_->text(),
                  versionLabel_->font()};
    if (!sheetGround_.isNull() && key == groundKey_)
        return sheetGround_;
    groundKey_ = std::move(key);
    QPixmap ground(size() * devicePixelRatioF());
    ground.setDevicePixelRatio(devicePixelRatioF());
    {
        QPainter painter(&ground);
        painter.fillRect(rect(), palette().brush(QPalette::Window));
        versionLabel_->render(&painter, versionLabel_->pos(), QRegion(), QWidget::DrawChildren);
    }
    sheetGround_ = std::move(ground);
    return sheetGround_;
}

void CalendarWindow::UseLightSurface() {
    const QColor window = palette().color(QPalette::Window);
    const Rgb own{static_cast<std::uint8_t>(window.red()),
                  static_cast<std::uint8_t>(window.green()),
                  static_cast<std::uint8_t>(window.blue())};
    const Rgb surface = SheetSurface(own);
    if (surface != own)
        setPalette(QPalette(ToColor(surface))); // a light palette with dark text
}

bool CalendarWindow::DirectInputOpen() const {
    return inputFrame_ != nullptr && inputFrame_->isVisible();
}

SSFrame* CalendarWindow::DirectInputFrame() {
    if (inputFrame_ != nullptr)
        return inputFrame_;
    inputFrame_ = new SSFrame(QStringLiteral("CalendarEingabeFrame"), this);
    inputFrame_->setCaption(QStringLiteral("Direkt-Eingabe"));
    PlaceInTwips(inputFrame_, InputFrameTwips);
    inputTitle_ = AddLabel(QStringLiteral("Eingabetitel_Calendar"), QString(),
                           QRect(135, 495, 735, 240), Qt::AlignLeft | Qt::AlignTop, inputFrame_);
    inputField_ = new QLineEdit(inputFrame_);
    inputField_->setObjectName(QStringLiteral("EingabeFeld_Calendar"));
    PlaceInTwips(inputField_, QRect(90, 765, 600, 330));
    inputField_->installEventFilter(this);
    QLabel* explanation = AddLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Bei der Eingabe für den Monat,   bzw. das  Jahr bitte Zahlen verwenden"),
        QRect(810, 495, 1770, 645), Qt::AlignLeft | Qt::AlignTop, inputFrame_);
    explanation->setWordWrap(true);
    inputFrame_->hide();
    inputFrame_->raise();
    FitInputFrame();
    return inputFrame_;
}

void CalendarWindow::FitInputFrame() {
    if (inputFrame_ == nullptr)
        return;
    // The frame hides the cells it lies over whole: it grows to the edges of every cell it
    // overlaps by design and stops short of the others, which rounding at a zoom could touch.
    const QRect designed = TwipsRect(InputFrameTwips);
    QRect frame = designed;
    for (int k = 0; k < CellCount; ++k)
        if (CellTwips(k).intersects(InputFrameTwips))
            frame |= dayCells_[static_cast<std::size_t>(k)]->geometry();
    for (int k = 0; k < CellCount; ++k) {
        const QRect cell = dayCells_[static_cast<std::size_t>(k)]->geometry();
        if (CellTwips(k).intersects(InputFrameTwips) || !cell.intersects(frame))
            continue;
        if (cell.top() < designed.top())
            frame.setTop(cell.bottom() + 1);
        else if (cell.bottom() > designed.bottom())
            frame.setBottom(cell.top() - 1);
        else if (cell.left() < designed.left())
            frame.setLeft(cell.right() + 1);
        else
            frame.setRight(cell.left() - 1);
    }
    inputFrame_->setGeometry(frame);
}

void CalendarWindow::ShowHint(const QString& text) {
    hover_.setHintLine(text);
    hintLine_->setCaption(text);
}

void CalendarWindow::BuildCommandPanels() {
    const QFont letterFont = DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont arrowFont = [this] {
        QFont f = font();
        f.setPointSizeF(ZoomedPoints(7.5));
        f.setBold(true);
        return f;
    }();
    for (std::size_t i = 0; i < CalendarCommands().size(); ++i) {
        const CalendarCommand& command = CalendarCommands()[i];
        auto* panel = new SSPanel(QString::fromLatin1(command.name), this);
        PlaceInTwips(panel, command.twips());
        panel->setCaption(QString(QChar(command.caption)));
        panel->setBevelOuter(SSPanel::BevelNone);
        panel->setCaptionFont(command.textPanel ? letterFont : arrowFont);
        connect(panel, &SSPanel::mouseMoved, this,
                [this, panel] { HoverOverPanel(panel->objectName()); });
        connect(panel, &SSPanel::clicked, this, command.action);
        commandPanels_[i] = panel;
        if (command.action == &CalendarWindow::CycleDayTypeList)
            dayTypePanel_ = panel;
    }
}

void CalendarWindow::Load() {
    setFixedSize(TwipsSize(OuterWidth, OuterHeight));
    move(TwipsToPixels(WindowLeft), TwipsToPixels(WindowTop));
    view_.SelectedCell = -1;
    if (inputFrame_ != nullptr)
        inputFrame_->hide();
    versionLabel_->setText(VersionText().mid(8, 4).trimmed());
    ArrangeLowerPanel(0);
    MakeWeekdaysBold();
    ShowDate(view_, host_.state().clock.today(), host_.state());
    ShowSelection();
    UpdateClockCaption();
    clock_->start();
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

void CalendarWindow::MakeWeekdaysBold() {
    for (int k = 0; k < CellCount; ++k) {
        const int column = k % 7;
        if (column >= 1 && column <= 5) {
            QFont f = dayCells_[static_cast<std::size_t>(k)]->font();
            f.setBold(true);
            dayCells_[static_cast<std::size_t>(k)]->setFont(f);
        }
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
    ShowSelectedMonth(view_, host_.state());
    Render();
}

void CalendarWindow::RenderCell(int k) {
    auto* label = static_cast<DayLabel*>(dayCells_[static_cast<std::size_t>(k)]);
    const DayCell& cell = view_.grid.cells[static_cast<std::size_t>(k)];
    label->showCaption(cell.caption);
    label->showLook(cell.look, palette().color(QPalette::ButtonText));
}

void CalendarWindow::Render() {
    for (int k = 0; k < CellCount; ++k)
        RenderCell(k);
    for (int r = 0; r < RowCount; ++r)
        ShowText(weekNumbers_[static_cast<std::size_t>(r)],
                 view_.grid.weekNumbers[static_cast<std::size_t>(r)]);
    monthLists_[SpecialDays]->setItems(view_.grid.specialDayItems);
    monthLists_[Birthdays]->setItems(view_.grid.birthdayItems);
    monthLists_[Appointments]->setItems(view_.grid.appointmentItems);
    ShowText(monthLabel_, GermanMonthName(view_.SelectedMonth));
    ShowText(yearLabel_, QString::number(view_.SelectedYear));
}

void CalendarWindow::ShowSelection(Claim claim) {
    Render();
    if (view_.SelectedCell >= 0)
        ClaimClipboard(claim);
    ArrangeLowerPanel(0);
}

void CalendarWindow::ClaimClipboard(Claim claim) {
    // A claim is a round trip to the window system: a held key claims once, when it stops.
    if (claim == Claim::AfterBurst) {
        clipboardClaim_->start();
        return;
    }
    clipboardClaim_->stop();
    PutOnClipboard(SelectedDateText(view_));
}

void CalendarWindow::ClaimPendingClipboard() {
    if (clipboardClaim_->isActive())
        ClaimClipboard(Claim::Now);
}

void CalendarWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        ClaimPendingClipboard(); // the user may paste elsewhere at once
    QWidget::changeEvent(event);
}

void CalendarWindow::UpdateClockCaption() {
    // The weekday belongs to the selected date, like the rest of the date in the caption.
    const QDate selected(view_.SelectedYear, view_.SelectedMonth, view_.SelectedDay);
    setWindowTitle(GermanWeekdayLong(selected) + QStringLiteral(", ") +
                   QStringLiteral("%1.%2.").arg(view_.SelectedDay).arg(view_.SelectedMonth) +
                   QString::number(view_.SelectedYear).right(2) + QLatin1Char(' ') +
                   host_.state().clock.now().toString(QStringLiteral("hh:mm:ss")));
}

void CalendarWindow::ClickDay(int k) {
    bool selected = false;
    {
        BusyPointer busy;
        selected = SelectDayCell(view_, k, host_.state());
        Render();
        if (selected)
            ClaimClipboard(Claim::Now);
    }
    ArrangeLowerPanel(0);
    if (!selected)
        ShowHint(ShownMonths);
}

void CalendarWindow::StepYearBy(int direction, Claim claim) {
    ArrangeLowerPanel(0);
    BusyPointer busy;
    const int year = view_.SelectedYear;
    StepYear(view_, direction);
    ShowSelectedMonth(view_, host_.state());
    ShowSelection(claim);
    if (view_.SelectedYear == year)
        ShowHint(YearStepRange);
}

void CalendarWindow::StepMonthBy(int direction, Claim claim) {
    ArrangeLowerPanel(0);
    BusyPointer busy;
    // Refused past the supported months: the same month again.
    const bool stepped = StepMonth(view_, direction);
    ShowSelectedMonth(view_, host_.state());
    ShowSelection(claim);
    if (!stepped)
        ShowHint(ShownMonths);
}

void CalendarWindow::StepDayBy(int days) {
    bool selected = false;
    {
        BusyPointer busy;
        selected = StepSelectedDay(view_, days, host_.state());
        Render();
        if (selected)
            ClaimClipboard(Claim::AfterBurst); // only the keys step by days
    }
    ArrangeLowerPanel(0);
    if (!selected)
        ShowHint(ShownMonths);
}

void CalendarWindow::ShowToday() {
    // Unlike the return-to-today command, the files are not read again.
    ArrangeLowerPanel(0);
    BusyPointer busy;
    ShowDate(view_, host_.state().clock.today(), host_.state());
    ShowSelection();
}

QString CalendarWindow::inputMode() const {
    switch (inputMode_) {
    case InputMode::Year:
        return QStringLiteral("Jahr");
    case InputMode::Month:
        return QStringLiteral("Monat");
    case InputMode::None:
        break;
    }
    return {};
}

void CalendarWindow::OpenDirectInput(InputMode mode) {
    ArrangeLowerPanel(0);
    inputMode_ = mode;
    DirectInputFrame();
    inputTitle_->setText(inputMode());
    inputFrame_->setVisible(!inputFrame_->isVisible());
    if (inputFrame_->isVisible()) {
        // The box offers what is shown, selected: typing replaces it, Enter alone keeps it.
        inputField_->setText(
            QString::number(mode == InputMode::Month ? view_.SelectedMonth : view_.SelectedYear));
        inputField_->setFocus();
        inputField_->selectAll();
    } else {
        setFocus(); // the keys navigate again
    }
}

void CalendarWindow::CloseDirectInput() {
    if (inputFrame_ != nullptr)
        inputFrame_->hide();
    setFocus(); // the keys navigate again
}

void CalendarWindow::TakeDirectInput() {
    CloseDirectInput();
    if (!ApplyDirectInput(view_, inputMode(), inputField_->text())) {
        ShowHint(inputMode_ == InputMode::Month ? MonthInputRange : YearInputRange);
        return;
    }
    ShowSelectedMonth(view_, host_.state());
    ShowSelection();
}

void CalendarWindow::keyPressEvent(QKeyEvent* event) {
    // While the direct input is open, its box has the keys, also those it does not use.
    if (DirectInputOpen()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (NavigationForKey(event->key(), event->modifiers())) {
    case Navigation::DayBack:
        StepDayBy(-1);
        break;
    case Navigation::DayForward:
        StepDayBy(1);
        break;
    case Navigation::WeekBack:
        StepDayBy(-7);
        break;
    case Navigation::WeekForward:
        StepDayBy(7);
        break;
    case Navigation::MonthBack:
        StepMonthBy(-1, Claim::AfterBurst);
        break;
    case Navigation::MonthForward:
        StepMonthBy(1, Claim::AfterBurst);
        break;
    case Navigation::YearBack:
        StepYearBy(-1, Claim::AfterBurst);
        break;
    case Navigation::YearForward:
        StepYearBy(1, Claim::AfterBurst);
        break;
    case Navigation::Today:
        ShowToday();
        break;
    case Navigation::None:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CalendarWindow::wheelEvent(QWheelEvent* event) {
    if (!TurnWheel(event, event->position().toPoint()))
        QWidget::wheelEvent(event);
}

bool CalendarWindow::TurnWheel(QWheelEvent* event, QPoint at) {
    // Over the grid only: the day cells, the week numbers and the gaps between them.
    const QRect grid = weekNumbers_.front()->geometry().united(dayCells_.back()->geometry());
    if (!grid.contains(at) || DirectInputOpen())
        return false;
    const int steps = WheelMonthSteps(wheelRest_, event->angleDelta().y());
    for (int i = 0; i < std::abs(steps); ++i)
        StepMonthBy(steps < 0 ? -1 : 1, Claim::AfterBurst);
    event->accept();
    return true;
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
    if (watched == inputField_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TakeDirectInput();
                return true;
            }
            if (key == Qt::Key_Escape) {
                CloseDirectInput();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    // Only the mouse counts here; the paints and updates pass without looking the cell up.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::Wheel && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return QWidget::eventFilter(watched, event);
    const QVariant cell = label->property(CellIndexProperty);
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
        if (cell.isValid())
            ClickDay(cell.toInt());
        else if (label == yearLabel_)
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
        if (cell.isValid())
            HoverOverDay(cell.toInt());
        else
            HoverOverSurface();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace kalender
