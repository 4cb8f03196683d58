// The zoom of the running program: the kept zoom, --zoom and the zoom keys in every window.

#include "windows/application/application.h"
#include "windows/application/zoomstart.h"

#include "files/keptzoom.h"
#include "files/programstate.h"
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

#include <memory>
#include <optional>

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
        app = std::make_unique<Application>(state);
        app->RunStartup();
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
    QCOMPARE(Control(calendar, QStringLiteral("Days(41)"))->geometry(),
             QRect(TwipsToPixels(3555, zoom), TwipsToPixels(2250, zoom), TwipsToPixels(270, zoom),
                   TwipsToPixels(270, zoom)));
    QCOMPARE(Control(calendar, QStringLiteral("SSPanel7"))->geometry().width(),
             TwipsToPixels(4515, zoom));
    QCOMPARE(calendar->font().pointSizeF(), ZoomedPoints(8.25, zoom));
    QCOMPARE(Control(calendar, QStringLiteral("Days(1)"))->font().pointSizeF(),
             ZoomedPoints(8.25, zoom));
    QVERIFY(Control(calendar, QStringLiteral("Days(1)"))->font().bold());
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

} // namespace

class TestZoomWindows : public QObject {
    Q_OBJECT

private slots:
    void keptZoomOpensTheWindowsZoomed();
    void keysZoomEveryWindowAndKeepTheZoom();
    void zoomForOneRunIsNotKept();
    void printMenuFollowsTheZoom();
    void zoomedCellsKeepTheirLook();
};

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
        auto* menu = qobject_cast<PrintMenue*>(QApplication::activeModalWidget());
        if (!menu)
            return;
        at150 = Control(menu, QStringLiteral("SSPanel2"))->geometry();
        Press(menu, Qt::Key_Plus);
        zoomSeen = ZoomPercent();
        at175 = Control(menu, QStringLiteral("SSPanel2"))->geometry();
        menu->close();
    });
    QTest::mouseClick(Control<SSPanel>(p.calendar(), QStringLiteral("SSPanel6")), Qt::LeftButton);
    QCOMPARE(at150, QRect(TwipsToPixels(3150, 150), TwipsToPixels(1440, 150),
                          TwipsToPixels(1500, 150), TwipsToPixels(375, 150)));
    QCOMPARE(zoomSeen, 175);
    QCOMPARE(at175, QRect(TwipsToPixels(3150, 175), TwipsToPixels(1440, 175),
                          TwipsToPixels(1500, 175), TwipsToPixels(375, 175)));
    ExpectLaidOutAt(p, 175); // the other windows too
}

void TestZoomWindows::zoomedCellsKeepTheirLook() {
    // At 200 % the selected cell is 36 pixels wide, its frame two pixels, its fill dark red.
    Program p(200);
    QVERIFY(QTest::qWaitForWindowExposed(p.calendar()));
    QWidget* cell = Control(p.calendar(), QStringLiteral("Days(8)"));
    QCOMPARE(cell->size(), QSize(36, 36));
    const QImage shot = p.calendar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint corner = cell->geometry().topLeft();
    for (const QPoint frame : {QPoint(0, 0), QPoint(1, 1), QPoint(1, 18), QPoint(34, 34)})
        QCOMPARE(QColor(shot.pixel(corner + frame)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(corner + QPoint(2, 2))), QColor(0xC0, 0x00, 0x00));
    QCOMPARE(QColor(shot.pixel(corner + QPoint(33, 4))), QColor(0xC0, 0x00, 0x00));
}

QTEST_MAIN(TestZoomWindows)
#include "test_zoomwindows.moc"
