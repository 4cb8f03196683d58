// The command panels along the Calendar window's edges.

#include "monthview/calendarwindow.h"

#include "controls/busypointer.h"
#include "controls/externalprogram.h"
#include "controls/ssframe.h"
#include "controls/sspanel.h"
#include "startup/commandline.h"
#include "startup/programstate.h"
#include "startup/windowhost.h"

#include <QComboBox>
#include <QMessageBox>

#include "printmenu/printmenue.h"

// The author's data are configured by the installation (CMake cache variables).
#ifndef KALENDER_AUTHOR_NAME
#define KALENDER_AUTHOR_NAME "Kalender-Team"
#endif
#ifndef KALENDER_AUTHOR_TELEPHONE
#define KALENDER_AUTHOR_TELEPHONE ""
#endif
#ifndef KALENDER_AUTHOR_FAX
#define KALENDER_AUTHOR_FAX ""
#endif
#ifndef KALENDER_AUTHOR_EMAIL
#define KALENDER_AUTHOR_EMAIL ""
#endif

namespace kalender {

namespace {

const QString ApplicationTitle = QStringLiteral("Kalender");

// The box keeps the short text; below it, the program that was tried and how to choose another.
void ShowProgramMissing(QWidget* parent, const QString& text, const QString& program,
                        const QString& environmentVariable) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok, parent);
    box.setInformativeText(ProgramChoiceText(program, environmentVariable));
    box.exec();
}

} // namespace

void CalendarWindow::ConnectCommandPanels() {
    const std::array<std::pair<const char*, void (CalendarWindow::*)()>, 8> commands{{
        {"SSPanel1", &CalendarWindow::ReturnToToday},
        {"SSPanel2", &CalendarWindow::OpenReminderWindow},
        {"SSPanel3", &CalendarWindow::ShowVersionBox},
        {"SSPanel4", &CalendarWindow::ShowHelpText},
        {"SSPanel5", &CalendarWindow::CycleDayTypeList},
        {"SSPanel6", &CalendarWindow::OpenPrintMenu},
        {"SSPanel8", &CalendarWindow::EditBaseFiles},
        {"btnClose", &CalendarWindow::CloseAndExit},
    }};
    for (const auto& [name, command] : commands) {
        auto* panel = findChild<SSPanel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        connect(panel, &SSPanel::clicked, this, command);
    }
}

void CalendarWindow::ReturnToToday() {
    ReadBaseFiles(host_.state()); // starts again at the first table entry
    host_.computeReminders(AllRelevant);
    ArrangeLowerPanel(0);
    BusyPointer busy;
    inputFrame_->hide();
    setFocus(); // the keys navigate again
    MakeWeekdaysBold();
    ShowDate(view_, host_.state().clock.today(), host_.state());
    ShowSelection();
}

void CalendarWindow::OpenReminderWindow() {
    ArrangeLowerPanel(0);
    host_.openReminderWindow();
    // The reminder window is active now, so the closing step leaves the program running.
    close();
}

QString CalendarWindow::VersionBoxText(const QString& name, const QString& telephone,
                                       const QString& fax, const QString& eMail) {
    QStringList lines{QStringLiteral("Kalender ") + VersionText(), QString(),
                      QStringLiteral("von "), QString()};
    if (!name.isEmpty())
        lines << name << QString();
    const std::pair<QString, const QString&> contacts[] = {
        {QStringLiteral("Tel "), telephone},
        {QStringLiteral("Fax "), fax},
        {QStringLiteral("eMail "), eMail},
    };
    for (const auto& [label, value] : contacts)
        if (!value.isEmpty())
            lines << label + value;
    while (lines.last().isEmpty()) // no empty line at the end
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

void CalendarWindow::ShowVersionBox() {
    ArrangeLowerPanel(0);
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle,
                    VersionBoxText(QString::fromUtf8(KALENDER_AUTHOR_NAME),
                                   QString::fromUtf8(KALENDER_AUTHOR_TELEPHONE),
                                   QString::fromUtf8(KALENDER_AUTHOR_FAX),
                                   QString::fromUtf8(KALENDER_AUTHOR_EMAIL)),
                    QMessageBox::Ok, this);
    box.exec();
}

void CalendarWindow::ShowHelpText() {
    ArrangeLowerPanel(0);
    const QString viewer = HelpViewerProgram();
    if (!StartProgram(viewer, host_.state().files.path(QStringLiteral("INFO.TXT"))))
        ShowProgramMissing(this, QStringLiteral("Programm nicht gefunden!"), viewer,
                           QStringLiteral("KALENDER_VIEWER"));
}

void CalendarWindow::CycleDayTypeList() {
    ArrangeLowerPanel(1);
    static const QStringList Letters{QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("T")};
    const qsizetype current = Letters.indexOf(dayTypePanel_->caption());
    if (current < 0)
        return;
    const qsizetype next = (current + 1) % Letters.size();
    dayTypePanel_->setCaption(Letters[next]);
    // "F" shows the special days (Combo1), "G" the birthdays, "T" the appointments.
    for (qsizetype i = 0; i < Letters.size(); ++i)
        combos_[static_cast<std::size_t>(i)]->setVisible(i == next);
}

void CalendarWindow::OpenPrintMenu() {
    ArrangeLowerPanel(0);
    OpenPrintMenuWindow(this, {host_.state(), view_.SelectedMonth, view_.SelectedYear});
}

void CalendarWindow::EditBaseFiles() {
    // The files of the data directory, not of the working directory.
    const DataLocation& files = host_.state().files;
    if (!OpenFilesInEditor({files.path(QStringLiteral("CALENDAR.TXT")),
                            files.path(QStringLiteral("BIRTHDAY.TXT")),
                            files.path(QStringLiteral("XTRADATE.TXT"))}))
        ShowProgramMissing(this, QStringLiteral("Editor nicht gefunden!"), EditorProgram(),
                           QStringLiteral("KALENDER_EDITOR"));
}

void CalendarWindow::CloseAndExit() {
    WindowHost& host = host_; // the window is on its way out after close()
    close();
    host.endProgram();
}

} // namespace kalender
