// The print menu, driven through real events while it runs modal over a parent window.

#include "controls/sspanel.h"
#include "controls/twips.h"
#include "printmenu/printmenue.h"

#include "controls/fonts.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using kalender::OpenPrintMenuWindow;
using kalender::PrintMenue;
using kalender::SSPanel;
using kalender::TwipsRect;

namespace {

const QStringList PanelNames{"SSPanel1", "SSPanel2", "SSPanel3"};
const QStringList OptionNames{"Option1(0)", "Option1(1)", "Option1(2)", "Option2x(0)",
                              "Option2x(1)"};

PrintMenue* FindMenu() {
    if (auto* menu = qobject_cast<PrintMenue*>(QApplication::activeModalWidget()))
        return menu;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<PrintMenue*>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

int LivingMenus() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<PrintMenue*>(widget) != nullptr ? 1 : 0;
    return count;
}

struct Session {
    bool found = false;
    bool openAfterDrive = false;
};

// Opens the menu over `parent` and runs `drive` on it from inside its modal loop. A menu still
// open after `drive` is closed by its close box, so that a failing check cannot hang the test.
Session RunMenu(QWidget* parent, const std::function<void(PrintMenue&)>& drive) {
    Session session;
    QTimer::singleShot(0, parent, [&] {
        QPointer<PrintMenue> menu = FindMenu();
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
        if (PrintMenue* menu = FindMenu())
            menu->close();
    });
    watchdog.start(10000);
    OpenPrintMenuWindow(parent);
    return session;
}

SSPanel* Panel(PrintMenue& menu, const QString& name) {
    return menu.findChild<SSPanel*>(name);
}

QRadioButton* Option(PrintMenue& menu, const QString& name) {
    return menu.findChild<QRadioButton*>(name);
}

// Names of the raised panels, in the order SSPanel1, SSPanel2, SSPanel3.
QStringList Raised(PrintMenue& menu) {
    QStringList raised;
    for (const QString& name : PanelNames) {
        if (Panel(menu, name)->bevelOuter() == SSPanel::BevelRaised)
            raised << name;
    }
    return raised;
}

QStringList Checked(PrintMenue& menu) {
    QStringList checked;
    for (const QString& name : OptionNames) {
        if (Option(menu, name)->isChecked())
            checked << name;
    }
    return checked;
}

// Everything the user can see change: selections, bevels, captions and fonts of the panels.
QStringList Snapshot(PrintMenue& menu) {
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
QPoint PointOver(PrintMenue& menu, const QString& target) {
    if (target == QLatin1String("surface"))
        return QPoint(kalender::TwipsToPixels(1000), kalender::TwipsToPixels(1335));
    auto* widget = menu.findChild<QWidget*>(target);
    if (widget == nullptr)
        return QPoint(-1, -1);
    // Frames are entered below their last option button.
    const QPoint inside = qobject_cast<QGroupBox*>(widget) != nullptr
                              ? QPoint(widget->width() / 2, widget->height() - 3)
                              : widget->rect().center();
    return widget->mapTo(&menu, inside);
}

QWidget* Target(PrintMenue& menu, const QString& target) {
    return target == QLatin1String("surface") ? nullptr : menu.findChild<QWidget*>(target);
}

// Moves the mouse over `target` through the menu's window. Qt drops a move to the point of the
// previous one, so successive moves alternate between two neighbouring points.
void MoveOver(PrintMenue& menu, const QString& target) {
    static int moves = 0;
    const QPoint point = PointOver(menu, target) + QPoint(moves++ % 2, 0);
    QCOMPARE(menu.childAt(point), Target(menu, target));
    QTest::mouseMove(menu.windowHandle(), point);
}

} // namespace

class TestPrintMenue : public QObject {
    Q_OBJECT
private slots:
    void init() {
        parent_.reset(new QWidget);
        parent_->setGeometry(400, 300, 300, 200);
    }
    void cleanup() { parent_.reset(); }

    void opensModalInItsStartState();
    void layoutFollowsTheDesign_data();
    void layoutFollowsTheDesign();
    void parentTakesNoInputWhileOpen();
    void idlePanelsLeaveTheWindowAsItIs();
    void optionsAreExclusivePerFrame();
    void closingUnloadsAndReopeningStartsAfresh_data();
    void closingUnloadsAndReopeningStartsAfresh();
    void escapeDoesNotClose();
    void hoverHighlighting_data();
    void hoverHighlighting();

private:
    std::unique_ptr<QWidget> parent_;
};

void TestPrintMenue::opensModalInItsStartState() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [](PrintMenue& menu) {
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
        QCOMPARE(menu.frameGeometry(), TwipsRect(1140, 1515, 4695, 1890));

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

    const auto row = [](const char* name, const char* parent, const QString& caption, int left,
                        int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << caption
                            << QRect(left, top, width, height);
    };
    row("Frame2", "PrintMenue", QString(), 45, 45, 2895, 1185);
    row("Option1(0)", "Frame2", "&Terminliste drucken", 90, 180, 2715, 285);
    row("Option1(1)", "Frame2", "&Geburtstagsliste drucken", 90, 495, 2715, 285);
    row("Option1(2)", "Frame2", "&Astronomische Daten drucken", 90, 810, 2715, 285);
    row("Frame1", "PrintMenue", QString(), 3015, 45, 1635, 1185);
    row("Option2x(0)", "Frame1", "Alle &Drucken", 90, 225, 1455, 285);
    row("Option2x(1)", "Frame1", "&Monat drucken", 90, 540, 1455, 285);
    row("SSPanel3", "PrintMenue", "&Druck starten", 45, 1440, 1545, 375);
    row("SSPanel1", "PrintMenue", "&Drucker einrichten", 1620, 1440, 1500, 375);
    row("SSPanel2", "PrintMenue", QStringLiteral("&Schließen"), 3150, 1440, 1500, 375);
}

void TestPrintMenue::layoutFollowsTheDesign() {
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);

    PrintMenue menu;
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

    const Session session = RunMenu(parent_.get(), [&](PrintMenue&) {
        QTest::mouseClick(parent_->windowHandle(), Qt::LeftButton, {}, QPoint(60, 25));
    });
    QVERIFY(session.found);
    QCOMPARE(clicks.count(), 0);

    // The same click reaches the parent once the menu is gone.
    QTest::mouseClick(parent_->windowHandle(), Qt::LeftButton, {}, QPoint(60, 25));
    QCOMPARE(clicks.count(), 1);
}

void TestPrintMenue::idlePanelsLeaveTheWindowAsItIs() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [](PrintMenue& menu) {
        QTest::mouseClick(Option(menu, "Option1(1)"), Qt::LeftButton);
        QTest::mouseClick(Option(menu, "Option2x(1)"), Qt::LeftButton);
        const QStringList before = Snapshot(menu);
        QTest::mouseClick(Panel(menu, "SSPanel3"), Qt::LeftButton);
        QTest::mouseClick(Panel(menu, "SSPanel1"), Qt::LeftButton);
        QCOMPARE(Snapshot(menu), before);
        QVERIFY(menu.isVisible());
    });
    QVERIFY(session.found);
    QVERIFY(session.openAfterDrive);
}

void TestPrintMenue::optionsAreExclusivePerFrame() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [](PrintMenue& menu) {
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

    QPointer<PrintMenue> first;
    bool closedByUser = false;
    const Session session = RunMenu(parent_.get(), [&](PrintMenue& menu) {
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

    const Session again = RunMenu(parent_.get(), [&](PrintMenue& menu) {
        QCOMPARE(Checked(menu), (QStringList{"Option1(0)", "Option2x(0)"}));
        QCOMPARE(Raised(menu), QStringList{});
    });
    QVERIFY(again.found);
}

void TestPrintMenue::escapeDoesNotClose() {
    parent_->show();
    const Session session = RunMenu(parent_.get(), [](PrintMenue& menu) {
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QTest::keyClick(&menu, Qt::Key_Escape);
        QVERIFY(menu.isVisible());
    });
    QVERIFY(session.found);
    QVERIFY(session.openAfterDrive);
}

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

    const Session session = RunMenu(parent_.get(), [&](PrintMenue& menu) {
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

QTEST_MAIN(TestPrintMenue)
#include "test_printmenue.moc"
