// The print menu, driven through real events while it runs modal over a parent window.

#include "files/programstate.h"
#include "printing/pdffile.h"
#include "printing/printer.h"
#include "support/pdftext.h"
#include "support/windowtests.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/printmenu/printmenue.h"

#include "windows/controls/fonts.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using kalender::OpenPrintMenuWindow;
using kalender::PrintMenu;
using kalender::ProgramState;
using kalender::SSPanel;
using kalender::TwipsRect;

namespace {

// Raised() answers in this order, and hoverHighlighting() pairs its spies and captions with these
// names by index.
const QStringList PanelNames{"SSPanel1", "SSPanel2", "SSPanel3"};
// The first five choose the list to print, the last two its range. Checked() answers in this
// order, so a list always stands before a range: {"Option1(2)", "Option2x(1)"}, whichever was
// clicked first.
const QStringList OptionNames{"Option1(0)", "Option1(1)",  "Option1(2)", "Option1(3)",
                              "Option1(4)", "Option2x(0)", "Option2x(1)"};

PrintMenu* FindMenu() {
    if (auto* menu = qobject_cast<PrintMenu*>(QApplication::activeModalWidget()))
        return menu;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<PrintMenu*>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

int LivingMenus() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<PrintMenu*>(widget) != nullptr ? 1 : 0;
    return count;
}

// What RunMenu() saw. `found` tells that a menu was up when the timer fired, `openAfterDrive` that
// it was still visible when `drive` had returned. Tests check these after the loop, since a check
// that fails inside `drive` leaves only the lambda.
struct Session {
    bool found = false;
    bool openAfterDrive = false;
};

// The data behind the menu: December 2026 on display, today 20.12.2026.
constexpr int ShownMonth = 12;
constexpr int ShownYear = 2026;
const QDate Today(2026, 12, 20);

// Built at the first call and shared by all tests. initTestCase() fills it once, and each menu
// opened here is given the same state.
ProgramState& State() {
    static ProgramState state;
    return state;
}

// Opens the menu over `parent` and runs `drive` on it from inside its modal loop. A menu still
// open after `drive` is closed by its close box, so that a failing check cannot hang the test.
Session RunMenu(QWidget* parent, const std::function<void(PrintMenu&)>& drive,
                int year = ShownYear) {
    Session session;
    QTimer::singleShot(0, parent, [&] {
        QPointer<PrintMenu> menu = FindMenu();
        if (!menu)
            return;
        session.found = true;
        if (QTest::qWaitForWindowExposed(menu.data()))
            drive(*menu);
        session.openAfterDrive = menu && menu->isVisible();
        if (session.openAfterDrive)
            menu->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (PrintMenu* menu = FindMenu())
            menu->close();
    });
    watchdog.start(10000);
    OpenPrintMenuWindow(parent, {State(), ShownMonth, year});
    return session;
}

SSPanel* Panel(PrintMenu& menu, const QString& name) {
    return menu.findChild<SSPanel*>(name);
}

QRadioButton* Option(PrintMenu& menu, const QString& name) {
    return menu.findChild<QRadioButton*>(name);
}

// Names of the raised panels, in the order SSPanel1, SSPanel2, SSPanel3.
QStringList Raised(PrintMenu& menu) {
    QStringList raised;
    for (const QString& name : PanelNames) {
        if (Panel(menu, name)->bevelOuter() == SSPanel::BevelRaised)
            raised << name;
    }
    return raised;
}

QStringList Checked(PrintMenu& menu) {
    QStringList checked;
    for (const QString& name : OptionNames) {
        if (Option(menu, name)->isChecked())
            checked << name;
    }
    return checked;
}

// Everything the user can see change: selections, bevels, captions and fonts of the panels.
QStringList Snapshot(PrintMenu& menu) {
    QStringList state = Checked(menu);
    for (const QString& name : PanelNames) {
        const SSPanel* panel = Panel(menu, name);
        state << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(name, panel->caption(), panel->font().toString())
                     .arg(panel->bevelOuter())
                     .arg(panel->highlight());
    }
    state << QString::number(menu.isVisible());
    return state;
}

// A point of the menu (in its coordinates) where the mouse is over `target` and nothing inside
// it; "surface" is the window's own surface between the frames and the panels.
QPoint PointOver(PrintMenu& menu, const QString& target) {
    if (target == QLatin1String("surface")) // between the two frames
        return QPoint(kalender::TwipsToPixels(2977), kalender::TwipsToPixels(1000));
    auto* widget = menu.findChild<QWidget*>(target);
    if (widget == nullptr)
        return QPoint(-1, -1);
    // Frames are entered below their last option button.
    const QPoint inside = qobject_cast<QGroupBox*>(widget) != nullptr
                              ? QPoint(widget->width() / 2, widget->height() - 3)
                              : widget->rect().center();
    return widget->mapTo(&menu, inside);
}

QWidget* Target(PrintMenu& menu, const QString& target) {
    return target == QLatin1String("surface") ? nullptr : menu.findChild<QWidget*>(target);
}

// Moves the mouse over `target` through the menu's window. Qt drops a move to the point of the
// previous one, so successive moves alternate between two neighbouring points.
void MoveOver(PrintMenu& menu, const QString& target) {
    static int moves = 0;
    const QPoint point = PointOver(menu, target) + QPoint(moves++ % 2, 0);
    QCOMPARE(menu.childAt(point), Target(menu, target));
    QTest::mouseMove(menu.windowHandle(), point);
}

} // namespace

class TestPrintMenue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensModalInItsStartState();
    void layoutFollowsTheDesign_data();
    void layoutFollowsTheDesign();
    void parentTakesNoInputWhileOpen();
    void cancelledDialogsLeaveTheWindowAsItIs();
    void printsTheChosenListAndStaysOpen_data();
    void printsTheChosenListAndStaysOpen();
    void astronomyOutsideItsYearsIsAMessage();
    void pageSetUpHoldsForTheNextPrint();
    void realDialogsServeTheProgramPrinter();
    void controlsLieInsideTheClientArea();
    void optionsAreExclusivePerFrame();
    void closingUnloadsAndReopeningStartsAfresh_data();
    void closingUnloadsAndReopeningStartsAfresh();
    void escapeCloses();
    void namesWhatItWillPrint_data();
    void namesWhatItWillPrint();
    void hoverHighlighting_data();
    void hoverHighlighting();

private:
    // The next print dialog's answer: print to this PDF file, or cancel when empty.
    QString printTo_;
    bool landscape_ = false; // the next page set-up's answer: landscape, else cancel
    int printDialogs_ = 0;
    int pageSetUps_ = 0;
    // The program's own dialogs, kept for realDialogsServeTheProgramPrinter(), because init()
    // overwrites them before each test.
    kalender::PrinterDialogs realDialogs_;
    // Holds the text files that ReadStartupFiles() reads; the PDF files go to output_.
    QTemporaryDir data_;
    QTemporaryDir output_;
    std::unique_ptr<QWidget> parent_;
};

void TestPrintMenue::initTestCase() {
    using kalender::windowtests::WriteDataFile;
    WriteDataFile(data_.path(), QStringLiteral("SETTING.TXT"), {"ShowBoth", "1"});
    // A date with xx for its year comes back in each year, here as 24.12.2026, while the one with
    // a full year belongs to 2026 alone. One date lies in December and one in January, so a list
    // of the month can be told from one of the year.
    WriteDataFile(data_.path(), QStringLiteral("CALENDAR.TXT"),
                  {"24.12.xx;20.12.xx;18:00;Bescherung;Kirche", "15.01.2026;;09:00;Zahnarzt"});
    WriteDataFile(data_.path(), QStringLiteral("BIRTHDAY.TXT"),
                  {"24.12.xx;20.12.xx;1960;Hans Muster", "03.01.xx;;1992;Lukas Weißmann"});
    // The second day is given by its distance from Easter: Easter Sunday 2026 is 5 April, and -002
    // makes it Friday, 3 April, the date that the holiday list is expected to show.
    WriteDataFile(data_.path(), QStringLiteral("XTRADATE.TXT"),
                  {"25.12.xx;;0000;F;1. Weihnachtstag", "ot.om.xx;;-002;F;Karfreitag"});
    ProgramState& state = State();
    // Location and clock come before ReadStartupFiles(), which works on this state. The fixed
    // clock keeps the printed date of the pages at 20.12.2026 on whatever day the tests run.
    state.files = kalender::DataLocation(data_.path());
    state.clock.fixDate(Today);
    state.clock.fixTime(QTime(12, 0));
    ReadStartupFiles(state);
    realDialogs_ = kalender::ProgramPrinterDialogs();
}

void TestPrintMenue::init() {
    parent_.reset(new QWidget);
    parent_->setGeometry(400, 300, 300, 200);
    printTo_.clear();
    landscape_ = false;
    printDialogs_ = pageSetUps_ = 0;
    kalender::ProgramPrinterDialogs() = {[this](QPrinter& printer, QWidget* parent) {
                                             ++printDialogs_;
                                             if (qobject_cast<PrintMenu*>(parent) == nullptr ||
                                                 printTo_.isEmpty())
                                                 return false;
                                             printer.setOutputFormat(QPrinter::PdfFormat);
                                             printer.setOutputFileName(printTo_);
                                             return true;
                                         },
                                         [this](QPrinter& printer, QWidget*) {
                                             ++pageSetUps_;
                                             if (landscape_)
                                                 printer.setPageOrientation(QPageLayout::Landscape);
                                             return landscape_;
                                         }};
}

// The printer belongs to the program and outlives each test. Without this, the landscape of
// pageSetUpHoldsForTheNextPrint() would reach later tests that expect portrait pages, and an old
// file name would stay in force.
void TestPrintMenue::cleanup() {
    parent_.reset();
    kalender::ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
    kalender::ProgramPrinter().setOutputFileName(QString());
}

void TestPrintMenue::opensModalInItsStartState() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [](PrintMenu& menu) {
        QCOMPARE(menu.objectName(), QStringLiteral("PrintMenue"));
        QCOMPARE(menu.windowTitle(), QStringLiteral("Druck Menü"));
        QVERIFY(menu.isModal());
        QCOMPARE(menu.windowModality(), Qt::ApplicationModal);
        QVERIFY(menu.isWindow());
        const Qt::WindowFlags flags = menu.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(menu.minimumSize() != menu.maximumSize());
        // The designed place; the designed outer size, grown by what the frame takes where
        // the controls would not fit in it otherwise (they reach the designed outer edge less
        // the margin of 45 twips).
        const QRect designed = TwipsRect(1140, 1515, 4695, 2685);
        const QSize frame = menu.frameGeometry().size() - menu.size();
        QCOMPARE(menu.frameGeometry().topLeft(), designed.topLeft());
        QCOMPARE(menu.frameGeometry().size(),
                 designed.size().expandedTo(kalender::TwipsSize(4695, 2655) + frame));

        QCOMPARE(Checked(menu), (QStringList{"Option1(0)", "Option2x(0)"}));
        QCOMPARE(Raised(menu), QStringList{});
        for (const QString& name : PanelNames) {
            const SSPanel* panel = Panel(menu, name);
            QCOMPARE(panel->bevelOuter(), int(SSPanel::BevelNone));
            // "MS Sans Serif", or the face of similar width that stands in for it.
            QCOMPARE(panel->font().family(),
                     kalender::DesignFont(QStringLiteral("MS Sans Serif"), 8.25).family());
            QCOMPARE(panel->font().pointSizeF(), 8.25);
            QVERIFY(!panel->isBold());
        }
    });
    QVERIFY(session.found);
}

void TestPrintMenue::layoutFollowsTheDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");

    // The name of the row is also the object name to look up. Positions are in twips and relative
    // to the parent, so those of the options count from the corner of their frame.
    const auto row = [](const char* name, const char* parent, const QString& caption, int left,
                        int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << caption
                            << QRect(left, top, width, height);
    };
    row("Frame2", "PrintMenue", QString(), 45, 45, 2895, 1815);
    row("Option1(0)", "Frame2", "&Terminliste drucken", 90, 180, 2715, 285);
    row("Option1(1)", "Frame2", "&Geburtstagsliste drucken", 90, 495, 2715, 285);
    row("Option1(2)", "Frame2", "&Astronomische Daten drucken", 90, 810, 2715, 285);
    row("Option1(3)", "Frame2", "&Feiertagsliste drucken", 90, 1125, 2715, 285);
    row("Option1(4)", "Frame2", "Monats&blatt drucken", 90, 1440, 2715, 285);
    row("Frame1", "PrintMenue", QString(), 3015, 45, 1635, 1815);
    row("Option2x(0)", "Frame1", "Alle &Drucken", 90, 225, 1455, 285);
    row("Option2x(1)", "Frame1", "&Monat drucken", 90, 540, 1455, 285);
    // The caption follows from the start selection: the first list, over the whole year on
    // display.
    row("Label1", "PrintMenue", "Terminliste 2026", 45, 1905, 4605, 285);
    row("SSPanel3", "PrintMenue", "&Druck starten", 45, 2235, 1545, 375);
    row("SSPanel1", "PrintMenue", "&Drucker einrichten", 1620, 2235, 1500, 375);
    row("SSPanel2", "PrintMenue", QStringLiteral("&Schließen"), 3150, 2235, 1500, 375);
}

void TestPrintMenue::layoutFollowsTheDesign() {
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);

    PrintMenu menu({State(), ShownMonth, ShownYear});
    auto* widget = menu.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(),
             TwipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(frame->title(), caption);
    else if (auto* option = qobject_cast<QRadioButton*>(widget))
        QCOMPARE(option->text(), caption);
    else if (auto* panel = qobject_cast<SSPanel*>(widget))
        QCOMPARE(panel->caption(), caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
    else
        QFAIL("unexpected kind of control");
    if (qobject_cast<SSPanel*>(widget) == nullptr)
        QVERIFY(!widget->hasMouseTracking());
}

void TestPrintMenue::parentTakesNoInputWhileOpen() {
    auto* button = new QPushButton(QStringLiteral("Knopf"), parent_.get());
    button->setGeometry(10, 10, 100, 30);
    QSignalSpy clicks(button, &QPushButton::clicked);
    parent_->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent_.get()));

    const Session session = RunMenu(parent_.get(), [&](PrintMenu&) {
        QTest::mouseClick(parent_->windowHandle(), Qt::LeftButton, {}, QPoint(60, 25));
    });
    QVERIFY(session.found);
    QCOMPARE(clicks.count(), 0);

    // The same click reaches the parent once the menu is gone.
    QTest::mouseClick(parent_->windowHandle(), Qt::LeftButton, {}, QPoint(60, 25));
    QCOMPARE(clicks.count(), 1);
}

void TestPrintMenue::cancelledDialogsLeaveTheWindowAsItIs() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [this](PrintMenu& menu) {
        QTest::mouseClick(Option(menu, "Option1(1)"), Qt::LeftButton);
        QTest::mouseClick(Option(menu, "Option2x(1)"), Qt::LeftButton);
        const QStringList before = Snapshot(menu);
        QTest::mouseClick(Panel(menu, "SSPanel3"), Qt::LeftButton);
        QTest::mouseClick(Panel(menu, "SSPanel1"), Qt::LeftButton);
        QCOMPARE(printDialogs_, 1);
        QCOMPARE(pageSetUps_, 1);
        QCOMPARE(Snapshot(menu), before);
        QVERIFY(menu.isVisible());
    });
    QVERIFY(session.found);
    QVERIFY(session.openAfterDrive);
}

void TestPrintMenue::printsTheChosenListAndStaysOpen_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("expected");   // beginnings of lines of the pages, in order
    QTest::addColumn<QStringList>("unexpected"); // lines that may not be there

    QTest::newRow("appointments of the year on display")
        << "Option1(0)"
        << "Option2x(0)"
        << QStringList{"Terminliste 2026", "Do  15.01.2026  09:00. Zahnarzt",
                       "Do  24.12.2026  18:00. Bescherung. Kirche"}
        << QStringList{};
    // The age is the year on display less the year of birth: 2026 - 1960 = 66. The January
    // birthday belongs to the year but not to the month, so it may not be printed.
    QTest::newRow("birthdays of the month on display")
        << "Option1(1)"
        << "Option2x(1)"
        << QStringList{"Geburtstagsliste Dezember 2026", "Do  24.12.2026  Hans Muster (66 Jahre)"}
        << QStringList{"Sa  03.01.2026  Lukas Weißmann (34 Jahre)"};
    // The first and the last day of December bound the month, and 1 January would appear if the
    // whole year were printed.
    QTest::newRow("astronomical data of the month on display")
        << "Option1(2)"
        << "Option2x(1)"
        << QStringList{"Astronomische Daten Dezember 2026", "Frankfurt am Main, 50.11° N, 8.68° O",
                       "Di  01.12.2026", "Do  31.12.2026"}
        << QStringList{"Do  01.01.2026"};
    QTest::newRow("holidays of the year on display")
        << "Option1(3)"
        << "Option2x(0)"
        << QStringList{"Feiertagsliste 2026", "April 2026", "Fr  03.04.2026  Karfreitag  Feiertag",
                       "Dezember 2026", "Fr  25.12.2026  1. Weihnachtstag  Feiertag"}
        << QStringList{};
    // The weeks begin on Sunday and are filled up with days of the neighbouring months. The first
    // row runs from 29 November to 5 December, and its 49 is the ISO week of Monday, 30 November;
    // the last ends on 2 January 2027, and its Monday, 28 December, lies in week 53.
    QTest::newRow("month sheet of the month on display")
        << "Option1(4)"
        << "Option2x(1)"
        << QStringList{"Monatsblatt Dezember 2026",
                       "KW  So  Mo  Di  Mi  Do  Fr  Sa",
                       "49  29  30  1  2  3  4  5",
                       "53  27  28  29  30  31  1  2",
                       "Feiertage, besondere Tage",
                       "Fr  25.12.2026  1. Weihnachtstag  Feiertag",
                       "Geburtstage",
                       "Do  24.12.2026  Hans Muster (66 Jahre)",
                       "Termine",
                       "Do  24.12.2026  18:00. Bescherung. Kirche"}
        << QStringList{"Do  15.01.2026  09:00. Zahnarzt"};
}

void TestPrintMenue::printsTheChosenListAndStaysOpen() {
    QFETCH(QString, list);
    QFETCH(QString, range);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, unexpected);
    printTo_ = output_.filePath(QStringLiteral("chosen.pdf"));
    QFile::remove(printTo_);
    parent_->show();

    const Session session = RunMenu(parent_.get(), [&](PrintMenu& menu) {
        QTest::mouseClick(Option(menu, list), Qt::LeftButton);
        QTest::mouseClick(Option(menu, range), Qt::LeftButton);
        QTest::mouseClick(Panel(menu, "SSPanel3"), Qt::LeftButton);
        QVERIFY(menu.isVisible());
        QCOMPARE(Checked(menu), (QStringList{list, range}));
    });
    QVERIFY(session.openAfterDrive);
    QCOMPARE(printDialogs_, 1);

    const QStringList lines = kalender::pdftext::PdfLines(printTo_);
    qsizetype at = -1;
    // In this order, each line beginning as given.
    for (const QString& begin : expected) {
        qsizetype found = at + 1;
        while (found < lines.size() && !lines[found].startsWith(begin))
            ++found;
        QVERIFY2(found < lines.size(),
                 qPrintable(begin + QStringLiteral(" in\n") + lines.join(u'\n')));
        at = found;
    }
    for (const QString& line : unexpected)
        QVERIFY2(!lines.contains(line), qPrintable(line));
    // The frame of the page: A4 portrait, the date of printing and the page count at the foot.
    QVERIFY(lines.contains(QStringLiteral("Gedruckt am 20.12.2026  Seite 1 von 1")));
    QCOMPARE(kalender::pdftext::PdfPageSize(printTo_), QStringLiteral("595 x 842 pts (A4)"));
}

void TestPrintMenue::astronomyOutsideItsYearsIsAMessage() {
    // 2201 on display: the astronomical data are not printed, a message box says why; the
    // appointments of that year still go to the print dialog.
    parent_->show();
    QStringList messages;
    QList<Qt::TextFormat> formats;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&messages, &formats] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            formats << box->textFormat();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);
    const Session session = RunMenu(
        parent_.get(),
        [&](PrintMenu& menu) {
            QTest::mouseClick(Option(menu, "Option1(2)"), Qt::LeftButton);
            QTest::mouseClick(Panel(menu, "SSPanel3"), Qt::LeftButton);
            QCOMPARE(printDialogs_, 0);
            QVERIFY(menu.isVisible());
            QTest::mouseClick(Option(menu, "Option1(0)"), Qt::LeftButton);
            QTest::mouseClick(Panel(menu, "SSPanel3"), Qt::LeftButton);
            QCOMPARE(printDialogs_, 1);
        },
        2201);
    QVERIFY(session.openAfterDrive);
    QCOMPARE(messages, (QStringList{QStringLiteral("Astronomische Daten gibt es nur für die Jahre "
                                                   "1800 bis 2200, nicht für 2201.")}));
    QCOMPARE(formats, QList<Qt::TextFormat>{Qt::PlainText}); // as every box: never markup
}

void TestPrintMenue::pageSetUpHoldsForTheNextPrint() {
    printTo_ = output_.filePath(QStringLiteral("landscape.pdf"));
    parent_->show();
    landscape_ = true;
    RunMenu(parent_.get(),
            [](PrintMenu& menu) { QTest::mouseClick(Panel(menu, "SSPanel1"), Qt::LeftButton); });
    QCOMPARE(pageSetUps_, 1);
    // The menu is loaded afresh, the printer is the program's: the set-up still holds.
    const Session session = RunMenu(parent_.get(), [](PrintMenu& menu) {
        QCOMPARE(Checked(menu), (QStringList{"Option1(0)", "Option2x(0)"}));
        QTest::mouseClick(Panel(menu, "SSPanel3"), Qt::LeftButton);
    });
    QVERIFY(session.openAfterDrive);
    QCOMPARE(kalender::pdftext::PdfPageSize(printTo_), QStringLiteral("842 x 595 pts (A4)"));
    QVERIFY(kalender::pdftext::PdfLines(printTo_).contains(QStringLiteral("Terminliste 2026")));
}

void TestPrintMenue::realDialogsServeTheProgramPrinter() {
    // The tests' own printing system has no printer: a default printer of the machine would take
    // the accepted dialog's pages instead of the PDF file set below.
    QVERIFY2(QPrinterInfo::defaultPrinterName().isEmpty(),
             qPrintable(QPrinterInfo::defaultPrinterName()));
    kalender::ProgramPrinterDialogs() = realDialogs_;
    const QString path = output_.filePath(QStringLiteral("dialog.pdf"));
    QFile::remove(path);
    QPrinter& printer = kalender::ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    parent_->show();

    // Answers the dialog of the given kind once it is up, recording what it showed.
    struct Seen {
        bool visible = false;
        bool programPrinter = false;
    };
    const auto answer = [](auto* kind, Seen& seen, bool accept) {
        using Dialog = std::remove_pointer_t<decltype(kind)>;
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, accept] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<Dialog*>(widget);
                if (dialog == nullptr || !dialog->isVisible())
                    continue;
                seen.visible = true;
                seen.programPrinter = dialog->printer() == &kalender::ProgramPrinter();
                poll->deleteLater();
                poll->stop();
                if (accept)
                    dialog->accept();
                else
                    dialog->reject();
                return;
            }
        });
        poll->start(20);
    };

    Seen printDialog;
    Seen setUpDialog;
    QString chosen;
    const Session session = RunMenu(parent_.get(), [&](PrintMenu& menu) {
        answer(static_cast<QPageSetupDialog*>(nullptr), setUpDialog, false);
        QTest::mouseClick(Panel(menu, "SSPanel1"), Qt::LeftButton);
        QTest::mouseClick(Option(menu, "Option1(1)"), Qt::LeftButton);
        answer(static_cast<QPrintDialog*>(nullptr), printDialog, true);
        QTest::mouseClick(Panel(menu, "SSPanel3"), Qt::LeftButton);
        QVERIFY(menu.isVisible());
        // The same pages as a PDF file of the same list.
        chosen = output_.filePath(QStringLiteral("direct.pdf"));
        QCOMPARE(kalender::WritePdfFile(chosen, menu.ChosenList(), Today,
                                        kalender::ProgramPrinter().pageLayout()),
                 QString());
    });
    QVERIFY(session.openAfterDrive);
    QVERIFY(setUpDialog.visible);
    QVERIFY(setUpDialog.programPrinter);
    QVERIFY(printDialog.visible);
    QVERIFY(printDialog.programPrinter);
    const QString printed = kalender::pdftext::PdfText(path);
    QVERIFY(printed.contains(QStringLiteral("Geburtstagsliste 2026")));
    QCOMPARE(printed, kalender::pdftext::PdfText(chosen));
}

void TestPrintMenue::controlsLieInsideTheClientArea() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [](PrintMenu& menu) {
        const QRect client = menu.rect();
        for (QWidget* control : menu.findChildren<QWidget*>()) {
            if (control->isWindow() || !control->isVisible())
                continue;
            const QRect where(control->mapTo(&menu, QPoint(0, 0)), control->size());
            QVERIFY2(
                client.contains(where),
                qPrintable(control->objectName() + QStringLiteral(" outside the client area")));
        }
        // The designed outer size holds where the controls leave room for it.
        QVERIFY(menu.frameGeometry().width() >= kalender::TwipsToPixels(4695));
    });
    QVERIFY(session.found);
}

void TestPrintMenue::optionsAreExclusivePerFrame() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [](PrintMenu& menu) {
        QTest::mouseClick(Option(menu, "Option1(2)"), Qt::LeftButton);
        QCOMPARE(Checked(menu), (QStringList{"Option1(2)", "Option2x(0)"}));
        QTest::mouseClick(Option(menu, "Option2x(1)"), Qt::LeftButton);
        QCOMPARE(Checked(menu), (QStringList{"Option1(2)", "Option2x(1)"}));
        QTest::mouseClick(Option(menu, "Option1(1)"), Qt::LeftButton);
        QCOMPARE(Checked(menu), (QStringList{"Option1(1)", "Option2x(1)"}));
        // A selected option stays selected when clicked again.
        QTest::mouseClick(Option(menu, "Option1(1)"), Qt::LeftButton);
        QCOMPARE(Checked(menu), (QStringList{"Option1(1)", "Option2x(1)"}));
    });
    QVERIFY(session.found);
}

void TestPrintMenue::closingUnloadsAndReopeningStartsAfresh_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click on Schließen") << QStringLiteral("click");
    QTest::newRow("its access key Alt+S") << QStringLiteral("key");
    QTest::newRow("close box") << QStringLiteral("closebox");
}

void TestPrintMenue::closingUnloadsAndReopeningStartsAfresh() {
    QFETCH(QString, how);
    parent_->show();

    QPointer<PrintMenu> first;
    bool closedByUser = false;
    const Session session = RunMenu(parent_.get(), [&](PrintMenu& menu) {
        first = &menu;
        QTest::mouseClick(Option(menu, "Option1(2)"), Qt::LeftButton);
        QTest::mouseClick(Option(menu, "Option2x(1)"), Qt::LeftButton);
        MoveOver(menu, "SSPanel1");
        QCOMPARE(Raised(menu), QStringList{"SSPanel1"});
        if (how == QLatin1String("click")) {
            QTest::mouseClick(Panel(menu, "SSPanel2"), Qt::LeftButton);
        } else if (how == QLatin1String("key")) {
            menu.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&menu));
            QTest::keyClick(&menu, Qt::Key_S, Qt::AltModifier);
        } else {
            menu.windowHandle()->close();
        }
        closedByUser = !menu.isVisible();
    });
    QVERIFY(session.found);
    QVERIFY(closedByUser);
    QVERIFY(first.isNull());
    QCOMPARE(LivingMenus(), 0);

    const Session again = RunMenu(parent_.get(), [&](PrintMenu& menu) {
        QCOMPARE(Checked(menu), (QStringList{"Option1(0)", "Option2x(0)"}));
        QCOMPARE(Raised(menu), QStringList{});
    });
    QVERIFY(again.found);
}

void TestPrintMenue::escapeCloses() {
    parent_->show();
    QPointer<PrintMenu> shown;
    bool closed = false;
    const Session session = RunMenu(parent_.get(), [&](PrintMenu& menu) {
        shown = &menu;
        QTest::mouseClick(Option(menu, "Option1(3)"), Qt::LeftButton);
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        closed = !menu.isVisible();
    });
    QVERIFY(session.found);
    QVERIFY(closed);
    QVERIFY(shown.isNull());
    QCOMPARE(printDialogs_, 0);
}

void TestPrintMenue::namesWhatItWillPrint_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("named");
    QTest::newRow("at start") << QStringList{} << "Terminliste 2026";
    QTest::newRow("the month on display")
        << QStringList{"Option2x(1)"} << "Terminliste Dezember 2026";
    QTest::newRow("birthdays of the month")
        << QStringList{"Option2x(1)", "Option1(1)"} << "Geburtstagsliste Dezember 2026";
    // The range clicked last counts: the month was chosen first, yet the heading names the year
    // alone.
    QTest::newRow("astronomy, back to the year")
        << QStringList{"Option2x(1)", "Option1(2)", "Option2x(0)"} << "Astronomische Daten 2026";
    QTest::newRow("holidays") << QStringList{"Option1(3)"} << "Feiertagsliste 2026";
    QTest::newRow("month sheet of the month")
        << QStringList{"Option1(4)", "Option2x(1)"} << "Monatsblatt Dezember 2026";
}

void TestPrintMenue::namesWhatItWillPrint() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, named);
    parent_->show();
    const Session session = RunMenu(parent_.get(), [&](PrintMenu& menu) {
        for (const QString& option : clicks)
            QTest::mouseClick(Option(menu, option), Qt::LeftButton);
        auto* label = menu.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), named);
        // What it names is what "&Druck starten" prints.
        QCOMPARE(menu.ChosenList().heading.value(0), named);
        // It stands over the panels and in full.
        QVERIFY(label->geometry().bottom() < Panel(menu, "SSPanel3")->geometry().top());
        QVERIFY(label->fontMetrics().horizontalAdvance(named) <= label->contentsRect().width());
        QVERIFY(label->isVisible());
    });
    QVERIFY(session.found);
}

// `raised` is the state after the last move. At most one panel is up: entering another one lowers
// the first, and so does the surface, while frames and options leave it as it is.
void TestPrintMenue::hoverHighlighting_data() {
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("raised");

    QTest::newRow("one panel") << QStringList{"SSPanel3"} << QStringList{"SSPanel3"};
    QTest::newRow("directly to the next panel")
        << QStringList{"SSPanel3", "SSPanel1"} << QStringList{"SSPanel1"};
    QTest::newRow("along all three")
        << QStringList{"SSPanel1", "SSPanel2", "SSPanel3"} << QStringList{"SSPanel3"};
    QTest::newRow("repeated moves over a raised panel")
        << QStringList{"SSPanel2", "SSPanel2"} << QStringList{"SSPanel2"};
    QTest::newRow("onto a frame keeps the raise")
        << QStringList{"SSPanel3", "Frame1"} << QStringList{"SSPanel3"};
    QTest::newRow("onto option buttons keeps the raise")
        << QStringList{"SSPanel1", "Option2x(0)", "Option1(1)"} << QStringList{"SSPanel1"};
    QTest::newRow("surface lowers") << QStringList{"SSPanel2", "surface"} << QStringList{};
    QTest::newRow("frame then surface")
        << QStringList{"SSPanel3", "Frame2", "surface"} << QStringList{};
    QTest::newRow("surface alone") << QStringList{"surface"} << QStringList{};
    QTest::newRow("back from the surface")
        << QStringList{"SSPanel1", "surface", "SSPanel1"} << QStringList{"SSPanel1"};
}

void TestPrintMenue::hoverHighlighting() {
    QFETCH(QStringList, moves);
    QFETCH(QStringList, raised);
    parent_->show();

    const Session session = RunMenu(parent_.get(), [&](PrintMenu& menu) {
        QStringList captions;
        for (const QString& name : PanelNames)
            captions << Panel(menu, name)->caption();
        std::vector<std::unique_ptr<QSignalSpy>> panelMoves;
        for (const QString& name : PanelNames)
            panelMoves.push_back(
                std::make_unique<QSignalSpy>(Panel(menu, name), &SSPanel::mouseMoved));
        for (const QString& target : moves)
            MoveOver(menu, target);
        QCOMPARE(Raised(menu), raised);
        // Every move over a panel reached it.
        for (int i = 0; i < PanelNames.size(); ++i)
            QCOMPARE(panelMoves[i]->count(), moves.count(PanelNames[i]));
        // The highlighting touches nothing but the bevels.
        for (int i = 0; i < PanelNames.size(); ++i) {
            const SSPanel* panel = Panel(menu, PanelNames[i]);
            QCOMPARE(panel->caption(), captions[i]);
            QVERIFY(!panel->isBold());
            QCOMPARE(panel->highlight(), 0);
            QVERIFY(panel->bevelOuter() != SSPanel::BevelInset);
        }
        QCOMPARE(Checked(menu), (QStringList{"Option1(0)", "Option2x(0)"}));
    });
    QVERIFY(session.found);
}

// Creates the QApplication that widgets need.
QTEST_MAIN(TestPrintMenue)
#include "test_printmenue.moc"
