#include "windows/printmenu/printmenue.h"

#include "astronomy/printlistofkind.h"
#include "files/programstate.h"
#include "printing/printer.h"
#include "views/printoutput.h"
#include "windows/controls/fonts.h"
#include "windows/controls/plainmessagebox.h"

#include "windows/controls/ssframe.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"

#include <QButtonGroup>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStringList>

#include <array>

namespace kalender {

namespace {

// The window's outer measures in twips: the two frames hold five lists, the line under them
// names what "&Druck starten" prints.
constexpr int WindowLeft = 1140;
constexpr int WindowTop = 1515;
constexpr int WindowWidth = 4695;
constexpr int WindowHeight = 2685;
constexpr int FrameHeight = 1815;
constexpr int OptionStep = 315; // from one list's option button to the next
constexpr int ChosenTop = 1905;
constexpr int PanelTop = 2235;
// The space the design leaves between the window's edge and its outermost controls.
constexpr int ControlMargin = 45;

QFont PanelFont() {
    return DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
}

// The controls have no mouse-move behaviour of their own beyond the panels' highlighting, and
// none of their moves may count as a move over the window's surface.
void KeepMovesToItself(QWidget* widget, bool tracking) {
    widget->setMouseTracking(tracking);
    widget->setAttribute(Qt::WA_NoMousePropagation);
}

SSFrame* MakeFrame(const QString& name, QWidget* parent, const QRect& twips) {
    auto* frame = new SSFrame(name, parent);
    PlaceInTwips(frame, twips);
    KeepMovesToItself(frame, false);
    return frame;
}

QRadioButton* MakeOption(const QString& name, const QString& caption, SSFrame* frame,
                         QButtonGroup* group, const QRect& twips) {
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(name);
    PlaceInTwips(option, twips);
    KeepMovesToItself(option, false);
    group->addButton(option);
    return option;
}

SSPanel* MakePanel(const QString& name, const QString& caption, QWidget* parent,
                   const QRect& twips) {
    auto* panel = new SSPanel(name, parent);
    panel->setCaption(caption);
    panel->setAccessKeys(true);
    panel->setCaptionFont(PanelFont());
    panel->setBevelOuter(SSPanel::BevelNone);
    PlaceInTwips(panel, twips);
    KeepMovesToItself(panel, true);
    return panel;
}

} // namespace

PrintMenu::PrintMenu(const PrintSource& source, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      source_(source) {
    setObjectName(QStringLiteral("PrintMenue"));
    setWindowTitle(QStringLiteral("Druck Menü"));
    setModal(true);
    setSizeGripEnabled(false);
    setMouseTracking(true);
    setFont(PanelFont()); // the option buttons' captions too
    move(TwipsToPixels(WindowLeft), TwipsToPixels(WindowTop));
    resize(TwipsSize(WindowWidth, WindowHeight));
    ZoomWithTheProgram(this);
    connect(ZoomNotifier::instance(), &ZoomNotifier::zoomChanged, this, &PrintMenu::ApplyOuterSize);

    listFrame_ = MakeFrame(QStringLiteral("Frame2"), this, QRect(45, 45, 2895, FrameHeight));
    auto* listGroup = new QButtonGroup(listFrame_);
    const std::array<const char*, ListCount> listCaptions{
        "&Terminliste drucken", "&Geburtstagsliste drucken", "&Astronomische Daten drucken",
        "&Feiertagsliste drucken", "Monats&blatt drucken"};
    for (int i = 0; i < ListCount; ++i)
        listOptions_[i] =
            MakeOption(QStringLiteral("Option1(%1)").arg(i),
                       QString::fromUtf8(listCaptions[static_cast<std::size_t>(i)]), listFrame_,
                       listGroup, QRect(90, 180 + i * OptionStep, 2715, 285));
    listOptions_[0]->setChecked(true);

    rangeFrame_ = MakeFrame(QStringLiteral("Frame1"), this, QRect(3015, 45, 1635, FrameHeight));
    auto* rangeGroup = new QButtonGroup(rangeFrame_);
    wholeYear_ = MakeOption(QStringLiteral("Option2x(0)"), QStringLiteral("Alle &Drucken"),
                            rangeFrame_, rangeGroup, QRect(90, 225, 1455, 285));
    MakeOption(QStringLiteral("Option2x(1)"), QStringLiteral("&Monat drucken"), rangeFrame_,
               rangeGroup, QRect(90, 540, 1455, 285));
    wholeYear_->setChecked(true);

    chosenLine_ = new QLabel(this);
    chosenLine_->setObjectName(QStringLiteral("Label1"));
    PlaceInTwips(chosenLine_, QRect(45, ChosenTop, 4605, 285));
    KeepMovesToItself(chosenLine_, false);
    ShowChosen();
    for (QButtonGroup* group : {listGroup, rangeGroup})
        connect(group, &QButtonGroup::buttonToggled, this, &PrintMenu::ShowChosen);

    startPanel_ = MakePanel(QStringLiteral("SSPanel3"), QStringLiteral("&Druck starten"), this,
                            QRect(45, PanelTop, 1545, 375));
    printerSetupPanel_ =
        MakePanel(QStringLiteral("SSPanel1"), QStringLiteral("&Drucker einrichten"), this,
                  QRect(1620, PanelTop, 1500, 375));
    closePanel_ = MakePanel(QStringLiteral("SSPanel2"), QStringLiteral("&Schließen"), this,
                            QRect(3150, PanelTop, 1500, 375));

    // Printing and the page set-up leave the menu open with its choices as they are.
    connect(startPanel_, &SSPanel::clicked, this, &PrintMenu::StartPrinting);
    connect(printerSetupPanel_, &SSPanel::clicked, this, [this] { SetUpPrinterPage(this); });
    connect(closePanel_, &SSPanel::clicked, this, &QWidget::close);
    for (SSPanel* panel : {startPanel_, printerSetupPanel_, closePanel_})
        connect(panel, &SSPanel::mouseMoved, this, [this, panel] { HighlightPanel(panel); });

    // The access key of "&Schließen"; "&Druck starten" and "&Drucker einrichten" share their
    // letter with each other and with "Alle &Drucken", so their keys are left to the mouse.
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

PrintListKind PrintMenu::ChosenKind() const {
    constexpr std::array<PrintListKind, ListCount> kinds{
        PrintListKind::Appointments, PrintListKind::Birthdays, PrintListKind::Astronomy,
        PrintListKind::SpecialDays, PrintListKind::MonthSheet};
    for (int i = 0; i < ListCount; ++i) {
        if (listOptions_[i]->isChecked())
            return kinds[static_cast<std::size_t>(i)];
    }
    return PrintListKind::Appointments;
}

PrintRange PrintMenu::ChosenRange() const {
    return {source_.year, wholeYear_->isChecked() ? 0 : source_.month};
}

PrintDocument PrintMenu::ChosenList() const {
    return BuildPrintList(source_.state, ChosenKind(), ChosenRange());
}

void PrintMenu::ShowChosen() {
    chosenLine_->setText(PrintListHeading(ChosenKind(), ChosenRange()));
}

void PrintMenu::StartPrinting() {
    // A list that cannot be had for the range (the astronomical data of 2201) is a message, not
    // a print dialog.
    if (const QString problem = PrintListProblem(ChosenKind(), ChosenRange()); !problem.isEmpty()) {
        ShowPlainMessageBox(this, QMessageBox::Warning, QStringLiteral("Kalender"), problem);
        return;
    }
    PrintWithDialog(ChosenList(), source_.state.clock.today(), this);
}

void PrintMenu::HighlightPanel(SSPanel* panel) {
    for (SSPanel* other : {printerSetupPanel_, closePanel_, startPanel_}) {
        if (other != panel && other->bevelOuter() == SSPanel::BevelRaised)
            other->setBevelOuter(SSPanel::BevelNone);
    }
    if (panel != nullptr && panel->bevelOuter() == SSPanel::BevelNone)
        panel->setBevelOuter(SSPanel::BevelRaised);
}

void PrintMenu::mouseMoveEvent(QMouseEvent* event) {
    // The children stop their moves from propagating, so what arrives here is the surface.
    HighlightPanel(nullptr);
    event->accept();
}

void PrintMenu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (outerSizeApplied_)
        return;
    outerSizeApplied_ = true;
    // The designed size includes the frame; the frame is known only once the window exists.
    ApplyOuterSize();
}

QSize PrintMenu::DesignedSize() {
    return {WindowWidth, WindowHeight};
}

void PrintMenu::ApplyOuterSize() {
    // What the frame takes may not cut off the controls: the client area keeps room for all of
    // them and the designed margin beside the outermost ones.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect controls = childrenRect();
    const QSize needed(controls.right() + 1 + TwipsToPixels(ControlMargin),
                       controls.bottom() + 1 + TwipsToPixels(ControlMargin));
    resize((TwipsSize(WindowWidth, WindowHeight) - frame).expandedTo(needed));
}

void OpenPrintMenuWindow(QWidget* parent, const PrintSource& source) {
    // A fresh window each time, gone when closed.
    PrintMenu menu(source, parent);
    menu.exec();
}

} // namespace kalender
