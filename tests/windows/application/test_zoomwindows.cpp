// The zoom of the running program: the kept zoom, --zoom and the zoom keys in every window.

#include "windows/application/application.h"
#include "windows/application/zoomstart.h"

#include "files/keptzoom.h"
#include "files/programstate.h"
#include "support/sheetparts.h"
#include "support/windowtests.h"
#include "windows/calendar/calendarwindow.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/controls/zoom.h"
#include "windows/printmenu/printmenue.h"
#include "windows/reminder/reminderwindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

using namespace kalender;
using kalender::windowtests::Control;
using kalender::windowtests::WriteDataFile;

namespace {

// Both windows over a data directory of their own, the zoom kept in a configuration file of
// their own.
struct Program {
    QTemporaryDir dir;
    QString config;
    ProgramState state;
    std::unique_ptr<ZoomKeys> keys;
    std::unique_ptr<Application> app;

    explicit Program(std::optional<int> zoomForRun, std::optional<int> kept = std::nullopt) {
        WriteDataFile(dir.path(), "SETTING.TXT", {"ShowBoth", "1"});
        WriteDataFile(dir.path(), "BIRTHDAY.TXT", {"11.02.xx;;1980;Anna"});
        config = dir.filePath(QStringLiteral("config/kalender/kalender.conf"));
        if (kept)
            KeepZoom(config, *kept);
        state.files = DataLocation(dir.path());
        state.clock.fixDate(QDate(2015, 2, 9));
        state.clock.fixTime(QTime(10, 0));
        keys.reset(StartZoom(zoomForRun, config));
        ReadStartupFiles(state); // as the run's state is read
        app = std::make_unique<Application>(state);
        app->RunStartup();
        if (!QTest::qWaitFor([this] { return app->startupComplete(); }))
            qFatal("start-up did not make its windows");
    }
    ~Program() {
        app.reset();
        keys.reset();
        SetZoomPercent(100);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    CalendarWindow* calendar() const { return app->calendarWindow(); }
    CalMsgWindow* reminder() const { return app->reminderWindow(); }
    int kept() const { return ReadKeptZoom(config); }
};

// A key pressed where the user would press it: in the active window's focus widget.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

// What the zoom changes in the two windows, at the zoom in percent.
void ExpectLaidOutAt(const Program& p, int zoom) {
    QCOMPARE(ZoomPercent(), zoom);
    const QWidget* calendar = p.calendar();
    // The Calendar's outer size is its designed one (the offscreen frame has no width).
    QCOMPARE(calendar->frameGeometry().size(),
             QSize(TwipsToPixels(4725, zoom), TwipsToPixels(4485, zoom)));
    QCOMPARE(windowtests::DayCellOf(calendar, 41).geometry(),
             QRect(TwipsToPixels(3555, zoom), TwipsToPixels(2250, zoom), TwipsToPixels(270, zoom),
                   TwipsToPixels(270, zoom)));
    QCOMPARE(Control(calendar, QStringLiteral("SSPanel7"))->geometry().width(),
             TwipsToPixels(4515, zoom));
    QCOMPARE(calendar->font().pointSizeF(), ZoomedPoints(8.25, zoom));
    QCOMPARE(windowtests::DayCellOf(calendar, 1).font().pointSizeF(), ZoomedPoints(8.25, zoom));
    QVERIFY(windowtests::DayCellOf(calendar, 1).font().bold());
    QCOMPARE(Control(calendar, QStringLiteral("Label2"))->font().pointSizeF(),
             ZoomedPoints(48, zoom));
    const QWidget* reminder = p.reminder();
    QCOMPARE(reminder->size(), QSize(TwipsToPixels(11625, zoom), TwipsToPixels(5580, zoom)));
    QCOMPARE(Control(reminder, QStringLiteral("SSCommand2"))->geometry(),
             QRect(TwipsToPixels(8910, zoom), TwipsToPixels(5085, zoom), TwipsToPixels(2625, zoom),
                   TwipsToPixels(375, zoom)));
    QCOMPARE(Control(reminder, QStringLiteral("List1"))->font().pointSizeF(),
             ZoomedPoints(8.25, zoom));
    QCOMPARE(Control(reminder, QStringLiteral("Label1"))->font().pointSizeF(),
             ZoomedPoints(9.75, zoom));
}

// What the program writes on standard error while the action runs.
QString StandardErrorOf(const std::function<void()>& action) {
    QTemporaryFile capture;
    if (!capture.open())
        return QStringLiteral("(no capture)");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

// The fitting cases run on a Full HD screen of the offscreen platform (a test of its own).
bool OnFullHdScreen() {
    return QGuiApplication::primaryScreen()->availableGeometry().size() == QSize(1920, 1080);
}

void ExpectEveryWindowFits(const Program& p) {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const QWidget* window :
         {static_cast<const QWidget*>(p.calendar()), static_cast<const QWidget*>(p.reminder())}) {
        const QSize outer = window->frameGeometry().size() + AssumedFrame;
        QVERIFY2(outer.width() <= screen.width() && outer.height() <= screen.height(),
                 qPrintable(window->objectName()));
    }
}

} // namespace

class TestZoomWindows : public QObject {
    Q_OBJECT

private slots:
    void keptZoomOpensTheWindowsZoomed();
    void keysZoomEveryWindowAndKeepTheZoom();
    void zoomForOneRunIsNotKept();
    void printMenuFollowsTheZoom();
    void zoomedCellsKeepTheirLook();
    void largestFittingZoom_data();
    void largestFittingZoom();
    void fixedSizeWindowsCarryNoMaximiseButton();
    void keysStopWhereTheWindowsStillFit();
    void zoomAboveTheCeilingIsLoweredForTheRun_data();
    void zoomAboveTheCeilingIsLoweredForTheRun();
};

void TestZoomWindows::largestFittingZoom_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("zoom");
    // The reminder window (11625 x 5580 twips) is the widest and the tallest.
    QTest::newRow("4K") << QSize(3840, 2120) << 300;
    QTest::newRow("Full HD with a panel") << QSize(1920, 1040) << 225; // 250 %: 1938 wide
    QTest::newRow("exactly 225 % wide") << QSize(1744 + 16, 1040) << 225;
    QTest::newRow("a pixel short of 225 %") << QSize(1744 + 15, 1040) << 200;
    QTest::newRow("laptop") << QSize(1366, 728) << 150;
    QTest::newRow("wide and low") << QSize(3840, 700) << 175; // 175 %: 651 + 40 high
    QTest::newRow("VGA") << QSize(800, 600) << 100;
    QTest::newRow("nothing fits") << QSize(640, 480) << 100;
}

void TestZoomWindows::largestFittingZoom() {
    QFETCH(QSize, available);
    QFETCH(int, zoom);
    QCOMPARE(LargestFittingZoom(available, AssumedFrame,
                                {CalendarWindow::DesignedSize(), CalMsgWindow::DesignedSize(),
                                 PrintMenu::DesignedSize()}),
             zoom);
}

void TestZoomWindows::fixedSizeWindowsCarryNoMaximiseButton() {
    Program p(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    for (const QWidget* window :
         {static_cast<const QWidget*>(p.calendar()), static_cast<const QWidget*>(p.reminder())}) {
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY2(!(window->windowFlags() & Qt::WindowMaximizeButtonHint),
                 qPrintable(window->objectName()));
    }
}

void TestZoomWindows::keysStopWhereTheWindowsStillFit() {
    if (!OnFullHdScreen())
        QSKIP("needs the Full HD screen");
    Program p(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    for (int i = 0; i < 10; ++i)
        Press(p.reminder(), Qt::Key_Plus);
    ExpectLaidOutAt(p, 225);
    QCOMPARE(p.kept(), 225);
    ExpectEveryWindowFits(p);
    Press(p.reminder(), Qt::Key_Minus);
    ExpectLaidOutAt(p, 200);
}

void TestZoomWindows::zoomAboveTheCeilingIsLoweredForTheRun_data() {
    QTest::addColumn<std::optional<int>>("zoomForRun");
    QTest::addColumn<std::optional<int>>("kept");
    QTest::newRow("--zoom 300") << std::optional<int>(300) << std::optional<int>();
    QTest::newRow("--zoom 230") << std::optional<int>(230) << std::optional<int>(100);
    QTest::newRow("kept 250") << std::optional<int>() << std::optional<int>(250);
}

void TestZoomWindows::zoomAboveTheCeilingIsLoweredForTheRun() {
    QFETCH(std::optional<int>, zoomForRun);
    QFETCH(std::optional<int>, kept);
    if (!OnFullHdScreen())
        QSKIP("needs the Full HD screen");
    std::unique_ptr<Program> p;
    const QString note = StandardErrorOf([&] { p = std::make_unique<Program>(zoomForRun, kept); });
    QVERIFY(QTest::qWaitForWindowExposed(p->calendar()));
    ExpectLaidOutAt(*p, 225);
    ExpectEveryWindowFits(*p);
    QCOMPARE(note, QStringLiteral("kalender: Bei %1 % passen die Fenster nicht auf den "
                                  "Bildschirm (1920 \u00d7 1080 Pixel frei); dieser Lauf zeigt "
                                  "225 %.\n")
                       .arg(zoomForRun.value_or(kept.value_or(0))));
    QCOMPARE(p->kept(), kept.value_or(100)); // what is kept stays
    p.reset();
}

void TestZoomWindows::keptZoomOpensTheWindowsZoomed() {
    Program p(std::nullopt, 150);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    ExpectLaidOutAt(p, 150);
}

void TestZoomWindows::keysZoomEveryWindowAndKeepTheZoom() {
    Program p(std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    ExpectLaidOutAt(p, 100);
    QCOMPARE(p.calendar()->frameGeometry().size(), QSize(315, 299));
    QCOMPARE(p.kept(), 100);

    Press(p.calendar(), Qt::Key_Plus);
    ExpectLaidOutAt(p, 125);
    QCOMPARE(p.kept(), 125);
    Press(p.calendar(), Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier);
    Press(p.calendar(), Qt::Key_Equal);
    ExpectLaidOutAt(p, 175);
    QCOMPARE(p.kept(), 175);
    // The selection and the month are untouched by the zoom keys.
    QCOMPARE(SelectedDateText(p.calendar()->view()), QStringLiteral("09.02.2015"));

    // In the reminder window, whose buttons have the focus.
    Press(p.reminder(), Qt::Key_Minus);
    ExpectLaidOutAt(p, 150);
    for (int i = 0; i < 10; ++i)
        Press(p.reminder(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    ExpectLaidOutAt(p, 300);
    QCOMPARE(p.kept(), 300);
    Press(p.reminder(), Qt::Key_0);
    ExpectLaidOutAt(p, 100);
    QCOMPARE(p.kept(), 100);
    // Keys without Ctrl are no zoom keys; in the Calendar they navigate.
    Press(p.calendar(), Qt::Key_Plus, Qt::NoModifier);
    QCOMPARE(ZoomPercent(), 100);
}

void TestZoomWindows::zoomForOneRunIsNotKept() {
    Program p(200, 125);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    ExpectLaidOutAt(p, 200);
    Press(p.calendar(), Qt::Key_Plus);
    ExpectLaidOutAt(p, 225);
    QCOMPARE(p.kept(), 125); // what was kept before the run stays
}

void TestZoomWindows::printMenuFollowsTheZoom() {
    Program p(std::nullopt, 150);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    QRect at150, at175;
    int zoomSeen = 0;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<PrintMenu*>(QApplication::activeModalWidget());
        if (!menu)
            return;
        at150 = Control(menu, QStringLiteral("SSPanel2"))->geometry();
        Press(menu, Qt::Key_Plus);
        zoomSeen = ZoomPercent();
        at175 = Control(menu, QStringLiteral("SSPanel2"))->geometry();
        menu->close();
    });
    QTest::mouseClick(Control<SSPanel>(p.calendar(), QStringLiteral("SSPanel6")), Qt::LeftButton);
    QCOMPARE(at150, QRect(TwipsToPixels(3150, 150), TwipsToPixels(2235, 150),
                          TwipsToPixels(1500, 150), TwipsToPixels(375, 150)));
    QCOMPARE(zoomSeen, 175);
    QCOMPARE(at175, QRect(TwipsToPixels(3150, 175), TwipsToPixels(2235, 175),
                          TwipsToPixels(1500, 175), TwipsToPixels(375, 175)));
    ExpectLaidOutAt(p, 175); // the other windows too
}

void TestZoomWindows::zoomedCellsKeepTheirLook() {
    // At 200 % the selected cell is 36 pixels wide, its frame two pixels, its fill dark red.
    Program p(200);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    const windowtests::SheetPart cell = windowtests::DayCellOf(p.calendar(), 8);
    QCOMPARE(cell.size(), QSize(36, 36));
    const QImage shot = p.calendar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint corner = cell.geometry().topLeft();
    for (const QPoint frame : {QPoint(0, 0), QPoint(1, 1), QPoint(1, 18), QPoint(34, 34)})
        QCOMPARE(QColor(shot.pixel(corner + frame)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(corner + QPoint(2, 2))), QColor(0xC0, 0x00, 0x00));
    QCOMPARE(QColor(shot.pixel(corner + QPoint(33, 4))), QColor(0xC0, 0x00, 0x00));
}

QTEST_MAIN(TestZoomWindows)
#include "test_zoomwindows.moc"
