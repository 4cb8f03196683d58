#include "windows/reminder/reminderwindow.h"

#include "windows/controls/fonts.h"

#include "app/commandline.h"
#include "files/programstate.h"
#include "printing/printer.h"
#include "views/fulllists.h"
#include "views/printoutput.h"
#include "windows/controls/programicon.h"
#include "windows/controls/sscommand.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"
#include "windows/windowhost.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

namespace kalender {

namespace {

const QString TodayOnlyCaption = QStringLiteral("&Nur Termine für Heute");
const QString AllRelevantCaption = QStringLiteral("&Alle relevanten Termine");
// This and the next heading are filled during static initialization, whose order across source
// files is unspecified, so the functions called must not rely on another file's namespace-scope
// objects.
const QString BirthdayHeading = DueBirthdayHeading();
const QString SpecialDayHeading = DueSpecialDayHeading();
const QString PanelCaption = QStringLiteral("... ");

QFont SansFont(qreal points) {
    return DesignFont(QStringLiteral("MS Sans Serif"), points);
}

QFont HeadingFont() {
    QFont font = SansFont(9.75);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// A list is read aloud by its heading's words, "Geburtstage" and the like: the heading and the
// list's accessible name change together.
void ShowHeading(QLabel* heading, QListWidget* list, const QString& text) {
    heading->setText(text);
    list->setAccessibleName(text.trimmed());
}

// A fixed-pitch face: characters at the same position in different rows stand exactly under each
// other.
QFont ListFont() {
    return DesignFont(QStringLiteral("Courier New"), 8.25);
}

// Reads the rows in display order; an empty widget gives an empty list.
QStringList Shown(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Replaces the whole content, so selection and current row are lost; an empty `lines` leaves the
// widget empty.
void Fill(QListWidget* list, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
}

} // namespace

CalMsgWindow::CalMsgWindow(WindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      host_(host) {
    setObjectName(QStringLiteral("CalMsgWindow"));
    // Closing deletes the object, so it must be created with new, and pointers to it must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Termineintrag"));
    // The program sets this icon for all its windows; a second icon of the same file would be
    // read and drawn at every size again when the window is created.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(ProgramIcon());
    // The fixed size is set in pixels, so it has to be worked out again from the twips at each
    // zoom change; the same step serves the constructor and the signal.
    const auto fixSize = [this] {
        setFixedSize(TwipsSize(DesignedSize().width(), DesignedSize().height()));
    };
    fixSize();
    ZoomWithTheProgram(this);
    connect(ZoomNotifier::instance(), &ZoomNotifier::zoomChanged, this, fixSize);
    // Without tracking, Qt delivers moves only while a mouse button is held, and the hover
    // highlights would not follow the pointer.
    setMouseTracking(true);
    setFont(SansFont(8.25)); // the buttons' captions
    BuildControls();
    LoadStep();
    titleTimer_->start();
}

void CalMsgWindow::BuildControls() {
    const auto label = [this](const QString& name, const QString& text, QRect rect) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        PlaceInTwips(l, rect);
        l->setFont(HeadingFont());
        l->setMouseTracking(true);
        l->installEventFilter(this);
        return l;
    };
    const auto panel = [this](const QString& name, QRect rect) {
        auto* p = new SSPanel(name, this);
        PlaceInTwips(p, rect);
        p->setCaption(PanelCaption);
        p->setBevelOuter(SSPanel::BevelRaised);
        connect(p, &SSPanel::mouseMoved, this, [this, p] { HoverPanel(p); });
        return p;
    };
    // Plain scroll bars for the lists: at every repaint the Fusion style fills its gradients on
    // bars this tall on worker threads, which took half of a zoom step at 300 %.
    QStyle* const plainBars = QStyleFactory::create(QStringLiteral("Windows"));
    if (plainBars)
        plainBars->setParent(this);
    const auto list = [this, plainBars](const QString& name, QRect rect) {
        auto* l = new QListWidget(this);
        if (plainBars) {
            l->verticalScrollBar()->setStyle(plainBars);
            l->horizontalScrollBar()->setStyle(plainBars);
        }
        l->setObjectName(name);
        PlaceInTwips(l, rect);
        l->setFont(ListFont());
        l->setSortingEnabled(false);
        l->setStyleSheet(QStringLiteral("QListWidget { background-color: #C0C0C0; }"));
        l->setMouseTracking(true);
        l->viewport()->setMouseTracking(true);
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        return l;
    };
    const auto button = [this](const QString& name, const QString& caption, QRect rect) {
        auto* b = new SSCommand(name, this);
        PlaceInTwips(b, rect);
        b->setCaption(caption);
        connect(b, &SSCommand::mouseMoved, this, [this, b] { HoverButton(b); });
        return b;
    };

    appointmentHeading_ = label(QStringLiteral("Label1"), QStringLiteral("Gemeldete Termine  "),
                                QRect(45, 90, 5595, 285));
    fullAppointmentsPanel_ = panel(QStringLiteral("SSPanel2"), QRect(5715, 45, 330, 285));
    appointmentList_ = list(QStringLiteral("List1"), QRect(90, 360, 5955, 3000));
    specialDayHeading_ =
        label(QStringLiteral("Label2(1)"), SpecialDayHeading, QRect(90, 3420, 5595, 285));
    fullSpecialDaysPanel_ = panel(QStringLiteral("SSPanel3"), QRect(5715, 3420, 330, 285));
    specialDayList_ = list(QStringLiteral("List3"), QRect(90, 3735, 5955, 1740));
    birthdayHeading_ =
        label(QStringLiteral("Label2(0)"), BirthdayHeading, QRect(6165, 90, 5010, 285));
    fullBirthdaysPanel_ = panel(QStringLiteral("SSPanel1"), QRect(11205, 45, 330, 285));
    birthdayList_ = list(QStringLiteral("List2"), QRect(6165, 360, 5370, 3630));
    ShowHeading(appointmentHeading_, appointmentList_, appointmentHeading_->text());
    ShowHeading(specialDayHeading_, specialDayList_, specialDayHeading_->text());
    ShowHeading(birthdayHeading_, birthdayList_, birthdayHeading_->text());

    versionLine_ = label(QStringLiteral("Label3"), QString(), QRect(6165, 4095, 5415, 420));
    versionLine_->setFont(SansFont(12));
    versionLine_->setAlignment(Qt::AlignCenter);
    QPalette grey = versionLine_->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    versionLine_->setPalette(grey);

    modeSwitch_ =
        button(QStringLiteral("SSCommand3"), TodayOnlyCaption, QRect(6165, 4590, 2625, 375));
    printButton_ = button(QStringLiteral("SSCommand4"), QStringLiteral("&Listen drucken"),
                          QRect(8910, 4590, 2625, 375));
    toCalendarButton_ = button(QStringLiteral("SSCommand1"), QStringLiteral("&Zum Kalender"),
                               QRect(6165, 5085, 2625, 375));
    quitButton_ = button(QStringLiteral("SSCommand2"), QStringLiteral("&Beenden"),
                         QRect(8910, 5085, 2625, 375));
    buttons_ = {toCalendarButton_, quitButton_, modeSwitch_, printButton_};

    connect(modeSwitch_, &SSCommand::clicked, this, &CalMsgWindow::SwitchMode);
    connect(printButton_, &SSCommand::clicked, this, &CalMsgWindow::PrintLists);
    connect(toCalendarButton_, &SSCommand::clicked, this, [this] {
        WindowHost& host = host_; // the window is deleted after close()
        close();
        host.openCalendarWindow();
    });
    connect(quitButton_, &SSCommand::clicked, this, [this] { host_.endProgram(); });
    connect(fullAppointmentsPanel_, &SSPanel::clicked, this, &CalMsgWindow::ToggleFullAppointments);
    connect(fullBirthdaysPanel_, &SSPanel::clicked, this, &CalMsgWindow::ToggleFullBirthdays);
    connect(fullSpecialDaysPanel_, &SSPanel::clicked, this, &CalMsgWindow::ToggleFullSpecialDays);

    titleTimer_ = new QTimer(this);
    titleTimer_->setObjectName(QStringLiteral("Timer1"));
    titleTimer_->setInterval(70);
    connect(titleTimer_, &QTimer::timeout, this, &CalMsgWindow::TitleStep);
}

void CalMsgWindow::LoadStep() {
    const ProgramState& state = host_.state();
    shownDay_ = state.clock.today();
    title_ = TitleAnimation();
    setWindowTitle(TitleAnimation::LoadCaption(TitleNow()));
    ShowHeading(appointmentHeading_, appointmentList_, AppointmentHeading(shownDay_));
    versionLine_->setText(QStringLiteral("Merlo's Kalender ") + VersionText());
    ResetModeSwitch();
}

void CalMsgWindow::TitleStep() {
    title_.step();
    setWindowTitle(title_.caption(TitleNow()));
}

QDateTime CalMsgWindow::TitleNow() const {
    return QDateTime(shownDay_, host_.state().clock.now());
}

void CalMsgWindow::ShowDay(QDate today) {
    if (today == shownDay_)
        return;
    if (appointmentHeading_->text() == AppointmentHeading(shownDay_))
        ShowHeading(appointmentHeading_, appointmentList_, AppointmentHeading(today));
    shownDay_ = today;
    setWindowTitle(title_.caption(TitleNow()));
}

void CalMsgWindow::ComputeReminders(ReminderMode mode) {
    const ProgramState& state = host_.state();
    kalender::ComputeReminders(mode, state.model, state.clock.today(), state.clock.now(), lists_);
    computedMode_ = mode;
    showsWhole_ = FullListSwitches();
    ShowDay(state.clock.today());
    ShowLists();
}

void CalMsgWindow::TurnDay() {
    const ProgramState& state = host_.state();
    const QDate today = state.clock.today();
    ReminderLists due;
    kalender::ComputeReminders(computedMode_, state.model, today, state.clock.now(), due);
    lists_.appointments = showsWhole_.appointments ? FullAppointmentList(state.model, today)
                                                   : std::move(due.appointments);
    lists_.birthdays =
        showsWhole_.birthdays ? FullBirthdayList(state.model, today) : std::move(due.birthdays);
    lists_.specialDays = showsWhole_.specialDays ? FullSpecialDayList(state.model, today)
                                                 : std::move(due.specialDays);
    ShowDay(today);
    ShowLists();
}

void CalMsgWindow::ShowLists() {
    Fill(appointmentList_, lists_.appointments);
    Fill(birthdayList_, lists_.birthdays);
    Fill(specialDayList_, lists_.specialDays);
}

PrintDocument CalMsgWindow::ShownLists() const {
    // The braces fill ReminderLists by position, so appointments, birthdays and special days must
    // stay in the order of its fields.
    const ReminderLists shown{Shown(appointmentList_), Shown(birthdayList_),
                              Shown(specialDayList_)};
    return BuildReminderPrintout(appointmentHeading_->text(), birthdayHeading_->text(),
                                 specialDayHeading_->text(), shown);
}

void CalMsgWindow::PrintLists() {
    PrintWithDialog(ShownLists(), host_.state().clock.today(), this);
}

// Changes only the switch, without recomputing: the next click will then select TodayOnly.
void CalMsgWindow::ResetModeSwitch() {
    ShowModeSwitch(TodayOnly);
}

void CalMsgWindow::ShowModeSwitch(ReminderMode selects) {
    // The caption names the mode that the next click selects.
    modeSwitchSelects_ = selects;
    modeSwitch_->setCaption(selects == TodayOnly ? TodayOnlyCaption : AllRelevantCaption);
}

// Computes the mode the caption offered, then offers the other one. With TodayOnly stored, a click
// lists today's entries and the caption becomes "&Alle relevanten Termine"; the click after that
// computes AllRelevant and brings back "&Nur Termine für Heute".
void CalMsgWindow::SwitchMode() {
    const ReminderMode mode = modeSwitchSelects_;
    ComputeReminders(mode);
    ShowModeSwitch(mode == TodayOnly ? AllRelevant : TodayOnly);
}

void CalMsgWindow::ToggleFullAppointments() {
    ProgramState& state = host_.state();
    if (state.fullLists.appointments) {
        state.fullLists.appointments = false;
        ShowDay(state.clock.today());
        ShowHeading(appointmentHeading_, appointmentList_, AppointmentHeading(shownDay_));
        ComputeDueAppointments(AllRelevant, state.model, shownDay_, state.clock.now(), lists_);
    } else {
        state.fullLists.appointments = true;
        ShowHeading(appointmentHeading_, appointmentList_,
                    QStringLiteral("Alle eingetragenen Termine"));
        lists_.appointments = FullAppointmentList(state.model, state.clock.today());
    }
    showsWhole_.appointments = state.fullLists.appointments;
    Fill(appointmentList_, lists_.appointments);
}

void CalMsgWindow::ToggleFullBirthdays() {
    ProgramState& state = host_.state();
    if (state.fullLists.birthdays) {
        state.fullLists.birthdays = false;
        ShowHeading(birthdayHeading_, birthdayList_, BirthdayHeading);
        ComputeDueBirthdays(AllRelevant, state.model, state.clock.today(), lists_);
    } else {
        state.fullLists.birthdays = true;
        ShowHeading(birthdayHeading_, birthdayList_, QStringLiteral("Alle Geburtstage"));
        lists_.birthdays = FullBirthdayList(state.model, state.clock.today());
    }
    showsWhole_.birthdays = state.fullLists.birthdays;
    Fill(birthdayList_, lists_.birthdays);
}

void CalMsgWindow::ToggleFullSpecialDays() {
    ProgramState& state = host_.state();
    if (state.fullLists.specialDays) {
        state.fullLists.specialDays = false;
        ShowHeading(specialDayHeading_, specialDayList_, SpecialDayHeading);
        ComputeDueSpecialDays(AllRelevant, state.model, state.clock.today(), lists_);
    } else {
        state.fullLists.specialDays = true;
        ShowHeading(specialDayHeading_, specialDayList_,
                    QStringLiteral("Alle Feiertage und besonderen Tage"));
        lists_.specialDays = FullSpecialDayList(state.model, state.clock.today());
    }
    showsWhole_.specialDays = state.fullLists.specialDays;
    Fill(specialDayList_, lists_.specialDays);
}

void CalMsgWindow::ClearButtons() {
    for (SSCommand* b : buttons_)
        b->setHighlight(0);
}

// Returning early when the button is already raised spares clearing and raising it again at every
// move. Otherwise all buttons are lowered first, so at most one is highlighted afterwards.
void CalMsgWindow::HoverButton(SSCommand* button) {
    if (button->highlight() != 0)
        return;
    ClearButtons();
    button->setHighlight(1);
}

// Raises this panel without lowering the others; panels are lowered only by HoverSurface, when the
// pointer reaches a surface whose rule names them.
void CalMsgWindow::HoverPanel(SSPanel* panel) {
    if (panel->highlight() == 0)
        panel->setHighlight(1);
}

// Each surface lowers its own selection of highlights and raises none. The bare window lowers
// everything; leaving SSPanel2 for the heading beside it lowers just that panel, while List2
// lowers only SSPanel1. An object without a rule changes nothing.
void CalMsgWindow::HoverSurface(QObject* surface) {
    if (surface == this) {
        ClearButtons();
        fullBirthdaysPanel_->setHighlight(0);
        fullAppointmentsPanel_->setHighlight(0);
        fullSpecialDaysPanel_->setHighlight(0);
    } else if (surface == appointmentList_) {
        ClearButtons();
        fullSpecialDaysPanel_->setHighlight(0);
    } else if (surface == birthdayList_) {
        fullBirthdaysPanel_->setHighlight(0);
    } else if (surface == specialDayList_) {
        fullSpecialDaysPanel_->setHighlight(0);
    } else if (surface == appointmentHeading_) {
        fullAppointmentsPanel_->setHighlight(0);
    } else if (surface == birthdayHeading_ || surface == specialDayHeading_) {
        fullBirthdaysPanel_->setHighlight(0);
        fullSpecialDaysPanel_->setHighlight(0);
    }
    // Label3 clears nothing.
}

// Maps a viewport to the list it belongs to, because the rules in HoverSurface compare against the
// list widgets. The event is only observed: the base class result is returned, so the widget still
// handles the move itself.
bool CalMsgWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        QObject* surface = watched;
        for (QListWidget* l : {appointmentList_, birthdayList_, specialDayList_})
            if (watched == l->viewport())
                surface = l;
        HoverSurface(surface);
    }
    return QWidget::eventFilter(watched, event);
}

// A child that ignores a move passes it to its parent with the position mapped to the window, so
// childAt can tell bare surface from child. It also returns null for a point outside the window,
// as in a drag begun on the surface, and that counts as surface too.
void CalMsgWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves that a child passed on were handled by that child's rule.
    if (childAt(event->position().toPoint()) == nullptr)
        HoverSurface(this);
    QWidget::mouseMoveEvent(event);
}

} // namespace kalender
