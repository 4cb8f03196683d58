#include "windows/calendar/calendarwindowfixture.h"

#include "windows/controls/externalprogram.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/printmenu/printmenue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <optional>

using namespace kalender;
using kalender::testing::ClipboardText;
using kalender::testing::Session;

namespace {

// What a modal window showed while a command waited for it.
struct ModalSeen {
    QString className;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Runs the action while a timer closes every modal window it opens (OK for a message box),
// recording what each showed.
QList<ModalSeen> CloseModalsDuring(const std::function<void()>& action,
                                   const std::function<void()>& whileOpen = {}) {
    QList<ModalSeen> seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        ModalSeen s;
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.title = modal->windowTitle();
        if (whileOpen)
            whileOpen();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            s.text = box->text();
            s.informativeText = box->informativeText();
            s.icon = box->icon();
            s.buttons = box->standardButtons();
            seen.append(s);
            box->button(QMessageBox::Ok)->click();
        } else {
            seen.append(s);
            modal->close();
        }
    });
    closer.start();
    action();
    return seen;
}

// A program that appends each of its arguments as a line to a log file.
QString WriteRecorder(const QTemporaryDir& dir, const QString& log) {
    const QString path = dir.filePath(QStringLiteral("record.sh"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write the recorder");
    script.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n")
            .arg(log)
            .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList LogLines(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// Moves the mouse pointer onto the widget, as the window system reports it. The pointer leaves
// the screen first, so that a pointer already resting there moves too.
void MoveOnto(QWidget* widget, std::optional<QPoint> pos = {}) {
    QCursor::setPos(QPoint(-1000, -1000));
    QTest::mouseMove(widget, pos.value_or(widget->rect().center()));
}

SSPanel* Panel(const Session& s, const QString& name) {
    return s.child<SSPanel>(name);
}

// The state of the twelve panels as "name:bevel:bold" for the ones not flat or bold.
QStringList Highlighted(const Session& s) {
    static const QStringList Panels{"btnClose",       "btnAddYear", "btnReduceYear", "btnAddMonth",
                                    "btnReduceMonth", "SSPanel1",   "SSPanel2",      "SSPanel3",
                                    "SSPanel4",       "SSPanel5",   "SSPanel6",      "SSPanel8"};
    QStringList result;
    for (const QString& name : Panels) {
        SSPanel* panel = Panel(s, name);
        const bool arrow = name.startsWith(u"btn") && name != u"btnClose";
        if (panel->bevelOuter() != 0 || panel->isBold() != arrow)
            result << QStringLiteral("%1:%2:%3")
                          .arg(name)
                          .arg(panel->bevelOuter())
                          .arg(panel->isBold() ? "bold" : "regular");
    }
    return result;
}

// A point of the control where no other control lies over it, or where the day sheet lies over
// it and shows its ground (the version number beneath the grid); with the widget to move over.
std::optional<std::pair<QWidget*, QPoint>> UncoveredPoint(const Session& s, QWidget* target) {
    // QTest takes the point (0, 0) for the centre, so the search begins on the second row.
    for (int y = 1; y < target->height(); ++y)
        for (int x = 0; x < target->width(); ++x) {
            const QPoint at = target->mapTo(s.window, QPoint(x, y));
            QWidget* over = s.window->childAt(at);
            if (over == target)
                return std::pair{target, QPoint(x, y)};
            if (auto* sheet = qobject_cast<DaySheet*>(over)) {
                const QPoint onSheet = sheet->mapFrom(s.window, at);
                if (sheet->cellAt(onSheet) < 0 && sheet->weekAt(onSheet) < 0 && onSheet.y() > 0)
                    return std::pair{over, onSheet};
            }
        }
    return std::nullopt;
}

QString HintText(const Session& s) {
    return Panel(s, QStringLiteral("SSPanel7"))->caption();
}

} // namespace

class TestCalendarCommands : public QObject {
    Q_OBJECT

private slots:
    void init() {
        qunsetenv("KALENDER_VIEWER");
        qunsetenv("KALENDER_EDITOR");
    }
    void returnToTodayRereadsTheBaseFiles();
    void dayTypeCycleKeepsItsLetter();
    void openReminderWindowHandsOver();
    void closeAndExitEndsTheProgram();
    void versionBox();
    void versionBoxLeavesOutEmptyTexts_data();
    void versionBoxLeavesOutEmptyTexts();
    void printMenuOpensModal();
    void printMenuPrintsTheMonthOnDisplay();
    void externalPrograms();
    void missingPrograms_data();
    void missingPrograms();
    void programsThatFailAfterStartingAreReported_data();
    void programsThatFailAfterStartingAreReported();
    void messageBoxesShowPlainText();
    void editorIsNotTriedAgainAfterAFailedStart_data();
    void editorIsNotTriedAgainAfterAFailedStart();
    void hoverOverPanels();
    void hintLineNamesWhatThePanelDoes_data();
    void hintLineNamesWhatThePanelDoes();
    void surfacesClearAndOthersDoNot_data();
    void surfacesClearAndOthersDoNot();
    void dayHint_data();
    void dayHint();
};

void TestCalendarCommands::returnToTodayRereadsTheBaseFiles() {
    Session s(QDate(2015, 2, 9));
    s.click(QStringLiteral("btnAddYear"));
    s.click(QStringLiteral("btnAddMonth"));
    s.clickDay(20);
    QCOMPARE(s.selectedDate(), QStringLiteral("19.03.2016"));
    s.click(QStringLiteral("SSPanel5")); // shows the birthdays
    s.click(QStringLiteral("DisplayYear"));
    QVERIFY(s.child(QStringLiteral("CalendarEingabeFrame"))->isVisible());
    // Fonts changed behind the window's back: a weekday un-bolded, a Sunday bolded.
    QFont regular = s.day(15).font();
    regular.setBold(false);
    s.day(15).setFont(regular);
    QFont bold = s.day(14).font();
    bold.setBold(true);
    s.day(14).setFont(bold);

    testing::WriteDataFile(s.directory, QStringLiteral("BIRTHDAY.TXT"),
                           {"11.02.xx;;1980;Anna", "12.02.xx;;1990;Bernd", "15.02.xx;;2000;Carla"});
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    s.click(QStringLiteral("SSPanel1"));

    QCOMPARE(s.selectedDate(), QStringLiteral("09.02.2015"));
    QCOMPARE(ClipboardText(), QStringLiteral("09.02.2015"));
    QCOMPARE(s.child<QLabel>(QStringLiteral("DisplayYear"))->text(), QStringLiteral("2015"));
    QCOMPARE(s.child<QLabel>(QStringLiteral("DisplayMonth"))->text(), QStringLiteral("Februar"));
    QCOMPARE(s.host.computed, QList<ReminderMode>{AllRelevant});
    QCOMPARE(s.host.state_.model.birthdayCount, 3); // read afresh, not appended
    auto* birthdays = s.child<QComboBox>(QStringLiteral("Combo2"));
    QCOMPARE(s.day(14).background(), QColor(0xFF, 0xFF, 0x00)); // 15 February's birthday

    QVERIFY(s.child(QStringLiteral("CalendarEingabeFrame"))->isHidden());
    QVERIFY(birthdays->isHidden());
    // Shown again, the list holds February's birthdays as read afresh.
    birthdays->show();
    QCOMPARE(birthdays->count(), 3);
    QCOMPARE(birthdays->itemText(2), QStringLiteral("15.  Carla [15]"));
    birthdays->hide();
    QCOMPARE(s.child(QStringLiteral("SSPanel7"))->geometry(), TwipsRect(45, 2970, 4515, 1070));
    QCOMPARE(Panel(s, QStringLiteral("SSPanel5"))->caption(), QStringLiteral("G"));
    QVERIFY(s.day(15).font().bold());
    QVERIFY(s.day(14).font().bold()); // the weekend is left as it is
    QVERIFY(!QApplication::overrideCursor());
}

void TestCalendarCommands::dayTypeCycleKeepsItsLetter() {
    Session s(QDate(2015, 2, 9));
    SSPanel* cycle = Panel(s, QStringLiteral("SSPanel5"));
    QWidget* hint = s.child(QStringLiteral("SSPanel7"));
    const auto shown = [&] {
        QString letters;
        for (int i = 1; i <= 3; ++i)
            letters += s.child(QStringLiteral("Combo%1").arg(i))->isVisible() ? '1' : '0';
        return letters;
    };
    QCOMPARE(cycle->caption(), QStringLiteral("F"));
    QCOMPARE(shown(), QStringLiteral("000"));

    struct Step {
        QString caption;
        QString lists;
    };
    const QList<Step> steps{{"G", "010"}, {"T", "001"}, {"F", "100"}, {"G", "010"}};
    for (const Step& step : steps) {
        s.click(QStringLiteral("SSPanel5"));
        QCOMPARE(cycle->caption(), step.caption);
        QCOMPARE(shown(), step.lists);
        QCOMPARE(hint->geometry(), TwipsRect(45, 3330, 4515, 690));
        // The lists go away with the lower panel's mode 0; the letter stays.
        s.window->ArrangeLowerPanel(0);
        QCOMPARE(shown(), QStringLiteral("000"));
        QCOMPARE(cycle->caption(), step.caption);
        s.window->ArrangeLowerPanel(1);
        QCOMPARE(shown(), QStringLiteral("000"));
    }
    // The caption shows the cycle's state, it does not hold it: one written from outside is
    // replaced by the next letter of the ring.
    cycle->setCaption(QStringLiteral("X"));
    s.window->ArrangeLowerPanel(0);
    s.click(QStringLiteral("SSPanel5"));
    QCOMPARE(cycle->caption(), QStringLiteral("T"));
    QCOMPARE(shown(), QStringLiteral("001"));
}

void TestCalendarCommands::openReminderWindowHandsOver() {
    Session s(QDate(2015, 2, 9));
    s.clickDay(12);
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    s.click(QStringLiteral("SSPanel2"));
    QCOMPARE(s.host.reminderOpened, 1);
    QCOMPARE(s.host.endCalls, 0);
    QCOMPARE(ClipboardText(), QStringLiteral("13.02.2015"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(s.window.isNull());
}

void TestCalendarCommands::closeAndExitEndsTheProgram() {
    Session s(QDate(2015, 2, 9));
    s.host.reminderActive = true; // ends the program even beside an active reminder window
    s.clickDay(3);
    s.click(QStringLiteral("btnClose"));
    QCOMPARE(ClipboardText(), QStringLiteral("04.02.2015"));
    QVERIFY(s.host.endCalls >= 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(s.window.isNull());
}

void TestCalendarCommands::versionBox() {
    Session s(QDate(2015, 2, 9));
    s.click(QStringLiteral("SSPanel5"));
    bool listsHidden = false;
    const QList<ModalSeen> seen =
        CloseModalsDuring([&] { s.click(QStringLiteral("SSPanel3")); },
                          [&] { listsHidden = s.child(QStringLiteral("Combo2"))->isHidden(); });
    QCOMPARE(seen.size(), 1);
    QVERIFY(listsHidden);
    QCOMPARE(seen[0].title, QStringLiteral("Kalender"));
    QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    const QStringList lines = seen[0].text.split(u'\n');
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines.mid(0, 4), (QStringList{"Kalender Version 4.00, 08.08.1999", "", "von ", ""}));
    // The installation's author texts follow; one it leaves empty has no line.
    for (const QString& line : lines.mid(4))
        QVERIFY2(line != u"Tel " && line != u"Fax " && line != u"eMail ", qPrintable(line));
}

void TestCalendarCommands::versionBoxLeavesOutEmptyTexts_data() {
    QTest::addColumn<QStringList>("author"); // name, telephone, fax, e-mail
    QTest::addColumn<QStringList>("lines");
    const QStringList head{"Kalender Version 4.00, 08.08.1999", "", "von ", ""};
    QTest::newRow("all given") << QStringList{"Anna", "0611 1", "0611 2", "a@b.de"}
                               << head + QStringList{"Anna", "", "Tel 0611 1", "Fax 0611 2",
                                                     "eMail a@b.de"};
    QTest::newRow("no telephone, no fax")
        << QStringList{"Anna", "", "", "a@b.de"} << head + QStringList{"Anna", "", "eMail a@b.de"};
    QTest::newRow("no fax") << QStringList{"Anna", "0611 1", "", "a@b.de"}
                            << head + QStringList{"Anna", "", "Tel 0611 1", "eMail a@b.de"};
    QTest::newRow("name only") << QStringList{"Anna", "", "", ""} << head + QStringList{"Anna"};
    QTest::newRow("nothing") << QStringList{"", "", "", ""} << head.mid(0, 3);
}

void TestCalendarCommands::versionBoxLeavesOutEmptyTexts() {
    QFETCH(QStringList, author);
    QFETCH(QStringList, lines);
    QCOMPARE(CalendarWindow::VersionBoxText(author[0], author[1], author[2], author[3]),
             lines.join(u'\n'));
}

void TestCalendarCommands::printMenuOpensModal() {
    Session s(QDate(2015, 2, 9));
    s.click(QStringLiteral("SSPanel5"));
    bool listsHidden = false;
    const QList<ModalSeen> seen =
        CloseModalsDuring([&] { s.click(QStringLiteral("SSPanel6")); },
                          [&] { listsHidden = s.child(QStringLiteral("Combo2"))->isHidden(); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].className, QStringLiteral("kalender::PrintMenu"));
    QVERIFY(listsHidden);
}

void TestCalendarCommands::printMenuPrintsTheMonthOnDisplay() {
    Session s(QDate(2015, 12, 9));
    s.click(QStringLiteral("btnAddMonth")); // January 2016
    QStringList headings;
    CloseModalsDuring(
        [&] { s.click(QStringLiteral("SSPanel6")); },
        [&] {
            auto* menu = qobject_cast<kalender::PrintMenu*>(QApplication::activeModalWidget());
            if (menu == nullptr)
                return;
            headings << menu->ChosenList().heading.value(0);
            QTest::mouseClick(menu->findChild<QRadioButton*>("Option2x(1)"), Qt::LeftButton);
            headings << menu->ChosenList().heading.value(0);
        });
    QCOMPARE(headings, (QStringList{"Terminliste 2016", "Terminliste Januar 2016"}));
}

void TestCalendarCommands::externalPrograms() {
    QTemporaryDir tools;
    const QString log = tools.filePath(QStringLiteral("arguments.log"));
    const QString recorder = WriteRecorder(tools, log);
    // The viewer with an argument of its own, as "xmessage -file" needs it.
    qputenv("KALENDER_VIEWER", (u'"' + recorder + QStringLiteral("\" -file")).toUtf8());
    qputenv("KALENDER_EDITOR", recorder.toUtf8());
    Session s(QDate(2015, 2, 9), QTime(12, 0), QStringLiteral("Meine Daten"));
    QVERIFY(s.directory.contains(u' '));

    s.click(QStringLiteral("SSPanel5"));
    s.click(QStringLiteral("SSPanel4"));
    QTRY_COMPARE(LogLines(log),
                 (QStringList{QStringLiteral("-file"), s.directory + QStringLiteral("/INFO.TXT")}));
    QVERIFY(s.child(QStringLiteral("Combo2"))->isHidden());

    QFile::remove(log);
    s.click(QStringLiteral("SSPanel5"));
    s.click(QStringLiteral("SSPanel8"));
    // The three editors run side by side, so the order of their lines is theirs.
    QTRY_COMPARE(LogLines(log), (QStringList{s.directory + QStringLiteral("/BIRTHDAY.TXT"),
                                             s.directory + QStringLiteral("/CALENDAR.TXT"),
                                             s.directory + QStringLiteral("/XTRADATE.TXT")}));
    QVERIFY(s.child(QStringLiteral("Combo3"))->isVisible()); // the editor leaves the lists alone
}

void TestCalendarCommands::missingPrograms_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");
    QTest::newRow("viewer") << "KALENDER_VIEWER"
                            << "SSPanel4"
                            << "Programm nicht gefunden!";
    QTest::newRow("editor") << "KALENDER_EDITOR"
                            << "SSPanel8"
                            << "Editor nicht gefunden!";
}

void TestCalendarCommands::missingPrograms() {
    QFETCH(QString, variable);
    QFETCH(QString, panel);
    QFETCH(QString, text);
    QTemporaryDir tools;
    const QString missing = tools.filePath(QStringLiteral("kein-programm"));
    qputenv(variable.toLatin1(), missing.toUtf8());
    Session s(QDate(2015, 2, 9));
    const QList<ModalSeen> seen = CloseModalsDuring([&] { s.click(panel); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, text);
    // Below the text: what was tried and how to choose another program.
    QCOMPARE(seen[0].informativeText,
             QStringLiteral("Versucht wurde das Programm \u201e%1\u201c.\nEin anderes Programm "
                            "w\u00e4hlt die Umgebungsvariable %2, zum Beispiel:\n%2=mousepad "
                            "kalender")
                 .arg(missing, variable));
    QCOMPARE(seen[0].title, QStringLiteral("Kalender"));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(s.window); // the window stays open
}

// A program that starts and then fails, as xdg-open does with no application for the file
// type, or that is ended by a signal: a German box that says how it ended (not that it was not
// found), once for the editor's three files, with none of the program's own English words.
void TestCalendarCommands::programsThatFailAfterStartingAreReported_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QByteArray>("ending"); // the script's last line
    QTest::addColumn<QString>("how");
    QTest::newRow("viewer, an error status")
        << "KALENDER_VIEWER"
        << "SSPanel4"
        << "Das Programm" << QByteArray("exit 3") << "meldete den Fehler 3.";
    QTest::newRow("viewer, terminated")
        << "KALENDER_VIEWER"
        << "SSPanel4"
        << "Das Programm" << QByteArray("kill -TERM $$") << "wurde beendet (Signal 15).";
    QTest::newRow("editor, an error status")
        << "KALENDER_EDITOR"
        << "SSPanel8"
        << "Der Editor" << QByteArray("exit 1") << "meldete den Fehler 1.";
    QTest::newRow("editor, terminated")
        << "KALENDER_EDITOR"
        << "SSPanel8"
        << "Der Editor" << QByteArray("kill -TERM $$") << "wurde beendet (Signal 15).";
}

void TestCalendarCommands::programsThatFailAfterStartingAreReported() {
    QFETCH(QString, variable);
    QFETCH(QString, panel);
    QFETCH(QString, role);
    QFETCH(QByteArray, ending);
    QFETCH(QString, how);
    QTemporaryDir tools;
    const QString program = tools.filePath(QStringLiteral("xdg-open"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$2'\" >&2\n"
                 "echo 'Failed to connect to socket /tmp/dbus-x: Connection refused' >&2\n" +
                 ending + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With an argument, as a command may carry.
    qputenv(variable.toLatin1(), (u'"' + program + QStringLiteral("\" --wait")).toUtf8());
    Session s(QDate(2015, 2, 9));
    const QList<ModalSeen> seen = CloseModalsDuring([&] {
        s.click(panel);
        QTest::qWait(1500); // every started program has ended, and its box been closed
    });
    qunsetenv(variable.toLatin1());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("%1 \u201e%2\u201c %3").arg(role, program, how));
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    const QStringList details = seen[0].informativeText.split(u'\n');
    QCOMPARE(details.mid(details.size() - 2),
             (QStringList{QStringLiteral("Ein anderes Programm w\u00e4hlt die "
                                         "Umgebungsvariable %1, zum Beispiel:")
                              .arg(variable),
                          variable + QStringLiteral("=mousepad kalender")}));
    for (const QString& english : {QStringLiteral("no method"), QStringLiteral("socket"),
                                   QStringLiteral("Terminated"), QStringLiteral("crashed")})
        QVERIFY2(!seen[0].informativeText.contains(english, Qt::CaseInsensitive),
                 qPrintable(seen[0].informativeText));
}

// Every box shows its texts as written: a program's name is no markup.
void TestCalendarCommands::messageBoxesShowPlainText() {
    const QString markup = QStringLiteral("<h1>X</h1><img src=\"/usr/share/pixmaps/x.png\">");
    // In double quotes, a quote in them tripled: one word for the program.
    QString quoted = markup;
    quoted.replace(u'"', QStringLiteral("\"\"\""));
    qputenv("KALENDER_VIEWER", (u'"' + quoted + u'"').toUtf8());
    Session s(QDate(2015, 2, 9));
    QStringList formats;
    const QList<ModalSeen> seen = CloseModalsDuring(
        [&] { s.click(QStringLiteral("SSPanel4")); },
        [&] {
            for (QLabel* label : QApplication::activeModalWidget()->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    formats << QString::number(label->textFormat());
        });
    qunsetenv("KALENDER_VIEWER");
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].informativeText.contains(markup));
    QCOMPARE(formats.size(), 2); // the text and the informative text
    QCOMPARE(formats, QStringList(2, QString::number(Qt::PlainText)));
}

void TestCalendarCommands::editorIsNotTriedAgainAfterAFailedStart_data() {
    QTest::addColumn<int>("failingStart"); // 0: none fails
    QTest::newRow("first fails") << 1;
    QTest::newRow("second fails") << 2;
    QTest::newRow("third fails") << 3;
    QTest::newRow("none fails") << 0;
}

// Every attempt to start a program is counted; the start given fails.
void TestCalendarCommands::editorIsNotTriedAgainAfterAFailedStart() {
    QFETCH(int, failingStart);
    qunsetenv("KALENDER_EDITOR");
    QStringList attempts;
    const ProgramStarter previous = ReplaceProgramStarter(
        [&](const QString& program, const QStringList& arguments, const ProgramFailure&) {
            attempts << program + u' ' + arguments.join(u' ');
            return attempts.size() != failingStart;
        });
    Session s(QDate(2015, 2, 9));
    const QList<ModalSeen> seen = CloseModalsDuring([&] { s.click(QStringLiteral("SSPanel8")); });
    ReplaceProgramStarter(previous);

    const QStringList files{s.directory + QStringLiteral("/CALENDAR.TXT"),
                            s.directory + QStringLiteral("/BIRTHDAY.TXT"),
                            s.directory + QStringLiteral("/XTRADATE.TXT")};
    QStringList expected;
    for (qsizetype i = 0; i < (failingStart == 0 ? 3 : failingStart); ++i)
        expected << EditorCommand().join(u' ') + u' ' + files[i];
    QCOMPARE(attempts, expected);
    QCOMPARE(seen.size(), failingStart == 0 ? 0 : 1);
    if (failingStart != 0) {
        QCOMPARE(seen[0].text, QStringLiteral("Editor nicht gefunden!"));
        QVERIFY(seen[0].informativeText.contains(
            QStringLiteral("\u201exdg-open\u201c. Es geh\u00f6rt zum Paket xdg-utils.")));
    }
}

void TestCalendarCommands::hoverOverPanels() {
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    const auto move = [&](const QString& name) { MoveOnto(s.child(name)); };

    move(QStringLiteral("SSPanel1"));
    QCOMPARE(Highlighted(s), QStringList{"SSPanel1:2:bold"});
    QCOMPARE(HintText(s), QStringLiteral("Zurück zum aktuellen Datum"));

    move(QStringLiteral("SSPanel8"));
    QCOMPARE(Highlighted(s), QStringList{"SSPanel8:2:bold"});
    QCOMPARE(HintText(s), QStringLiteral("Bearbeitet die Basis-Dateien"));

    // The same panel again keeps it raised and the hint as it is.
    move(QStringLiteral("SSPanel8"));
    QCOMPARE(Highlighted(s), QStringList{"SSPanel8:2:bold"});
    QCOMPARE(HintText(s), QStringLiteral("Bearbeitet die Basis-Dateien"));

    // An arrow panel is raised without a change of its font.
    const QFont arrowFont = Panel(s, QStringLiteral("btnAddYear"))->font();
    move(QStringLiteral("btnAddYear"));
    QCOMPARE(Highlighted(s), QStringList{"btnAddYear:2:bold"});
    QCOMPARE(Panel(s, QStringLiteral("btnAddYear"))->font(), arrowFont);
    QCOMPARE(HintText(s), QStringLiteral("Ein Jahr weiter"));

    move(QStringLiteral("btnClose"));
    QCOMPARE(Highlighted(s), QStringList{"btnClose:2:bold"});
    QCOMPARE(HintText(s), QStringLiteral("Speichert Datum in ZWA und beendet Programm"));

    move(QStringLiteral("SSPanel8"));
    move(QStringLiteral("DisplayMonth"));
    QCOMPARE(Highlighted(s), QStringList{});
    QCOMPARE(HintText(s), QString());
}

void TestCalendarCommands::hintLineNamesWhatThePanelDoes_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("hint");
    QTest::newRow("SSPanel1") << "SSPanel1"
                              << "Zurück zum aktuellen Datum";
    QTest::newRow("SSPanel2") << "SSPanel2"
                              << "Öffnet Nachrichtenfensten";
    QTest::newRow("SSPanel3") << "SSPanel3"
                              << "Zeigt Copyright";
    QTest::newRow("SSPanel4") << "SSPanel4"
                              << "Zeigt Hilfe an";
    QTest::newRow("SSPanel5") << "SSPanel5"
                              << "Anzeige von Feier-, Geburts- und anderen Tagen";
    QTest::newRow("SSPanel6") << "SSPanel6"
                              << "Druckt bestimmte Kalenderdaten";
    QTest::newRow("SSPanel8") << "SSPanel8"
                              << "Bearbeitet die Basis-Dateien";
    QTest::newRow("btnClose") << "btnClose"
                              << "Speichert Datum in ZWA und beendet Programm";
    QTest::newRow("btnReduceMonth") << "btnReduceMonth"
                                    << "Einen Monat zurück";
    QTest::newRow("btnAddMonth") << "btnAddMonth"
                                 << "Einen Monat weiter";
    QTest::newRow("btnReduceYear") << "btnReduceYear"
                                   << "Ein Jahr zurück";
    QTest::newRow("btnAddYear") << "btnAddYear"
                                << "Ein Jahr weiter";
}

void TestCalendarCommands::hintLineNamesWhatThePanelDoes() {
    QFETCH(QString, panel);
    QFETCH(QString, hint);
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    SSPanel* hintLine = Panel(s, QStringLiteral("SSPanel7"));
    const QImage empty = hintLine->grab().toImage();
    MoveOnto(s.child(panel));
    QCOMPARE(HintText(s), hint);
    QVERIFY(hintLine->captionFits());
    QVERIFY(hintLine->grab().toImage() != empty); // and it is drawn
    // Raised; a text panel's caption turns bold, an arrow keeps its bold symbol font.
    QCOMPARE(Highlighted(s), QStringList{panel + QStringLiteral(":2:bold")});
}

void TestCalendarCommands::surfacesClearAndOthersDoNot_data() {
    QTest::addColumn<QString>("name"); // empty: the window's own surface
    QTest::addColumn<bool>("clears");
    QTest::addColumn<bool>("inputOpen"); // the direct-input frame lies over the grid
    QTest::newRow("window surface") << QString() << true << false;
    QTest::newRow("week label") << "CalendarWeek(3)" << true << false;
    QTest::newRow("weekday header") << "CalendarDays" << true << false;
    QTest::newRow("year label") << "DisplayYear" << true << false;
    QTest::newRow("grey day") << "Days(40)" << true << false;
    QTest::newRow("hint line") << "SSPanel7" << false << false;
    QTest::newRow("month list") << "Combo1" << false << false;
    QTest::newRow("version label") << "Label2" << false << false;
    QTest::newRow("grid line") << "Line1(3)" << false << false;
    QTest::newRow("input frame") << "CalendarEingabeFrame" << false << true;
    QTest::newRow("input box") << "EingabeFeld_Calendar" << false << true;
    QTest::newRow("input label") << "Label1" << false << true;
}

void TestCalendarCommands::surfacesClearAndOthersDoNot() {
    QFETCH(QString, name);
    QFETCH(bool, clears);
    QFETCH(bool, inputOpen);
    Session s(QDate(2015, 2, 9));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    if (inputOpen)
        s.click(QStringLiteral("DisplayYear"));
    s.window->ArrangeLowerPanel(1);
    s.child(QStringLiteral("Combo1"))->show();
    MoveOnto(Panel(s, QStringLiteral("SSPanel6")));
    QCOMPARE(Highlighted(s), QStringList{"SSPanel6:2:bold"});

    if (name.isEmpty()) {
        const QPoint surface = TwipsRect(600, 1000, 15, 15).topLeft();
        QVERIFY(!s.window->childAt(surface));
        MoveOnto(s.window, surface);
    } else if (const auto part = windowtests::SheetPartNamed(s.window, name)) {
        MoveOnto(part->sheet, part->centre()); // a day cell or week number: part of the sheet
    } else {
        QWidget* target = s.child(name);
        QVERIFY(target->isVisible());
        const auto point = UncoveredPoint(s, target);
        QVERIFY(point);
        MoveOnto(point->first, point->second);
    }
    if (clears) {
        QCOMPARE(Highlighted(s), QStringList{});
        QCOMPARE(HintText(s), QString());
    } else {
        QCOMPARE(Highlighted(s), QStringList{"SSPanel6:2:bold"});
        QCOMPARE(HintText(s), QStringLiteral("Druckt bestimmte Kalenderdaten"));
    }
}

void TestCalendarCommands::dayHint_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("hint");
    // Today, 12 February 2015, has two special days, a birthday and an appointment.
    QTest::newRow("selected day with entries")
        << 11
        << "12.  Gedenktag\r12.  Privattag\rGeb. 12.  Bernd [25]\rTermin 12. Treffen\r"
           "gesetztes Datum";
    QTest::newRow("holiday") << 9 << "10.  Feiertag\r";
    QTest::newRow("birthday") << 10 << "Geb. 11.  Anna [35]\r";
    QTest::newRow("plain day") << 20 << "";
    QTest::newRow("grey day with the number of a holiday") << 37 << "";
}

void TestCalendarCommands::dayHint() {
    QFETCH(int, cell);
    QFETCH(QString, hint);
    Session s(QDate(2015, 2, 12));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    QCOMPARE(s.window->view().SelectedCell, 11);
    MoveOnto(Panel(s, QStringLiteral("SSPanel3")));
    MoveOnto(s.day(cell).sheet, s.day(cell).centre());
    QCOMPARE(HintText(s), hint);
    QCOMPARE(Highlighted(s), QStringList{});
}

QTEST_MAIN(TestCalendarCommands)
#include "test_calendarcommands.moc"
