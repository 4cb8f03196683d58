// The watch that withdraws the notification: it tells once, when the window of its name is
// closed for good, and not for a close that is refused, for another window or for a hide.

#include "notify/closedwindowwatch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace kalender;

namespace {

// A window that refuses to close while `refuse` is set.
class Window : public QWidget {
public:
    explicit Window(const QString& name) { setObjectName(name); }
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

} // namespace

class TestClosedWindowWatch : public QObject {
    Q_OBJECT

private:
    int told_ = 0;
    std::unique_ptr<ClosedWindowWatch> watch_;

private slots:
    void init() {
        told_ = 0;
        watch_ = std::make_unique<ClosedWindowWatch>(QStringLiteral("CalMsgWindow"),
                                                     [this] { ++told_; });
        qApp->installEventFilter(watch_.get());
    }
    void cleanup() { watch_.reset(); }

    void theClosedWindowIsToldOnce() {
        auto* window = new Window(QStringLiteral("CalMsgWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(window->close());
        QTRY_COMPARE(told_, 1);
        // A second window of that name closing later tells nothing more.
        Window again(QStringLiteral("CalMsgWindow"));
        again.show();
        again.close();
        QTest::qWait(50);
        QCOMPARE(told_, 1);
    }

    void aRefusedCloseOrAHideTellsNothing() {
        Window window(QStringLiteral("CalMsgWindow"));
        window.show();
        window.refuse = true;
        QVERIFY(!window.close());
        window.hide();
        window.show();
        QTest::qWait(50);
        QCOMPARE(told_, 0);
        window.refuse = false;
        QVERIFY(window.close()); // hidden, not deleted
        QTRY_COMPARE(told_, 1);
    }

    void anotherWindowTellsNothing() {
        Window calendar(QStringLiteral("Calendar"));
        calendar.show();
        QVERIFY(calendar.close());
        QTest::qWait(50);
        QCOMPARE(told_, 0);
    }
};

QTEST_MAIN(TestClosedWindowWatch)
#include "test_closedwindowwatch.moc"
