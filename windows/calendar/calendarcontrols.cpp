// Building the Calendar window's controls at their designed places.

#include "windows/calendar/calendarwindow.h"

#include "windows/calendar/calendardesign.h"
#include "windows/calendar/commandtable.h"
#include "windows/calendar/daysheet.h"
#include "windows/calendar/monthlist.h"
#include "windows/controls/clipboard.h"
#include "windows/controls/fonts.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"

#include <QLabel>
#include <QTimer>

namespace kalender {

namespace {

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

QLabel* CalendarWindow::AddLabel(const QString& name, const QString& text, const QRect& geometry,
                                 Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    PlaceInTwips(label, geometry);
    label->setAlignment(alignment);
    return label;
}

void CalendarWindow::BuildControls() {
    // The version number lies under the grid, which paints it as part of its ground.
    versionLabel_ = AddLabel(QStringLiteral("Label2"), QString(), QRect(1275, 765, 2265, 1095),
                             Qt::AlignLeft | Qt::AlignTop, this);
    versionLabel_->setFont(DesignFont(QStringLiteral("Arial"), 48, true));
    QPalette versionPalette = versionLabel_->palette();
    versionPalette.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xFF));
    versionLabel_->setPalette(versionPalette);

    sheet_ = new DaySheet([this]() -> const QPixmap& { return SheetGround(); }, this);
    connect(sheet_, &DaySheet::dayClicked, this, &CalendarWindow::ClickDay);
    connect(sheet_, &DaySheet::dayHovered, this, &CalendarWindow::HoverOverDay);
    connect(sheet_, &DaySheet::surfaceHovered, this, &CalendarWindow::HoverOverSurface);
    connect(sheet_, &DaySheet::surfaceClicked, this, [this] { ArrangeLowerPanel(0); });
    sheet_->setCellDescription([this](int cell) { return DayDescription(cell); });
    sheet_->setWeekToolTips([this](int row) {
        return RowWeekText(view_.grid.rowWeeks[static_cast<std::size_t>(row)]);
    });
    sheet_->installEventFilter(this); // the wheel over the grid
    FitSheetQuietArea();
    connect(ZoomNotifier::instance(), &ZoomNotifier::zoomChanged, this,
            &CalendarWindow::FitSheetQuietArea);

    // The lines of the grid lie over the sheet.
    const QColor grey(0x80, 0x80, 0x80);
    AddLine(QStringLiteral("Line1(0)"), QRect(720, 315, 3105, 15), grey, this);
    AddLine(QStringLiteral("Line1(1)"), QRect(720, 330, 3105, 15), Qt::white, this);
    AddLine(QStringLiteral("Line1(3)"), QRect(1035, 105, 15, 2445), grey, this);
    AddLine(QStringLiteral("Line1(2)"), QRect(1050, 105, 15, 2445), Qt::white, this);
    AddLine(QStringLiteral("Line1(7)"), QRect(720, 2535, 3105, 15), grey, this);
    AddLine(QStringLiteral("Line1(6)"), QRect(720, 2550, 3105, 15), Qt::white, this);

    weekdayHeader_ = AddLabel(QStringLiteral("CalendarDays"), WeekdayHeaderText(WeekStart::Sunday),
                              QRect(675, 90, 3180, 255), Qt::AlignLeft | Qt::AlignTop, this);
    weekdayHeader_->setMouseTracking(true);
    weekdayHeader_->installEventFilter(this);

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
    clipboardClaim_->setInterval(calendardesign::BurstPauseMs);
    connect(clipboardClaim_, &QTimer::timeout, this,
            [this] { PutOnClipboard(SelectedDateText(view_)); });
}

void CalendarWindow::FitSheetQuietArea() {
    // The version number has no answer to the mouse: where it shows between the cells, the
    // mouse changes nothing, as over the label itself.
    sheet_->setQuietArea(versionLabel_->geometry().translated(-sheet_->pos()));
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

} // namespace kalender
