#include "support/pdftext.h"
#include "support/windowtests.h"
#include "windows/reminder/reminderwindow.h"

#include "files/programstate.h"
#include "printing/printer.h"
#include "windows/controls/sscommand.h"
#include "windows/controls/sspanel.h"
#include "windows/controls/twips.h"
#include "windows/windowhost.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kalender;

namespace {

// Monday 9 August 1999, noon: the 08:00 appointment has passed, the 14:30 one has not.
const QDate Today(1999, 8, 9);
const QTime Noon(12, 0);

const QStringList Appointments{"09.08.1999;02.08.1999;08:00;Frühstück",
                               "09.08.1999;02.08.1999;14:30;Zahnarzt",
                               "12.08.1999;05.08.1999;10:00;Friseur", "01.08.1999;;09:00;Vorbei"};
const QStringList Birthdays{"09.08.xx;01.08.xx;1949;Anna", "20.08.xx;05.08.xx;1960;Bernd",
                            "01.01.xx;;1970;Clara"};
const QStringList SpecialDays{"09.08.xx;;0000;D;Heutiger Tag",
                              "15.08.xx;01.08.xx;0000;D;Mariä Himmelfahrt",
                              "25.12.xx;;0000;F;1. Weihnachtstag"};

// The program as the window sees it: the state over a data directory of its own, and a record
// of the calls that the window makes.
class FakeHost : public WindowHost {
public:
    FakeHost() {
        write("SETTING.TXT", {"0", "1"});
        write("CALENDAR.TXT", Appointments);
        write("BIRTHDAY.TXT", Birthdays);
        write("XTRADATE.TXT", SpecialDays);
        state_.files = DataLocation(dir_.path());
        state_.clock.fixDate(Today);
        state_.clock.fixTime(Noon);
        ReadStartupFiles(state_);
    }

    ProgramState& state() override { return state_; }
    void computeReminders(ReminderMode mode) override { window->ComputeReminders(mode); }
    void openReminderWindow() override {}
    void openCalendarWindow() override {
        ++calendarOpened;
        reminderVisibleAtCalendarOpen = window && window->isVisible();
    }
    bool reminderWindowIsActive() const override { return false; }
    void endProgram() override { ++programEnded; }

    QPointer<CalMsgWindow> window;
    int calendarOpened = 0;
    int programEnded = 0;
    bool reminderVisibleAtCalendarOpen = true;

private:
    void write(const QString& name, const QStringList& lines) {
        windowtests::WriteDataFile(dir_.path(), name, lines);
    }

    QTemporaryDir dir_;
    ProgramState state_;
};

template <typename T> T* Child(QWidget* window, const char* name) {
    return windowtests::Control<T>(window, QString::fromLatin1(name));
}

QStringList Lines(QWidget* window, const char* list) {
    QStringList lines;
    auto* l = Child<QListWidget>(window, list);
    for (int i = 0; i < l->count(); ++i)
        lines << l->item(i)->text();
    return lines;
}

QString Text(QWidget* window, const char* label) {
    return Child<QLabel>(window, label)->text();
}

QString Caption(QWidget* window, const char* button) {
    return Child<SSCommand>(window, button)->caption();
}

void Click(QWidget* window, const char* name) {
    QTest::mouseClick(Child<QWidget>(window, name), Qt::LeftButton);
}

// A mouse move through the window system, delivered to whatever control lies under the point.
void Hover(QWidget* window, QPoint point) {
    QTest::mouseMove(window->windowHandle(), point);
}

void Hover(QWidget* window, const char* control) {
    QWidget* c = Child<QWidget>(window, control);
    Hover(window, c->mapTo(window, c->rect().center()));
}

// Between List1 and List2, where no control lies.
const QPoint Background(TwipsToPixels(6105), 150);

const char* const Highlighted[] = {"SSCommand1", "SSCommand2", "SSCommand3", "SSCommand4",
                                   "SSPanel1",   "SSPanel2",   "SSPanel3"};

int HighlightOf(QWidget* window, const char* name) {
    return Child<QWidget>(window, name)->property("highlight").toInt();
}

// The highlight states in the order of Highlighted, e.g. "0001 100".
QString Highlights(QWidget* window) {
    QString states;
    for (const char* name : Highlighted) {
        if (states.size() == 4)
            states += u' ';
        states += QString::number(HighlightOf(window, name));
    }
    return states;
}

void SetHighlights(QWidget* window, const QString& states) {
    const QString digits = QString(states).remove(u' ');
    for (int i = 0; i < 7; ++i)
        Child<QWidget>(window, Highlighted[i])->setProperty("highlight", digits[i] == u'1' ? 1 : 0);
}

const QString LoadCaption =
    QStringLiteral("Termineinträge") + QString(118, u' ') + QStringLiteral("09.08.1999 12:00");
const QString MondayHeading = QStringLiteral("Gemeldete Termine für Montag, den 09.08.1999");

// The due lists of the fixture on Monday noon.
const QStringList DueAppointments{"Heute: Termin,14:30. Zahnarzt", "Do,12.08.1999,10:00. Friseur"};
const QStringList TodaysAppointments{"Heute: Termin,08:00. Frühstück",
                                     "Heute: Termin,14:30. Zahnarzt"};
const QStringList DueBirthdays{"Heute:  Anna 50ter", "Fr,20.08.1999, Bernd 39ter"};
const QStringList TodaysBirthdays{"Heute:  Anna 50ter"};
const QStringList DueSpecialDays{" Heutiger Tag", "15.08.1999  Mariä Himmelfahrt"};
const QStringList TodaysSpecialDays{" Heutiger Tag"};

// One full-list panel with its list, heading and flag.
struct FullList {
    const char* panel;
    const char* list;
    const char* heading;
    QString fullHeading;
    QString dueHeading;
    QStringList full;
    QStringList due;
    QStringList today;
};

const FullList FullLists[] = {
    {"SSPanel2",
     "List1",
     "Label1",
     "Alle eingetragenen Termine",
     MondayHeading,
     {"So,01.08.1999,09:00. Vorbei", "Mo,09.08.1999,08:00. Frühstück",
      "Mo,09.08.1999,14:30. Zahnarzt", "Do,12.08.1999,10:00. Friseur"},
     DueAppointments,
     TodaysAppointments},
    {"SSPanel1",
     "List2",
     "Label2(0)",
     "Alle Geburtstage",
     "Geburtstage",
     {"Fr,01.01.1999, Clara 29ter", "Mo,09.08.1999, Anna 50ter", "Fr,20.08.1999, Bernd 39ter"},
     DueBirthdays,
     TodaysBirthdays},
    {"SSPanel3",
     "List3",
     "Label2(1)",
     "Alle Feiertage und besonderen Tage",
     "Feiertage, besondere Tage",
     {"09.08.1999  Heutiger Tag", "15.08.1999  Mariä Himmelfahrt", "25.12.1999  1. Weihnachtstag"},
     DueSpecialDays,
     TodaysSpecialDays},
};

bool Flag(const ProgramState& state, int panel) {
    switch (panel) {
    case 0:
        return state.fullLists.appointments;
    case 1:
        return state.fullLists.birthdays;
    default:
        return state.fullLists.specialDays;
    }
}

} // namespace

class TestReminderWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeHost> host;

    // A new window as the openers make it: computed with AllRelevant, then shown.
    CalMsgWindow* open() {
        host->window = new CalMsgWindow(*host);
        host->window->ComputeReminders(AllRelevant);
        host->window->show();
        if (!QTest::qWaitForWindowExposed(host->window))
            qFatal("window not exposed");
        return host->window;
    }

    QStringList shown(int panel) const { return Lines(host->window, FullLists[panel].list); }
    QString heading(int panel) const { return Text(host->window, FullLists[panel].heading); }
    // What a screen reader says for the list.
    QString listName(int panel) const {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(
            Child<QListWidget>(host->window, FullLists[panel].list));
        return list ? list->text(QAccessible::Name) : QStringLiteral("(none)");
    }

private slots:
    void init() { host = std::make_unique<FakeHost>(); }
    void cleanup() {
        delete host->window.data();
        host.reset();
    }

    // The load step writes the texts but computes nothing, whatever flags were left set.
    void loadStepTexts_data() {
        QTest::addColumn<bool>("flagsLeftSet");
        QTest::newRow("flags clear") << false;
        QTest::newRow("flags left set") << true;
    }
    void loadStepTexts() {
        QFETCH(bool, flagsLeftSet);
        host->state().fullLists = {flagsLeftSet, flagsLeftSet, flagsLeftSet};
        host->window = new CalMsgWindow(*host);
        CalMsgWindow* w = host->window;
        QCOMPARE(w->objectName(), QStringLiteral("CalMsgWindow"));
        QCOMPARE(w->windowTitle(), LoadCaption);
        QCOMPARE(w->windowTitle().size(), 132 + 16);
        QCOMPARE(Text(w, "Label1"), MondayHeading);
        QCOMPARE(Text(w, "Label2(0)"), QStringLiteral("Geburtstage"));
        QCOMPARE(Text(w, "Label2(1)"), QStringLiteral("Feiertage, besondere Tage"));
        QCOMPARE(Text(w, "Label3"), QStringLiteral("Merlo's Kalender Version 4.00, 08.08.1999"));
        QCOMPARE(Caption(w, "SSCommand3"), QStringLiteral("&Nur Termine für Heute"));
        QCOMPARE(Caption(w, "SSCommand4"), QStringLiteral("&Listen drucken"));
        QCOMPARE(Caption(w, "SSCommand1"), QStringLiteral("&Zum Kalender"));
        QCOMPARE(Caption(w, "SSCommand2"), QStringLiteral("&Beenden"));
        for (const char* list : {"List1", "List2", "List3"})
            QVERIFY(Lines(w, list).isEmpty());
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->minimumSize(), TwipsSize(11625, 5580));
        QCOMPARE(w->maximumSize(), TwipsSize(11625, 5580));
    }

    void layout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Label1") << "Label1" << QRect(45, 90, 5595, 285);
        QTest::newRow("SSPanel2") << "SSPanel2" << QRect(5715, 45, 330, 285);
        QTest::newRow("List1") << "List1" << QRect(90, 360, 5955, 3000);
        QTest::newRow("Label2(1)") << "Label2(1)" << QRect(90, 3420, 5595, 285);
        QTest::newRow("SSPanel3") << "SSPanel3" << QRect(5715, 3420, 330, 285);
        QTest::newRow("List3") << "List3" << QRect(90, 3735, 5955, 1740);
        QTest::newRow("Label2(0)") << "Label2(0)" << QRect(6165, 90, 5010, 285);
        QTest::newRow("SSPanel1") << "SSPanel1" << QRect(11205, 45, 330, 285);
        QTest::newRow("List2") << "List2" << QRect(6165, 360, 5370, 3630);
        QTest::newRow("Label3") << "Label3" << QRect(6165, 4095, 5415, 420);
        QTest::newRow("SSCommand3") << "SSCommand3" << QRect(6165, 4590, 2625, 375);
        QTest::newRow("SSCommand4") << "SSCommand4" << QRect(8910, 4590, 2625, 375);
        QTest::newRow("SSCommand1") << "SSCommand1" << QRect(6165, 5085, 2625, 375);
        QTest::newRow("SSCommand2") << "SSCommand2" << QRect(8910, 5085, 2625, 375);
    }
    void layout() {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        CalMsgWindow window(*host);
        QWidget* c = window.findChild<QWidget*>(control);
        QVERIFY(c != nullptr);
        QCOMPARE(c->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        if (control.startsWith(u"List")) { // columns of the lines line up
            const QFontMetrics metrics(c->font());
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
                     metrics.horizontalAdvance(QStringLiteral("MMMM")));
        }
    }

    void listsInOrder() {
        CalMsgWindow* w = open();
        QCOMPARE(Lines(w, "List1"), DueAppointments);
        QCOMPARE(Lines(w, "List2"), DueBirthdays);
        QCOMPARE(Lines(w, "List3"), DueSpecialDays);
        QCOMPARE(w->lists().appointments, DueAppointments);
        QCOMPARE(w->lists().birthdays, DueBirthdays);
        QCOMPARE(w->lists().specialDays, DueSpecialDays);
    }

    void modeSwitchTurnsAndBack() {
        CalMsgWindow* w = open();
        Click(w, "SSCommand3");
        QCOMPARE(Caption(w, "SSCommand3"), QStringLiteral("&Alle relevanten Termine"));
        QCOMPARE(Lines(w, "List1"), TodaysAppointments); // 08:00 has passed, still listed
        QCOMPARE(Lines(w, "List2"), TodaysBirthdays);
        QCOMPARE(Lines(w, "List3"), TodaysSpecialDays);
        Click(w, "SSCommand3");
        QCOMPARE(Caption(w, "SSCommand3"), QStringLiteral("&Nur Termine für Heute"));
        QCOMPARE(Lines(w, "List1"), DueAppointments);
        QCOMPARE(Lines(w, "List2"), DueBirthdays);
        QCOMPARE(Lines(w, "List3"), DueSpecialDays);
        Click(w, "SSCommand3");
        w->ResetModeSwitch();
        QCOMPARE(Caption(w, "SSCommand3"), QStringLiteral("&Nur Termine für Heute"));
        QCOMPARE(Text(w, "Label1"), MondayHeading); // the switch leaves the headings
    }

    void modeSwitchHoldsItsModeNotItsCaption() {
        CalMsgWindow* w = open();
        // A caption written from outside does not change what the next click selects.
        Child<SSCommand>(w, "SSCommand3")->setCaption(QStringLiteral("&Alle relevanten Termine"));
        Click(w, "SSCommand3");
        QCOMPARE(Lines(w, "List1"), TodaysAppointments);
        QCOMPARE(Caption(w, "SSCommand3"), QStringLiteral("&Alle relevanten Termine"));
    }

    void captionsCanBeReadAloud() {
        CalMsgWindow* w = open();
        const auto readAloud = [](QWidget* widget) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
        };
        const auto checkAll = [&] {
            int checked = 0;
            for (auto* panel : w->findChildren<SSPanel*>()) {
                QCOMPARE(readAloud(panel), SSPanel::displayText(panel->caption()));
                ++checked;
            }
            for (auto* command : w->findChildren<SSCommand*>()) {
                QCOMPARE(readAloud(command), QString(command->caption()).remove(u'&'));
                ++checked;
            }
            for (auto* label : w->findChildren<QLabel*>()) {
                QCOMPARE(readAloud(label), label->text());
                ++checked;
            }
            QCOMPARE(checked, 3 + 4 + 4);
        };
        checkAll();
        QCOMPARE(readAloud(Child<SSCommand>(w, "SSCommand3")),
                 QStringLiteral("Nur Termine für Heute"));
        QCOMPARE(readAloud(Child<SSPanel>(w, "SSPanel1")), QStringLiteral("... "));
        Click(w, "SSCommand3");
        Click(w, "SSPanel2");
        checkAll();
        QCOMPARE(readAloud(Child<SSCommand>(w, "SSCommand3")),
                 QStringLiteral("Alle relevanten Termine"));
        QCOMPARE(readAloud(Child<QLabel>(w, "Label1")),
                 QStringLiteral("Alle eingetragenen Termine"));
    }

    void fullLists_data() {
        QTest::addColumn<int>("panel");
        QTest::newRow("appointments") << 0;
        QTest::newRow("birthdays") << 1;
        QTest::newRow("special days") << 2;
    }
    void fullLists() {
        QFETCH(int, panel);
        const FullList& f = FullLists[panel];
        CalMsgWindow* w = open();
        // Each list is read aloud by its heading's words, and keeps to them as they change.
        QCOMPARE(listName(panel), f.dueHeading);

        Click(w, f.panel);
        QVERIFY(Flag(host->state(), panel));
        QCOMPARE(heading(panel), f.fullHeading);
        QCOMPARE(listName(panel), f.fullHeading);
        QCOMPARE(shown(panel), f.full);
        for (int other = 0; other < 3; ++other) {
            if (other != panel) {
                QVERIFY(!Flag(host->state(), other));
                QCOMPARE(heading(other), FullLists[other].dueHeading);
                QCOMPARE(listName(other), FullLists[other].dueHeading);
                QCOMPARE(shown(other), FullLists[other].due);
            }
        }

        // The mode switch replaces the full list by today's list, keeping heading and flag.
        Click(w, "SSCommand3");
        QCOMPARE(shown(panel), f.today);
        QCOMPARE(heading(panel), f.fullHeading);
        QVERIFY(Flag(host->state(), panel));

        // Leaving the full list computes all relevant entries, whatever the switch selected.
        Click(w, f.panel);
        QVERIFY(!Flag(host->state(), panel));
        QCOMPARE(heading(panel), f.dueHeading);
        QCOMPARE(listName(panel), f.dueHeading);
        QCOMPARE(shown(panel), f.due);
        QCOMPARE(Caption(w, "SSCommand3"), QStringLiteral("&Alle relevanten Termine"));

        Click(w, f.panel);
        QCOMPARE(shown(panel), f.full);
    }

    void flagsSurviveClosingAndReopening() {
        CalMsgWindow* first = open();
        for (const FullList& f : FullLists)
            Click(first, f.panel);
        first->close();
        QTRY_VERIFY(host->window.isNull());
        for (int panel = 0; panel < 3; ++panel)
            QVERIFY(Flag(host->state(), panel));

        CalMsgWindow* w = open();
        for (int panel = 0; panel < 3; ++panel) {
            QCOMPARE(heading(panel), FullLists[panel].dueHeading);
            QCOMPARE(shown(panel), FullLists[panel].due);
        }
        Click(w, "SSCommand3"); // today's lists, so that the recomputation shows
        for (int panel = 0; panel < 3; ++panel) {
            Click(w, FullLists[panel].panel);
            QVERIFY(!Flag(host->state(), panel));
            QCOMPARE(shown(panel), FullLists[panel].due);
            QCOMPARE(heading(panel), FullLists[panel].dueHeading);
            Click(w, FullLists[panel].panel);
            QVERIFY(Flag(host->state(), panel));
            QCOMPARE(shown(panel), FullLists[panel].full);
            QCOMPARE(heading(panel), FullLists[panel].fullHeading);
        }
    }

    void printButtonPrintsTheListsAsShown() {
        QTemporaryDir output;
        const QString pdf = output.filePath(QStringLiteral("listen.pdf"));
        int dialogs = 0;
        const PrinterDialogs real = ProgramPrinterDialogs();
        ProgramPrinterDialogs().print = [&](QPrinter& printer, QWidget* parent) {
            ++dialogs;
            if (qobject_cast<CalMsgWindow*>(parent) == nullptr)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        CalMsgWindow* w = open();
        Click(w, "SSPanel1"); // the full birthday list under its own heading
        const QStringList birthdays = Lines(w, "List2");
        Click(w, "SSCommand4");
        ProgramPrinterDialogs() = real;
        QCOMPARE(dialogs, 1);
        QVERIFY(w->isVisible());
        QCOMPARE(Lines(w, "List1"), DueAppointments);
        QCOMPARE(Lines(w, "List2"), birthdays);
        QCOMPARE(host->calendarOpened, 0);
        QCOMPARE(host->programEnded, 0);

        // Each list under its heading as shown, in the window's order, then the foot.
        QStringList expected{QStringLiteral("Termineinträge"),
                             w->findChild<QLabel*>("Label1")->text().trimmed()};
        expected << DueAppointments << QStringLiteral("Alle Geburtstage") << birthdays
                 << QStringLiteral("Feiertage, besondere Tage") << Lines(w, "List3");
        for (QString& line : expected)
            line = line.simplified(); // one field: pdftotext gives its blanks as one
        expected << QStringLiteral("Gedruckt am 09.08.1999  Seite 1 von 1");
        QCOMPARE(pdftext::PdfLines(pdf), expected);
    }

    void endButtonEndsTheProgram() {
        CalMsgWindow* w = open();
        Click(w, "SSCommand2");
        QCOMPARE(host->programEnded, 1);
        QCOMPARE(host->calendarOpened, 0);
        QTest::qWait(20);
        QVERIFY(!host->window.isNull()); // the host ends everything; the window does not close
    }

    void calendarButtonClosesThenOpensTheCalendar() {
        CalMsgWindow* w = open();
        Click(w, "SSCommand1");
        QCOMPARE(host->calendarOpened, 1);
        QVERIFY(!host->reminderVisibleAtCalendarOpen);
        QCOMPARE(host->programEnded, 0);
        QTRY_VERIFY(host->window.isNull());
    }

    // Each row: the highlight states before (buttons SSCommand1 to 4, panels SSPanel1 to 3),
    // where the mouse moves, and the states after.
    void highlightRules_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("after");
        QTest::newRow("button over others") << "1010 111"
                                            << "SSCommand4"
                                            << "0001 111";
        QTest::newRow("button already lit") << "1111 000"
                                            << "SSCommand2"
                                            << "1111 000";
        QTest::newRow("panel keeps others") << "1000 010"
                                            << "SSPanel3"
                                            << "1000 011";
        QTest::newRow("panel already lit") << "0000 111"
                                           << "SSPanel1"
                                           << "0000 111";
        QTest::newRow("background") << "1111 111"
                                    << "background"
                                    << "0000 000";
        QTest::newRow("List1") << "1111 111"
                               << "List1"
                               << "0000 110";
        QTest::newRow("List2") << "1111 111"
                               << "List2"
                               << "1111 011";
        QTest::newRow("List3") << "1111 111"
                               << "List3"
                               << "1111 110";
        QTest::newRow("Label1") << "1111 111"
                                << "Label1"
                                << "1111 101";
        QTest::newRow("Label2(0)") << "1111 111"
                                   << "Label2(0)"
                                   << "1111 010";
        QTest::newRow("Label2(1)") << "1111 111"
                                   << "Label2(1)"
                                   << "1111 010";
        QTest::newRow("Label3") << "1111 111"
                                << "Label3"
                                << "1111 111";
    }
    void highlightRules() {
        QFETCH(QString, before);
        QFETCH(QString, target);
        QFETCH(QString, after);
        CalMsgWindow* w = open();
        QCOMPARE(w->childAt(Background), nullptr);
        // A start point that changes nothing, away from the centres that the rows move to.
        Hover(w, Child<QWidget>(w, "Label3")->geometry().topLeft() + QPoint(2, 2));
        SetHighlights(w, before);
        QCOMPARE(Highlights(w), before);
        if (target == u"background")
            Hover(w, Background);
        else
            Hover(w, target.toLatin1().constData());
        QCOMPARE(Highlights(w), after);
    }

    void highlightFollowsTheMouse() {
        CalMsgWindow* w = open();
        Hover(w, "SSCommand4");
        QCOMPARE(Highlights(w), QStringLiteral("0001 000"));
        Hover(w, "SSCommand2");
        QCOMPARE(Highlights(w), QStringLiteral("0100 000"));
        Hover(w, "SSPanel1");
        Hover(w, "Label2(0)"); // next to the panel: keeps the button
        QCOMPARE(Highlights(w), QStringLiteral("0100 000"));
        Hover(w, "SSPanel2");
        Hover(w, "List2"); // clears SSPanel1 only
        QCOMPARE(Highlights(w), QStringLiteral("0100 010"));
        Hover(w, "SSCommand4");
        Hover(w, Background);
        QCOMPARE(Highlights(w), QStringLiteral("0000 000"));
        Hover(w, "SSCommand4");
        Hover(w, "List1");
        QCOMPARE(Highlights(w), QStringLiteral("0000 000"));
    }

    // The title moves on the window's own timer, also while the window is hidden.
    void hiddenWindowsTitleMoves() {
        host->window = new CalMsgWindow(*host);
        CalMsgWindow* w = host->window;
        auto* timer = w->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer != nullptr);
        QCOMPARE(timer->interval(), 70);
        QVERIFY(timer->isActive());
        QVERIFY(!w->isVisible());

        QTRY_VERIFY(w->titleAnimation().titleStep() > 2);
        const QString title = w->windowTitle();
        const int blanks = w->titleAnimation().titleStep() - 1;
        QCOMPARE(title.size(), 139 + 16);
        QCOMPARE(title, QString(blanks, u' ') + QStringLiteral("Termineinträge") +
                            QString(139 - 14 - blanks, u' ') + QStringLiteral("09.08.1999 12:00"));
        QVERIFY(w->titleAnimation().movingRight());

        QTRY_VERIFY(w->titleAnimation().titleStep() > blanks + 2);
        QVERIFY(w->windowTitle().startsWith(QString(blanks + 2, u' ')));
    }

    // The lists computed again for another day ("<" after midnight) bring their heading and the
    // title's date along; a full list's heading stays as it is.
    void headingAndTitleFollowTheListsDay() {
        CalMsgWindow* w = open();
        QCOMPARE(Text(w, "Label1"), QStringLiteral("Gemeldete Termine für Montag, den 09.08.1999"));
        host->state().clock.fixDate(Today.addDays(1));
        w->ComputeReminders(AllRelevant);
        QCOMPARE(Text(w, "Label1"),
                 QStringLiteral("Gemeldete Termine für Dienstag, den 10.08.1999"));
        QTRY_VERIFY(w->windowTitle().endsWith(QStringLiteral("10.08.1999 12:00")));

        Click(w, "SSPanel2");
        host->state().clock.fixDate(Today.addDays(2));
        w->ComputeReminders(AllRelevant);
        QCOMPARE(Text(w, "Label1"), QStringLiteral("Alle eingetragenen Termine"));
        QTRY_VERIFY(w->windowTitle().endsWith(QStringLiteral("11.08.1999 12:00")));
    }
};

QTEST_MAIN(TestReminderWindow)
#include "test_reminderwindow.moc"
