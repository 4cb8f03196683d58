#include "windows/application/windowsapplication.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace kalender;

// The windows' application object carries Qt's German texts: the buttons of message boxes and
// of Qt's dialogs read German whatever the system's language.
class GermanButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        app_ = OpenWindowsApplication(argc_, argv_);
        QVERIFY(app_ != nullptr);
    }

    void messageBoxButtons() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Kalender"),
                        QStringLiteral("Weiter?"), QMessageBox::Ok | QMessageBox::Cancel);
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        QAbstractButton* cancel = box.button(QMessageBox::Cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!box.isVisible());
        QCOMPARE(box.clickedButton(), cancel);
    }

    void dialogButtons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("german");
        QTest::newRow("close") << int(QDialogButtonBox::Close) << QStringLiteral("Schließen");
        QTest::newRow("yes") << int(QDialogButtonBox::Yes) << QStringLiteral("&Ja");
        QTest::newRow("apply") << int(QDialogButtonBox::Apply) << QStringLiteral("Anwenden");
        QTest::newRow("help") << int(QDialogButtonBox::Help) << QStringLiteral("Hilfe");
    }

    void dialogButtons() {
        QFETCH(int, button);
        QFETCH(QString, german);
        const QDialogButtonBox box{QDialogButtonBox::StandardButton(button)};
        QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text(), german);
    }

private:
    int argc_ = 1;
    char name_[9] = "kalender";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

QTEST_APPLESS_MAIN(GermanButtonsTest)
#include "test_germanbuttons.moc"
