#include "windows/calendar/calendarwindowfixture.h"

#include "model/germannames.h"
#include "windows/controls/ssframe.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

using namespace kalender;
using kalender::testing::ClipboardText;
using kalender::testing::Session;

namespace {

// Text of the cells that belong to the month before or after the displayed one.
const QColor Grey(0x80, 0x80, 0x80);
// Serves two roles: the background of the selected cell and the text of a holiday. A check
// therefore has to say which of the two it looks at.
const QColor DarkRed(0xC0, 0x00, 0x00);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);
// Expected text colour of a special day whose kind in XTRADATE.TXT is D.
const QColor Green(0x00, 0x80, 0x00);
// Kind P's cyan, in the shade its day numbers are drawn in.
const QColor ShownCyan(0x00, 0x7A, 0x7A);

// The look a cell shows on screen: text colour, background (invalid = transparent), frame.
struct ShownLook {
    QColor text;
    // A default-constructed QColor is invalid and equals any other QColor(), but not black. Tests
    // can thus write QColor() for a cell that must not paint a background.
    QColor background;
    bool frame = false;
};

ShownLook LookOf(const windowtests::SheetPart& cell) {
    return {cell.textColour(), cell.background(), cell.frame()};
}

QString Caption(const windowtests::SheetPart& part) {
    return part.caption();
}

// Lets one check serve both kinds of control: labels such as the days and DisplayMonth, and
// SSPanels such as the buttons. The widget has to be one of these two.
QString Caption(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return qobject_cast<SSPanel*>(widget)->caption();
}

// Types into the direct-input box and presses Enter, with the box opened by the given label.
void TypeDirectInput(const Session& s, const QString& label, const QString& text) {
    // The label toggles the box, so the box must be closed when this function is called. If it
    // were open, the click would close it.
    s.click(label);
    auto* field = s.child<QLineEdit>(QStringLiteral("EingabeFeld_Calendar"));
    // The box opens with the displayed year or month already in it. Clearing is what makes an
    // empty text testable: keyClicks with "" types nothing, and Enter would otherwise take the
    // value that was filled in.
    field->clear();
    QTest::keyClicks(field, text);
    // Shows that the field accepts the characters as typed, including blanks and letters, so a
    // rejection is decided at Enter. A failure here returns from this helper before Enter is
    // pressed, while the calling test goes on.
    QCOMPARE(field->text(), text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class TestCalendarWindow : public QObject {
    Q_OBJECT

private slots:
    void loadingSelectsTodayAndLaysOutTheWindow();
    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void clockShowsTheSelectedDateAndTheTime();
    void clickingDays_data();
    void clickingDays();
    void mondayFirstSheet();
    void sundayFirstWeekNumbersNameTheirDays();
    void cellLooksFollowTheSelection();
    void arrowPanels_data();
    void arrowPanels();
    void navigationKeys_data();
    void navigationKeys();
    void keysGoToTheOpenDirectInput();
    void homeKeepsTheTablesAsRead();
    void clipboardTakesTheDateWhenABurstOfKeysEnds_data();
    void clipboardTakesTheDateWhenABurstOfKeysEnds();
    void wheelStepsMonthsOverTheGrid();
    void directInput_data();
    void directInput();
    void directInputFrameToggles();
    void escapeClosesTheDirectInput();
    void monthsThatCannotBeShownGiveAHint_data();
    void monthsThatCannotBeShownGiveAHint();
    void hintThatAMonthCannotBeShownLeavesAtTheNextStep_data();
    void hintThatAMonthCannotBeShownLeavesAtTheNextStep();
    void lowerPanelLayouts();
    void rebuildKeepsTheSelectionAndTheClipboard();
    void closing_data();
    void closing();
};

void TestCalendarWindow::loadingSelectsTodayAndLaysOutTheWindow() {
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    QCOMPARE(s.window->objectName(), QStringLiteral("Calendar"));
    QVERIFY(s.window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(s.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(s.window->frameGeometry().topLeft(), QPoint(142, 106));
    QCOMPARE(s.window->frameGeometry().size(), TwipsSize(4725, 4485));
    QCOMPARE(s.window->minimumSize(), s.window->maximumSize());

    QCOMPARE(ClipboardText(), QStringLiteral("09.02.2015"));
    QCOMPARE(s.window->view().SelectedCell, 8);
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayMonth"))), QStringLiteral("Februar"));
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayYear"))), QStringLiteral("2015"));
    QCOMPARE(Caption(s.child(QStringLiteral("Label2"))), QStringLiteral("4.00"));
    // The direct input is made when first opened; at the load it is not there or hidden.
    const auto* inputFrame = s.window->findChild<QWidget*>(QStringLiteral("CalendarEingabeFrame"));
    QVERIFY(!inputFrame || inputFrame->isHidden());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(s.child(QStringLiteral("Combo%1").arg(i))->isHidden());
    QCOMPARE(Caption(s.child(QStringLiteral("SSPanel7"))), QString());

    // February 2015: 1st to 28th in cells 0 to 27, March after; weeks 6 to 11.
    QCOMPARE(Caption(s.day(0)), QStringLiteral("1"));
    QCOMPARE(Caption(s.day(27)), QStringLiteral("28"));
    QCOMPARE(Caption(s.day(28)), QStringLiteral("1"));
    QCOMPARE(Caption(s.day(41)), QStringLiteral("14"));
    for (int r = 0; r < 6; ++r)
        QCOMPARE(Caption(s.week(r)), QString::number(6 + r));
    QCOMPARE(s.week(0).textColour(), QColor(Qt::black));

    // Monday to Friday bold, the weekend not.
    for (int k = 0; k < 42; ++k)
        QCOMPARE(s.day(k).font().bold(), k % 7 >= 1 && k % 7 <= 5);
    // The month lists, as the day-type command shows them, hold the month's entries, first item
    // current.
    s.click(QStringLiteral("SSPanel5"));
    QCOMPARE(s.child<QComboBox>(QStringLiteral("Combo2"))->itemText(0),
             QStringLiteral("11.  Anna [35]"));
    s.click(QStringLiteral("SSPanel5"));
    QCOMPARE(s.child<QComboBox>(QStringLiteral("Combo3"))->count(), 2);
    s.click(QStringLiteral("SSPanel5"));
    auto* combo1 = s.child<QComboBox>(QStringLiteral("Combo1"));
    QVERIFY(combo1->isVisible());
    QCOMPARE(combo1->count(), 3);
    QCOMPARE(combo1->currentText(), QStringLiteral("10.  Feiertag"));
    QVERIFY(!combo1->isEditable());
}

void TestCalendarWindow::controlsSitAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    // The same string names the row in the test report and finds the widget, so it must match the
    // control's object name exactly, parentheses included.
    const auto row = [](const char* name, QRect twips, const QString& caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << twips << caption;
    };
    row("CalendarDays", {675, 90, 3180, 255},
        QStringLiteral(" KW   So     Mo    Di      Mi     Do     Fr     Sa"));
    // The day cells lie 405 twips apart across and 360 down. Cell 17 is row 2, column 3 (17 = 2 *
    // 7 + 3), which gives x = 1125 + 3 * 405 = 2340 and y = 450 + 2 * 360 = 1170. Cell 41, in row
    // 5 and column 6, comes to 3555 and 2250 in the same way. The first, the last and one middle
    // cell thus pin down the whole raster.
    row("Days(0)", {1125, 450, 270, 270}, QStringLiteral("1"));
    row("Days(41)", {3555, 2250, 270, 270}, QStringLiteral("14"));
    row("Days(17)", {2340, 1170, 270, 270}, QStringLiteral("18"));
    // Shares its top, 2250, with the last row of days. The weeks run from 6 in row 0, so row 5
    // shows 11.
    row("CalendarWeek(5)", {720, 2250, 240, 240}, QStringLiteral("11"));
    row("btnReduceMonth", {585, 2610, 345, 285}, QString(QChar(0x21E6)));
    row("DisplayMonth", {900, 2655, 1185, 240}, QStringLiteral("Februar"));
    row("btnAddMonth", {2115, 2610, 345, 285}, QString(QChar(0x21E8)));
    row("btnReduceYear", {2520, 2610, 345, 285}, QString(QChar(0x21E6)));
    row("DisplayYear", {2925, 2655, 690, 255}, QStringLiteral("2015"));
    row("btnAddYear", {3690, 2610, 345, 285}, QString(QChar(0x21E8)));
    row("SSPanel7", {45, 2970, 4515, 1070}, QString());
    row("Label2", {1275, 765, 2265, 1095}, QStringLiteral("4.00"));
    row("SSPanel3", {45, 45, 405, 285}, QStringLiteral("C"));
    row("SSPanel8", {45, 405, 405, 330}, QStringLiteral("B"));
    row("SSPanel1", {45, 810, 405, 825}, QStringLiteral("<"));
    row("SSPanel2", {45, 1710, 405, 825}, QStringLiteral("i"));
    row("SSPanel4", {45, 2610, 405, 285}, QStringLiteral("?"));
    row("btnClose", {4140, 45, 405, 285}, QStringLiteral("E"));
    row("SSPanel6", {4140, 405, 405, 1050}, QStringLiteral("D"));
    row("SSPanel5", {4140, 1485, 405, 1050}, QStringLiteral("F"));
    // Empty because the title is filled in only when a click on a label chooses between year and
    // month.
    row("Eingabetitel_Calendar", {135, 495, 735, 240}, QString());
    row("Label1", {810, 495, 1770, 645},
        QStringLiteral("Bei der Eingabe für den Monat,   bzw. das  Jahr bitte Zahlen verwenden"));
}

void TestCalendarWindow::controlsSitAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    Session s(QDate(2015, 2, 9));
    s.window->DirectInputFrame(); // made when first opened: its controls are looked at too
    if (const auto part = windowtests::SheetPartNamed(s.window, name)) { // painted by the sheet
        QCOMPARE(part->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(part->caption(), caption);
        return;
    }
    QWidget* widget = s.child(name);
    QCOMPARE(widget->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QCOMPARE(Caption(widget), caption);
    if (auto* panel = qobject_cast<SSPanel*>(widget); panel && name != u"SSPanel7") {
        QCOMPARE(panel->bevelOuter(), 0); // flat at rest
        QVERIFY(name.startsWith(u"btn") && name != u"btnClose" ? panel->isBold()
                                                               : !panel->isBold());
    }
}

void TestCalendarWindow::clockShowsTheSelectedDateAndTheTime() {
    Session s(QDate(2015, 2, 9), QTime(14, 5, 9));
    // Day and month appear without leading zeros and the year with two digits, while the time is
    // padded to two digits throughout.
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Montag, 9.2.15 14:05:09"));
    auto* timer = s.window->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // The caption follows the selection at the next tick, and the clock at every tick.
    s.clickDay(30); // 3 March 2015, a Tuesday
    // Changed after the click and without telling the window, so only a timer tick can bring both
    // the new date and the new time into the title. The comparison below polls because that tick
    // may take up to a second.
    s.host.state_.clock.fixTime(QTime(8, 0, 1));
    QTRY_COMPARE(s.window->windowTitle(), QStringLiteral("Dienstag, 3.3.15 08:00:01"));

    // Covers the padding at its edges: the year 2005 has to appear as 05, not 5, and midnight as
    // 00:00:00.
    Session early(QDate(2005, 12, 24), QTime(0, 0, 0));
    QCOMPARE(early.window->windowTitle(), QStringLiteral("Samstag, 24.12.05 00:00:00"));
}

void TestCalendarWindow::clickingDays_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("month");
    // The cell holding the date after the click, counted in the month then displayed: the column
    // of the 1st (Sunday is 0) plus the day minus 1. 1 December 2009 is a Tuesday, so the 27th
    // lands in cell 2 + 27 - 1 = 28, although cell 0 was clicked.
    QTest::addColumn<int>("selectedCell");
    QTest::newRow("day of the month") << QDate(2015, 2, 9) << 10 << "11.02.2015"
                                      << "Februar" << 10;
    // Clicking the selected day again must still copy the date, which the test can see because it
    // overwrites the clipboard first.
    QTest::newRow("the selected day again") << QDate(2015, 2, 9) << 8 << "09.02.2015"
                                            << "Februar" << 8;
    QTest::newRow("grey day of March") << QDate(2015, 2, 9) << 30 << "03.03.2015"
                                       << "März" << 2;
    // January 2010 begins on a Friday: cells 0 to 4 show 27 to 31 December 2009.
    QTest::newRow("back across the year") << QDate(2010, 1, 15) << 0 << "27.12.2009"
                                          << "Dezember" << 28;
    // December 2008 begins on a Monday and ends in cell 31; cell 41 is 10 January 2009.
    QTest::newRow("forward across the year") << QDate(2008, 12, 10) << 41 << "10.01.2009"
                                             << "Januar" << 13;
}

void TestCalendarWindow::clickingDays() {
    QFETCH(QDate, today);
    QFETCH(int, cell);
    QFETCH(QString, date);
    QFETCH(QString, month);
    QFETCH(int, selectedCell);
    Session s(today);
    // Brings the window into the state with an open list, so that the checks at the end prove the
    // click closed it. In a fresh window the lists are hidden anyway.
    s.window->ArrangeLowerPanel(1);
    s.child(QStringLiteral("Combo2"))->show();
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    s.clickDay(cell);
    QCOMPARE(ClipboardText(), date);
    QCOMPARE(s.selectedDate(), date);
    QCOMPARE(s.window->view().SelectedCell, selectedCell);
    QCOMPARE(LookOf(s.day(selectedCell)).background, DarkRed);
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayMonth"))), month);
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayYear"))), date.right(4));
    // An override cursor lasts for the whole application until it is restored, so one left behind
    // by the click would show here.
    QVERIFY(!QApplication::overrideCursor());
    // The click ends with the tall hint line and the lists hidden.
    QVERIFY(s.child(QStringLiteral("Combo2"))->isHidden());
    QCOMPARE(s.child(QStringLiteral("SSPanel7"))->geometry(), TwipsRect(45, 2970, 4515, 1070));
}

void TestCalendarWindow::cellLooksFollowTheSelection() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    const QColor buttonText = s.window->palette().color(QPalette::ButtonText);
    const auto expect = [&](int k, const QColor& text, const QColor& background, bool frame) {
        const ShownLook look = LookOf(s.day(k));
        QVERIFY2(look.text == text, qPrintable(QStringLiteral("text of cell %1").arg(k)));
        QVERIFY2(look.background == background,
                 qPrintable(QStringLiteral("background of cell %1").arg(k)));
        QVERIFY2(look.frame == frame, qPrintable(QStringLiteral("frame of cell %1").arg(k)));
    };
    expect(8, White, DarkRed, true);      // today, selected
    expect(9, DarkRed, QColor(), false);  // the holiday
    expect(10, buttonText, Yellow, true); // the birthday
    // The later special day's colour; the birthday's yellow, split with the appointment's white
    // (the pixels are checked with the look).
    expect(11, ShownCyan, Yellow, true);
    expect(12, buttonText, White, true); // an appointment
    expect(14, buttonText, QColor(), false);
    expect(30, Grey, QColor(), false);

    // What the cells show on screen: the yellow background inside a black frame.
    const QImage birthday = s.day(10).grab().toImage();
    QCOMPARE(birthday.pixelColor(birthday.width() / 2, 2), Yellow);
    QCOMPARE(birthday.pixelColor(0, 0), QColor(Qt::black));

    // The selection moves and every cell gets its own look back.
    s.clickDay(10);
    expect(8, buttonText, QColor(), false);
    expect(10, White, DarkRed, true);
    s.clickDay(9);
    expect(10, buttonText, Yellow, true);
    expect(9, White, DarkRed, true);
    s.clickDay(11);
    expect(9, DarkRed, QColor(), false);
    s.clickDay(14);
    expect(11, ShownCyan, Yellow, true);
}

void TestCalendarWindow::arrowPanels_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("month");
    QTest::newRow("January back") << QDate(2015, 1, 15) << QStringList{"btnReduceMonth"}
                                  << "15.12.2014"
                                  << "Dezember";
    QTest::newRow("December forward")
        << QDate(2014, 12, 15) << QStringList{"btnAddMonth"} << "15.01.2015"
        << "Januar";
    // A day that the target month lacks becomes the 1st, not the month's last day: 31 January
    // leads to 1 February.
    QTest::newRow("31 January forward")
        << QDate(2015, 1, 31) << QStringList{"btnAddMonth"} << "01.02.2015"
        << "Februar";
    // The three steps give 01.02.2017, 01.02.2016 and 01.02.2015. The 29th is lost in the first
    // step and does not return in 2016, although that year has one.
    QTest::newRow("years") << QDate(2016, 2, 29)
                           << QStringList{"btnAddYear", "btnReduceYear", "btnReduceYear"}
                           << "01.02.2015"
                           << "Februar";
    QTest::newRow("year 100 back")
        << QDate(100, 3, 15) << QStringList{"btnReduceYear"} << "15.03.0100"
        << "März";
    QTest::newRow("January 100 back")
        << QDate(100, 1, 15) << QStringList{"btnReduceMonth"} << "15.01.0100"
        << "Januar";
    // The year arrows stop at 9990, while the month arrows go on to December 9999, as the next row
    // shows.
    QTest::newRow("year 9990 forward")
        << QDate(9990, 6, 1) << QStringList{"btnAddYear"} << "01.06.9990"
        << "Juni";
    // Both clicks are refused: the month step would leave 9999, and the year is already beyond
    // 9990, where the year arrow stops.
    QTest::newRow("December 9999 forward")
        << QDate(9999, 12, 1) << QStringList{"btnAddMonth", "btnAddYear"} << "01.12.9999"
        << "Dezember";
}

void TestCalendarWindow::arrowPanels() {
    QFETCH(QDate, today);
    QFETCH(QStringList, panels);
    QFETCH(QString, date);
    QFETCH(QString, month);
    Session s(today);
    for (const QString& panel : panels) {
        // Set up again for every panel, so each click has to close the list and copy the date by
        // itself instead of profiting from the click before.
        s.window->ArrangeLowerPanel(1);
        s.child(QStringLiteral("Combo1"))->show();
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        s.click(panel);
        QVERIFY(s.child(QStringLiteral("Combo1"))->isHidden());
        QCOMPARE(s.child(QStringLiteral("SSPanel7"))->geometry(), TwipsRect(45, 2970, 4515, 1070));
        QVERIFY(!QApplication::overrideCursor());
        // Holds for refused steps as well: at year 100 btnReduceYear changes nothing, yet the
        // unchanged 15.03.0100 replaces "vorher".
        QCOMPARE(ClipboardText(), s.selectedDate());
    }
    QCOMPARE(s.selectedDate(), date);
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayMonth"))), month);
    // The date string pads the year to four digits but the label does not, so "0100" goes through
    // a number to become "100". The day below is treated alike: "01" becomes "1".
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayYear"))),
             QString::number(date.right(4).toInt()));
    const int selected = s.window->view().SelectedCell;
    QVERIFY(selected >= 0);
    QCOMPARE(Caption(s.day(selected)), QString::number(date.left(2).toInt()));
    QCOMPARE(LookOf(s.day(selected)).background, DarkRed);
}

void TestCalendarWindow::navigationKeys_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("selects"); // false: no key of the row selects, the clipboard stays
    QTest::newRow("Right") << QDate(2015, 2, 9) << QStringList{"Right"} << "10.02.2015" << true;
    QTest::newRow("Left into January")
        << QDate(2015, 2, 1) << QStringList{"Left"} << "31.01.2015" << true;
    QTest::newRow("Up into January")
        << QDate(2015, 2, 3) << QStringList{"Up"} << "27.01.2015" << true;
    QTest::newRow("Down into March")
        << QDate(2015, 2, 25) << QStringList{"Down"} << "04.03.2015" << true;
    QTest::newRow("Down, Up") << QDate(2015, 2, 9) << QStringList{"Down", "Down", "Up"}
                              << "16.02.2015" << true;
    QTest::newRow("Right into the next year")
        << QDate(2014, 12, 31) << QStringList{"Right"} << "01.01.2015" << true;
    QTest::newRow("Page Down from 31 January")
        << QDate(2015, 1, 31) << QStringList{"PgDown"} << "01.02.2015" << true;
    QTest::newRow("Page Up in January")
        << QDate(2015, 1, 15) << QStringList{"PgUp"} << "15.12.2014" << true;
    QTest::newRow("Ctrl+Page Down from 29 February")
        << QDate(2016, 2, 29) << QStringList{"Ctrl+PgDown"} << "01.02.2017" << true;
    QTest::newRow("Ctrl+Page Up at year 100")
        << QDate(100, 3, 15) << QStringList{"Ctrl+PgUp"} << "15.03.0100" << true;
    QTest::newRow("Ctrl+Page Down at year 9990")
        << QDate(9990, 6, 1) << QStringList{"Ctrl+PgDown"} << "01.06.9990" << true;
    QTest::newRow("Page Down stops at December 9990")
        << QDate(9990, 11, 15) << QStringList{"PgDown", "PgDown"} << "15.12.9990" << true;
    QTest::newRow("Page Up from a year past the year arrows")
        << QDate(9995, 6, 15) << QStringList{"PgUp"} << "15.05.9995" << true;
    QTest::newRow("Page Down at December 9999")
        << QDate(9999, 12, 1) << QStringList{"PgDown"} << "01.12.9999" << true;
    QTest::newRow("Left at 1 January 100")
        << QDate(100, 1, 1) << QStringList{"Left"} << "01.01.0100" << false;
    QTest::newRow("Home after steps")
        << QDate(2015, 2, 9) << QStringList{"PgDown", "Ctrl+PgDown", "Right", "Home"}
        << "09.02.2015" << true;
    QTest::newRow("keys with Shift do nothing")
        << QDate(2015, 2, 9) << QStringList{"Shift+Right", "Shift+PgDown"} << "09.02.2015" << false;
}

void TestCalendarWindow::navigationKeys() {
    QFETCH(QDate, today);
    QFETCH(QStringList, keys);
    QFETCH(QString, date);
    QFETCH(bool, selects);
    Session s(today);
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    // The window itself must hold the focus, not one of its controls, because the keys below go to
    // whichever widget has it.
    QCOMPARE(QApplication::focusWidget(), s.window.data());
    for (const QString& key : keys) {
        s.window->ArrangeLowerPanel(1);
        s.child(QStringLiteral("Combo1"))->show();
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        // Turns a name such as "Ctrl+PgDown" into its first key combination, whose key and
        // modifiers are then sent separately.
        const QKeyCombination combination = QKeySequence::fromString(key)[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(),
                        combination.keyboardModifiers());
        if (!selects) {
            QCOMPARE(ClipboardText(), QStringLiteral("vorher"));
            continue;
        }
        // As a click: the lists hidden, the selected date on the clipboard once the keys rest.
        QVERIFY(s.child(QStringLiteral("Combo1"))->isHidden());
        QCOMPARE(s.child(QStringLiteral("SSPanel7"))->geometry(), TwipsRect(45, 2970, 4515, 1070));
        // The copy is made only after a pause in the keys, so the test has to poll. The wait also
        // keeps the steps of a row apart, so that the next round's "vorher" is not overwritten by
        // a late copy from this one.
        QTRY_COMPARE(ClipboardText(), s.selectedDate());
        QVERIFY(!QApplication::overrideCursor());
    }
    QCOMPARE(s.selectedDate(), date);
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayMonth"))),
             GermanMonthName(date.mid(3, 2).toInt()));
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayYear"))),
             QString::number(date.right(4).toInt()));
    const int selected = s.window->view().SelectedCell;
    QCOMPARE(Caption(s.day(selected)), QString::number(date.left(2).toInt()));
    QCOMPARE(LookOf(s.day(selected)).background, DarkRed);
    QCOMPARE(LookOf(s.day(selected)).text, White);
}

void TestCalendarWindow::keysGoToTheOpenDirectInput() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    s.click(QStringLiteral("DisplayYear"));
    auto* field = s.child<QLineEdit>(QStringLiteral("EingabeFeld_Calendar"));
    QCOMPARE(QApplication::focusWidget(), field);
    // The box opens with 2015 selected. "2" replaces it, "0" makes 20, Left and Home move the text
    // cursor to the front, and "1" makes 120. The up, down and page keys leave both the text and
    // the calendar alone. Keys that leaked to the window would change the selected date.
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_0, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home,
                              Qt::Key_Down, Qt::Key_PageDown, Qt::Key_1})
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.02.2015"));
    QCOMPARE(field->text(), QStringLiteral("120"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.02.0120"));
    // Closed again, the keys navigate.
    QCOMPARE(QApplication::focusWidget(), s.window.data());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(s.selectedDate(), QStringLiteral("10.02.0120"));
    // Also when a second click on the label closes it.
    s.click(QStringLiteral("DisplayMonth"));
    QCOMPARE(QApplication::focusWidget(), field);
    s.click(QStringLiteral("DisplayMonth"));
    QCOMPARE(QApplication::focusWidget(), s.window.data());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCOMPARE(s.selectedDate(), QStringLiteral("10.03.0120"));
}

void TestCalendarWindow::clipboardTakesTheDateWhenABurstOfKeysEnds_data() {
    // Chooses the branch that ends the burst. The first three endings must copy the date the keys
    // reached, whereas a click on a day or an arrow panel moves on from it and must copy its own
    // result.
    QTest::addColumn<QString>("end"); // how the burst ends
    QTest::addColumn<QString>("date");
    QTest::newRow("the keys rest") << "rest"
                                   << "09.02.2016";
    QTest::newRow("the window closes") << "close"
                                       << "09.02.2016";
    QTest::newRow("another window becomes active") << "deactivate"
                                                   << "09.02.2016";
    QTest::newRow("a click on a day") << "click"
                                      << "20.02.2016";
    QTest::newRow("an arrow panel") << "panel"
                                    << "09.03.2016";
}

void TestCalendarWindow::clipboardTakesTheDateWhenABurstOfKeysEnds() {
    QFETCH(QString, end);
    QFETCH(QString, date);
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // A held Page Down: twelve months in a row, then Right and Left, as fast as keys repeat.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(s.window, Qt::Key_PageDown);
    // Right and Left cancel each other, so after twelve months forward the date is again the 9th,
    // one year later. They put day steps into the same burst as the month steps.
    QTest::keyClick(s.window, Qt::Key_Right);
    QTest::keyClick(s.window, Qt::Key_Left);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.02.2016"));
    QCOMPARE(ClipboardText(), QStringLiteral("vorher")); // not once per step
    if (end == u"rest") {
        QTRY_COMPARE(ClipboardText(), date);
        QTest::qWait(300); // and no later claim of an earlier step
        QCOMPARE(ClipboardText(), date);
    } else if (end == u"close") {
        // This branch and the ones below compare without polling: each of these endings has to
        // deliver the waiting date at once instead of leaving it to the pause.
        QVERIFY(s.window->close());
        QCOMPARE(ClipboardText(), date);
    } else if (end == u"deactivate") {
        // A second top-level window takes the activation away from the calendar. Leaving the
        // calendar must not lose the date, since the user may paste it in the other window
        // straight away.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(ClipboardText(), date);
    } else if (end == u"click") {
        s.clickDay(20); // February 2016 begins on a Monday
        QCOMPARE(ClipboardText(), date);
        QTest::qWait(300);
        QCOMPARE(ClipboardText(), date); // the burst's claim does not come after it
    } else {
        s.click(QStringLiteral("btnAddMonth"));
        QCOMPARE(ClipboardText(), date);
    }
}

void TestCalendarWindow::homeKeepsTheTablesAsRead() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    const QStringList appointments = s.window->view().grid.appointmentItems;
    QVERIFY(!appointments.isEmpty());
    kalender::testing::WriteDataFile(s.directory, QStringLiteral("CALENDAR.TXT"),
                                     {"20.02.2015;;;Neu"});
    QTest::keyClick(s.window, Qt::Key_PageDown);
    QTest::keyClick(s.window, Qt::Key_Home);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.02.2015"));
    QCOMPARE(ClipboardText(), QStringLiteral("09.02.2015"));
    QCOMPARE(s.window->view().grid.appointmentItems, appointments);
    QVERIFY(s.host.computed.isEmpty()); // no reminders computed either
}

void TestCalendarWindow::wheelStepsMonthsOverTheGrid() {
    Session s(QDate(2015, 1, 31));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    const auto turnAt = [&](QWidget* over, QPoint point, int delta) {
        const QPointF at = QPointF(point);
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    const auto turn = [&](QWidget* over, int delta) { turnAt(over, over->rect().center(), delta); };
    const auto turnOver = [&](const windowtests::SheetPart& part, int delta) {
        turnAt(part.sheet, part.centre(), delta);
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    turnOver(s.day(20), -120); // down: a month forward, no 31 February
    QCOMPARE(s.selectedDate(), QStringLiteral("01.02.2015"));
    QTRY_COMPARE(ClipboardText(), QStringLiteral("01.02.2015"));
    turnOver(s.week(2), 240); // up two notches: two back
    QCOMPARE(s.selectedDate(), QStringLiteral("01.12.2014"));
    turnOver(s.day(3), 60); // half a notch does nothing yet
    QCOMPARE(s.selectedDate(), QStringLiteral("01.12.2014"));
    turnOver(s.day(3), 60);
    QCOMPARE(s.selectedDate(), QStringLiteral("01.11.2014"));
    // Elsewhere in the window the wheel does nothing.
    turn(s.child(QStringLiteral("SSPanel7")), -120);
    turn(s.child(QStringLiteral("DisplayYear")), -120);
    QCOMPARE(s.selectedDate(), QStringLiteral("01.11.2014"));
}

void TestCalendarWindow::directInput_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date"); // empty: dropped
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    const QString year = QStringLiteral("DisplayYear");
    const QString month = QStringLiteral("DisplayMonth");
    QTest::newRow("year 2000") << year << "2000"
                               << "09.02.2000"
                               << "Februar"
                               << "2000";
    // One below the lowest year. With 9991, one above the highest, it checks both limits of 100 to
    // 9990 from outside.
    QTest::newRow("year 99") << year << "99"
                             << ""
                             << "Februar"
                             << "2015";
    QTest::newRow("year 9991") << year << "9991"
                               << ""
                               << "Februar"
                               << "2015";
    QTest::newRow("year empty") << year << ""
                                << ""
                                << "Februar"
                                << "2015";
    // Blanks around the number are ignored, yet the field itself keeps them as typed.
    QTest::newRow("year with blanks") << year << "  1999 "
                                      << "09.02.1999"
                                      << "Februar"
                                      << "1999";
    QTest::newRow("month 12") << month << "12"
                              << "09.12.2015"
                              << "Dezember"
                              << "2015";
    QTest::newRow("month 0") << month << "0"
                             << ""
                             << "Februar"
                             << "2015";
    QTest::newRow("month 13") << month << "13"
                              << ""
                              << "Februar"
                              << "2015";
    // The digits at the start count and the rest is dropped, so this is month 7. Text without
    // leading digits, such as "abc" below, is rejected like an empty box.
    QTest::newRow("month 7abc") << month << "7abc"
                                << "09.07.2015"
                                << "Juli"
                                << "2015";
    QTest::newRow("month empty") << month << ""
                                 << ""
                                 << "Februar"
                                 << "2015";
    QTest::newRow("month abc") << month << "abc"
                               << ""
                               << "Februar"
                               << "2015";
}

void TestCalendarWindow::directInput() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, date);
    QFETCH(QString, month);
    QFETCH(QString, year);
    Session s(QDate(2015, 2, 9));
    QWidget* frame = s.window->DirectInputFrame(); // made when first asked for
    s.click(label);
    QVERIFY(frame->isVisible());
    s.click(label); // a second click closes the box again, the next opens it
    QVERIFY(frame->isHidden());
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    TypeDirectInput(s, label, text);
    QVERIFY(frame->isHidden()); // Enter closes the frame, taken or not
    QCOMPARE(s.selectedDate(), date.isEmpty() ? QStringLiteral("09.02.2015") : date);
    // Rejected input must leave the clipboard alone, unlike a refused arrow step, which copies the
    // unchanged date again.
    QCOMPARE(ClipboardText(), date.isEmpty() ? QStringLiteral("vorher") : date);
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayMonth"))), month);
    QCOMPARE(Caption(s.child(QStringLiteral("DisplayYear"))), year);
    QCOMPARE(LookOf(s.day(s.window->view().SelectedCell)).background, DarkRed);
}

void TestCalendarWindow::directInputFrameToggles() {
    Session s(QDate(2015, 2, 9));
    QWidget* frame = s.window->DirectInputFrame(); // made when first asked for
    QCOMPARE(qobject_cast<SSFrame*>(frame)->caption(), QStringLiteral("Direkt-Eingabe"));
    auto* field = s.child<QLineEdit>(QStringLiteral("EingabeFeld_Calendar"));
    auto* title = s.child<QLabel>(QStringLiteral("Eingabetitel_Calendar"));

    // Before the box was ever opened, the input counts as a year.
    QTest::keyClicks(field, QStringLiteral("2003"));
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.02.2003"));

    s.click(QStringLiteral("DisplayYear"));
    QVERIFY(frame->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Jahr"));
    QVERIFY(s.window->inputMode() == InputMode::Year);
    // The box opens with the displayed year, selected: typing replaces it.
    QCOMPARE(field->text(), QStringLiteral("2003"));
    QCOMPARE(field->selectedText(), QStringLiteral("2003"));
    QTest::keyClicks(field, QStringLiteral("x"));
    // The month label while the box is open in year mode: closed, and now for the month.
    s.click(QStringLiteral("DisplayMonth"));
    QVERIFY(frame->isHidden());
    QVERIFY(s.window->inputMode() == InputMode::Month);
    QCOMPARE(title->text(), QStringLiteral("Monat"));
    // Opened for the month: the displayed month's number, not what the year mode left.
    s.click(QStringLiteral("DisplayMonth"));
    QVERIFY(frame->isVisible());
    QCOMPARE(field->text(), QStringLiteral("2"));
    QCOMPARE(field->selectedText(), QStringLiteral("2"));
    QTest::keyClicks(field, QStringLiteral("09"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.09.2003"));
    s.click(QStringLiteral("DisplayMonth"));
    QCOMPARE(field->text(), QStringLiteral("9"));
    QTest::keyClicks(field, QStringLiteral("11"));
    QCOMPARE(field->text(), QStringLiteral("11"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.11.2003"));
    // Enter alone keeps the displayed month, also after a step.
    s.click(QStringLiteral("btnAddMonth"));
    QCOMPARE(s.selectedDate(), QStringLiteral("09.12.2003"));
    s.click(QStringLiteral("DisplayMonth"));
    QCOMPARE(field->text(), QStringLiteral("12"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.12.2003"));
    // The same in year mode: the year shown after the steps.
    s.click(QStringLiteral("DisplayYear"));
    QCOMPARE(field->text(), QStringLiteral("2003"));
    QTest::keyClicks(field, QStringLiteral("1999"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.selectedDate(), QStringLiteral("09.12.1999"));
    s.click(QStringLiteral("DisplayYear"));
    QCOMPARE(field->selectedText(), QStringLiteral("1999"));
}

void TestCalendarWindow::escapeClosesTheDirectInput() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    QWidget* frame = s.window->DirectInputFrame(); // made when first asked for
    for (const QString& label : {QStringLiteral("DisplayYear"), QStringLiteral("DisplayMonth")}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        s.click(label);
        QVERIFY(frame->isVisible());
        // 7 is a valid month, so in the second pass an Escape that confirmed the input would move
        // the calendar to July.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(frame->isHidden());
        QCOMPARE(s.selectedDate(), QStringLiteral("09.02.2015"));
        QCOMPARE(ClipboardText(), QStringLiteral("vorher"));
        QCOMPARE(QApplication::focusWidget(), s.window.data()); // the keys navigate again
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(s.selectedDate(), QStringLiteral("10.02.2015"));
}

void TestCalendarWindow::monthsThatCannotBeShownGiveAHint_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("action"); // panel, key, day cell or direct input, with its value
    QTest::addColumn<QString>("hint");
    const QString years = QStringLiteral("Die Jahrespfeile reichen von 100 bis 9990");
    const QString months = QStringLiteral("Der Kalender zeigt Januar 100 bis Dezember 9999");
    QTest::newRow("year 100 back") << QDate(100, 3, 15) << "panel btnReduceYear" << years;
    QTest::newRow("year 9990 forward") << QDate(9990, 6, 1) << "panel btnAddYear" << years;
    QTest::newRow("January 100 back") << QDate(100, 1, 15) << "panel btnReduceMonth" << months;
    QTest::newRow("December 9999 forward") << QDate(9999, 12, 1) << "panel btnAddMonth" << months;
    QTest::newRow("Ctrl+Page Up at year 100") << QDate(100, 3, 15) << "key Ctrl+PgUp" << years;
    QTest::newRow("Left at 1 January 100") << QDate(100, 1, 1) << "key Left" << months;
    QTest::newRow("Down at 31 December 9999") << QDate(9999, 12, 31) << "key Down" << months;
    QTest::newRow("grey day of December 99") << QDate(100, 1, 15) << "day 0" << months;
    // The month steps stop at the year arrows' last month.
    const QString monthSteps =
        QStringLiteral("Die Monatspfeile reichen von Januar 100 bis Dezember 9990");
    QTest::newRow("December 9990 forward")
        << QDate(9990, 12, 1) << "panel btnAddMonth" << monthSteps;
    QTest::newRow("Page Down at December 9990") << QDate(9990, 12, 1) << "key PgDown" << monthSteps;
    QTest::newRow("Page Down at June 9995") << QDate(9995, 6, 1) << "key PgDown" << monthSteps;
    QTest::newRow("Ctrl+Page Down at December 9990")
        << QDate(9990, 12, 1) << "key Ctrl+PgDown" << years;
    QTest::newRow("year 99") << QDate(2015, 2, 9) << "year 99"
                             << "Bitte ein Jahr von 100 bis 9990 eingeben";
    QTest::newRow("month 13") << QDate(2015, 2, 9) << "month 13"
                              << "Bitte einen Monat von 1 bis 12 eingeben";
    QTest::newRow("a month that is shown") << QDate(2015, 2, 9) << "panel btnAddMonth"
                                           << "";
    QTest::newRow("a year that is shown") << QDate(2015, 2, 9) << "year 2016"
                                          << "";
}

// A panel click, a key, a click on a day cell or a direct input with its value: "panel
// btnAddMonth", "key Ctrl+PgUp", "day 0", "year 99", "month 13".
void Act(const Session& s, const QString& action) {
    const QString kind = action.section(u' ', 0, 0);
    const QString value = action.section(u' ', 1);
    if (kind == u"panel") {
        s.click(value);
    } else if (kind == u"key") {
        const QKeyCombination combination = QKeySequence::fromString(value)[0];
        QTest::keyClick(s.window, combination.key(), combination.keyboardModifiers());
    } else if (kind == u"day") {
        s.clickDay(value.toInt());
    } else {
        TypeDirectInput(
            s, kind == u"year" ? QStringLiteral("DisplayYear") : QStringLiteral("DisplayMonth"),
            value);
    }
}

void TestCalendarWindow::monthsThatCannotBeShownGiveAHint() {
    QFETCH(QDate, today);
    QFETCH(QString, action);
    QFETCH(QString, hint);
    Session s(today);
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    if (action.startsWith(u"day ")) // a grey day
        QVERIFY(!s.window->view().grid.inDisplayedMonth(action.section(u' ', 1).toInt()));
    Act(s, action);
    QCOMPARE(s.child<SSPanel>(QStringLiteral("SSPanel7"))->caption(), hint);
    if (!hint.isEmpty()) // nothing else changed
        QCOMPARE(s.selectedDate(), today.toString(QStringLiteral("dd.MM.yyyy")));
}

void TestCalendarWindow::hintThatAMonthCannotBeShownLeavesAtTheNextStep_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("refused"); // as in monthsThatCannotBeShownGiveAHint
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("date"); // selected after the taken step
    QTest::newRow("year 99, then year 2016") << QDate(2015, 2, 9) << "year 99"
                                             << "year 2016"
                                             << "09.02.2016";
    QTest::newRow("month 13, then month 3") << QDate(2015, 2, 9) << "month 13"
                                            << "month 3"
                                            << "09.03.2015";
    QTest::newRow("month 13, then Page Down") << QDate(2015, 2, 9) << "month 13"
                                              << "key PgDown"
                                              << "09.03.2015";
    QTest::newRow("year 20000, then Right") << QDate(2015, 2, 9) << "year 20000"
                                            << "key Right"
                                            << "10.02.2015";
    QTest::newRow("Ctrl+Page Down at 9990, then Ctrl+Page Up")
        << QDate(9990, 6, 1) << "key Ctrl+PgDown"
        << "key Ctrl+PgUp"
        << "01.06.9989";
    QTest::newRow("Page Down at December 9990, then Page Up") << QDate(9990, 12, 1) << "key PgDown"
                                                              << "key PgUp"
                                                              << "01.11.9990";
    QTest::newRow("Page Up at January 100, then Home") << QDate(100, 1, 15) << "key PgUp"
                                                       << "key Home"
                                                       << "15.01.0100";
    QTest::newRow("Down at 31 December 9999, then Up") << QDate(9999, 12, 31) << "key Down"
                                                       << "key Up"
                                                       << "24.12.9999";
}

void TestCalendarWindow::hintThatAMonthCannotBeShownLeavesAtTheNextStep() {
    QFETCH(QDate, today);
    QFETCH(QString, refused);
    QFETCH(QString, taken);
    QFETCH(QString, date);
    Session s(today);
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    auto* hint = s.child<SSPanel>(QStringLiteral("SSPanel7"));
    Act(s, refused);
    QVERIFY(!hint->caption().isEmpty());
    Act(s, taken);
    QCOMPARE(s.selectedDate(), date);
    QCOMPARE(hint->caption(), QString());
}

void TestCalendarWindow::lowerPanelLayouts() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    QWidget* hint = s.child(QStringLiteral("SSPanel7"));
    QWidget* combo = s.child(QStringLiteral("Combo3"));
    const QRect tall = TwipsRect(45, 2970, 4515, 1070);
    const QRect shortened = TwipsRect(45, 3330, 4515, 690);

    const auto openList = [&] {
        s.window->ArrangeLowerPanel(1);
        combo->show();
        QCOMPARE(hint->geometry(), shortened);
    };
    openList();
    s.window->ArrangeLowerPanel(7); // any other mode does nothing
    QCOMPARE(hint->geometry(), shortened);
    QVERIFY(combo->isVisible());

    // A click on a week label is no click on the window: nothing changes.
    windowtests::ClickPart(s.week(2));
    QCOMPARE(hint->geometry(), shortened);

    // The window's own surface, left of the week numbers.
    const QPoint surface = TwipsRect(600, 1000, 15, 15).topLeft();
    QVERIFY(!s.window->childAt(surface));
    QTest::mouseClick(s.window, Qt::LeftButton, {}, surface);
    QCOMPARE(hint->geometry(), tall);
    QVERIFY(combo->isHidden());

    openList();
    QTest::mouseClick(hint, Qt::LeftButton);
    QCOMPARE(hint->geometry(), tall);
    QVERIFY(combo->isHidden());

    // Opening the direct input rearranges too.
    openList();
    s.click(QStringLiteral("DisplayYear"));
    QCOMPARE(hint->geometry(), tall);
    QVERIFY(combo->isHidden());
}

void TestCalendarWindow::rebuildKeepsTheSelectionAndTheClipboard() {
    Session s(QDate(2015, 2, 9));
    // Leaves today's month on purpose: the rebuild has to keep the 19th of March, and a window
    // that returned to today would show February.
    s.click(QStringLiteral("btnAddMonth"));
    s.clickDay(18); // 19 March 2015
    testing::WriteDataFile(s.directory, QStringLiteral("XTRADATE.TXT"),
                           {"20.03.xx;;0000;D;Frühlingsanfang"});
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // What the program does when the file watcher reports the change.
    ReadBaseFiles(s.host.state_);
    // The files are read into the host's state first, so that the rebuild finds the new entry. The
    // 20th, in cell 19, then turns green while the selection stays in cell 18 and the clipboard is
    // left untouched.
    s.window->RebuildKeepingSelection();
    QCOMPARE(s.selectedDate(), QStringLiteral("19.03.2015"));
    QCOMPARE(ClipboardText(), QStringLiteral("vorher"));
    QCOMPARE(LookOf(s.day(18)).background, DarkRed);
    QCOMPARE(LookOf(s.day(19)).text, Green);
    auto* specialDays = s.child<QComboBox>(QStringLiteral("Combo1"));
    specialDays->show(); // a hidden list takes its items when shown
    QCOMPARE(specialDays->itemText(0), QStringLiteral("20.  Frühlingsanfang"));
}

void TestCalendarWindow::closing_data() {
    QTest::addColumn<bool>("reminderActive");
    QTest::addColumn<bool>("byCloseBox");
    // How often the window asks its host to end. With the reminder window active it must not ask
    // at all.
    QTest::addColumn<int>("endCalls");
    QTest::newRow("calendar active") << false << false << 1;
    QTest::newRow("calendar active, close box") << false << true << 1;
    QTest::newRow("reminder window active") << true << false << 0;
}

void TestCalendarWindow::closing() {
    QFETCH(bool, reminderActive);
    QFETCH(bool, byCloseBox);
    QFETCH(int, endCalls);
    Session s(QDate(2001, 3, 20));
    // 1 March 2001 is a Thursday, column 4, so the 5th is in cell 4 + 5 - 1 = 8.
    s.clickDay(8); // 5 March 2001
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    s.host.reminderActive = reminderActive;
    if (byCloseBox) {
        QCloseEvent event; // what the window system sends for the close box
        // Delivers only the event and does not run QWidget::close(), so WA_DeleteOnClose has no
        // effect in this branch. The check for the deleted window is therefore limited to the
        // other one.
        QApplication::sendEvent(s.window, &event);
        QVERIFY(event.isAccepted());
    } else {
        QVERIFY(s.window->close());
    }
    // The click had already copied this date and the test overwrote it, so closing must copy it
    // once more, whether or not the reminder window is active.
    QCOMPARE(ClipboardText(), QStringLiteral("05.03.2001"));
    QCOMPARE(s.host.endCalls, endCalls);
    if (!byCloseBox) {
        // Qt deletes the closed window through a deferred-delete event, which normally waits for
        // the event loop. Delivering it here lets the next check see the pointer become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s.window.isNull());
    }
}

// "Wochenbeginn: Montag": Monday in the first column of the header and of every row, Monday to
// Friday in bold, each row numbered with its whole week; the mouse and the direct input work on
// the days where they stand.
void TestCalendarWindow::mondayFirstSheet() {
    Session s(QDate(2027, 1, 3), QTime(14, 5, 9), {}, {"0", "1", "Wochenbeginn: Montag"});
    QCOMPARE(s.child<QLabel>(QStringLiteral("CalendarDays"))->text(),
             QStringLiteral(" KW   Mo     Di    Mi      Do     Fr     Sa     So"));
    // Sunday 3 January 2027 ends the first row, week 53 of 2026; Monday the 4th begins week 1.
    QCOMPARE(s.day(6).accessible()->text(QAccessible::Description).left(22),
             QStringLiteral("Sonntag, 03.01.2027; g"));
    QVERIFY(s.day(6).accessible()->state().selected);
    QCOMPARE(s.day(6).geometry().top(), s.day(0).geometry().top());
    QVERIFY(s.day(6).geometry().left() > s.day(5).geometry().right());
    QCOMPARE(s.day(7).accessible()->text(QAccessible::Description),
             QStringLiteral("Montag, 04.01.2027"));
    QCOMPARE(s.day(7).geometry().left(), s.day(0).geometry().left());
    QVERIFY(s.day(7).geometry().top() > s.day(6).geometry().bottom());
    QCOMPARE(s.week(0).caption(), QStringLiteral("53"));
    QCOMPARE(s.week(1).caption(), QStringLiteral("1"));
    QCOMPARE(s.week(0).accessible()->text(QAccessible::Description),
             QStringLiteral("Kalenderwoche 53: 28.12.2026 bis 03.01.2027"));
    QCOMPARE(s.day(0).accessible()->text(QAccessible::Description).left(7),
             QStringLiteral("Montag,"));
    for (int k = 0; k < 42; ++k)
        QCOMPARE(s.day(k).font().bold(), k % 7 < 5);
    // The selected Sunday is drawn dark red in the last column.
    const QImage sunday = s.day(6).grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < sunday.height(); ++y)
        for (int x = 0; x < sunday.width(); ++x)
            red += sunday.pixelColor(x, y) == QColor(0xC0, 0x00, 0x00) ? 1 : 0;
    QVERIFY2(red > sunday.width() * sunday.height() / 3, qPrintable(QString::number(red)));

    // A click on the first cell of the second row selects Monday the 4th.
    s.clickDay(7);
    QCOMPARE(s.selectedDate(), QStringLiteral("04.01.2027"));

    // February 2027 begins on a Monday: typed in, it fills the first row from its first cell.
    TypeDirectInput(s, QStringLiteral("DisplayMonth"), QStringLiteral("2"));
    QCOMPARE(s.day(0).caption(), QStringLiteral("1"));
    QCOMPARE(s.day(0).accessible()->text(QAccessible::Description).left(18),
             QStringLiteral("Montag, 01.02.2027"));
    QCOMPARE(s.week(0).caption(), QStringLiteral("5"));
    QCOMPARE(s.selectedDate(), QStringLiteral("04.02.2027"));
    QCOMPARE(s.day(3).background(), QColor(0xC0, 0x00, 0x00));
    // The mouse over Wednesday the 10th, in the third column, hints at its holiday.
    QTest::mouseMove(s.day(9).sheet, s.day(9).centre());
    QCOMPARE(Caption(s.child(QStringLiteral("SSPanel7"))), QStringLiteral("10.  Feiertag\r"));
    QTest::mouseMove(s.day(10).sheet, s.day(10).centre());
    QCOMPARE(Caption(s.child(QStringLiteral("SSPanel7"))), QStringLiteral("Geb. 11.  Anna [47]\r"));
}

// Sunday first (the default): a row's number names its Monday to Saturday; its Sunday belongs to
// the week before, and the number's tooltip and description say so.
void TestCalendarWindow::sundayFirstWeekNumbersNameTheirDays() {
    Session s(QDate(2027, 1, 3));
    QCOMPARE(s.child<QLabel>(QStringLiteral("CalendarDays"))->text(),
             QStringLiteral(" KW   So     Mo    Di      Mi     Do     Fr     Sa"));
    QCOMPARE(s.day(7).accessible()->text(QAccessible::Description).left(19),
             QStringLiteral("Sonntag, 03.01.2027"));
    QCOMPARE(s.week(1).caption(), QStringLiteral("1"));
    QCOMPARE(s.week(0).caption(), QStringLiteral("53"));
    QCOMPARE(s.week(1).sheet->weekToolTip(1),
             QStringLiteral("KW 1: 04.01.2027 bis 09.01.2027 (So 03.01.2027 in KW 53)"));
    QCOMPARE(s.week(1).accessible()->text(QAccessible::Description),
             QStringLiteral("Kalenderwoche 1: 04.01.2027 bis 09.01.2027 (So 03.01.2027 in KW 53)"));
    for (int k = 0; k < 42; ++k)
        QCOMPARE(s.day(k).font().bold(), k % 7 >= 1 && k % 7 <= 5);
    // The tooltip over the number, as the window system asks for it.
    DaySheet* sheet = s.week(1).sheet;
    QHelpEvent help(QEvent::ToolTip, s.week(1).centre(), sheet->mapToGlobal(s.week(1).centre()));
    QApplication::sendEvent(sheet, &help);
    QTRY_COMPARE(QToolTip::text(),
                 QStringLiteral("KW 1: 04.01.2027 bis 09.01.2027 (So 03.01.2027 in KW 53)"));
    // A month on, the numbers tell that month's days.
    s.click(QStringLiteral("btnAddMonth"));
    QCOMPARE(sheet->weekToolTip(0),
             QStringLiteral("KW 5: 01.02.2027 bis 06.02.2027 (So 31.01.2027 in KW 4)"));
}

QTEST_MAIN(TestCalendarWindow)
#include "test_calendarwindow.moc"
