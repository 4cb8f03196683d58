// The command panels along the Calendar window's edges.

#include "windows/calendar/calendarwindow.h"

#include "app/commandline.h"
#include "app/runreading.h"
#include "files/programstate.h"
#include "windows/calendar/commandtable.h"
#include "windows/calendar/monthlist.h"
#include "windows/controls/busypointer.h"
#include "windows/controls/externalprogram.h"
#include "windows/controls/plainmessagebox.h"
#include "windows/controls/ssframe.h"
#include "windows/controls/sspanel.h"
#include "windows/windowhost.h"

#include <QPointer>

#include <memory>
#include <utility>

#include "windows/printmenu/printmenue.h"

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

// The box of a program that could not be started or ended with an error: the short text, below
// it what went wrong and how to choose another program.
void ShowProgramMissing(QWidget* parent, const QString& text, const QString& details) {
    ShowPlainMessageBox(parent, QMessageBox::Critical, ApplicationTitle, text, details);
}

// Tells of a started program that ended by a signal or with an error status, once for all the
// files of one command, in the window that started it if it is still open. role names it in the
// box's heading ("Das Programm", "Der Editor").
ProgramFailure ReportFailureOnce(QWidget* window, const QString& role, const QString& program,
                                 const QString& environmentVariable,
                                 const std::shared_ptr<bool>& reported) {
    return [window = QPointer<QWidget>(window), role, program, environmentVariable,
            reported](const ProgramEnd& end) {
        if (std::exchange(*reported, true))
            return;
        ShowProgramMissing(window.data(), ProgramEndText(role, program, end),
                           ProgramEndDetails(program, end, environmentVariable));
    };
}

} // namespace

const std::array<CalendarCommand, 12>& CalendarCommands() {
    // "Nachrichtenfensten" is the program's own spelling.
    static constexpr std::array<CalendarCommand, 12> Commands{{
        {"btnClose", u'E', 4140, 45, 405, 285, "Speichert Datum in ZWA und beendet Programm", true,
         &CalendarWindow::CloseAndExit},
        {"btnAddYear", u'\u21E8', 3690, 2610, 345, 285, "Ein Jahr weiter", false,
         &CalendarWindow::StepYearForward},
        {"btnReduceYear", u'\u21E6', 2520, 2610, 345, 285, "Ein Jahr zurück", false,
         &CalendarWindow::StepYearBack},
        {"btnAddMonth", u'\u21E8', 2115, 2610, 345, 285, "Einen Monat weiter", false,
         &CalendarWindow::StepMonthForward},
        {"btnReduceMonth", u'\u21E6', 585, 2610, 345, 285, "Einen Monat zurück", false,
         &CalendarWindow::StepMonthBack},
        {"SSPanel1", u'<', 45, 810, 405, 825, "Zurück zum aktuellen Datum", true,
         &CalendarWindow::ReturnToToday},
        {"SSPanel2", u'i', 45, 1710, 405, 825, "Öffnet Nachrichtenfensten", true,
         &CalendarWindow::OpenReminderWindow},
        {"SSPanel3", u'C', 45, 45, 405, 285, "Zeigt Copyright", true,
         &CalendarWindow::ShowVersionBox},
        {"SSPanel4", u'?', 45, 2610, 405, 285, "Zeigt Hilfe an", true,
         &CalendarWindow::ShowHelpText},
        {"SSPanel5", u'F', 4140, 1485, 405, 1050, "Anzeige von Feier-, Geburts- und anderen Tagen",
         true, &CalendarWindow::CycleDayTypeList},
        {"SSPanel6", u'D', 4140, 405, 405, 1050, "Druckt bestimmte Kalenderdaten", true,
         &CalendarWindow::OpenPrintMenu},
        {"SSPanel8", u'B', 45, 405, 405, 330, "Bearbeitet die Basis-Dateien", true,
         &CalendarWindow::EditBaseFiles},
    }};
    return Commands;
}

void CalendarWindow::ReturnToToday() {
    RereadBaseFiles(host_.state());
    host_.computeReminders(AllRelevant);
    ArrangeLowerPanel(0);
    BusyPointer busy;
    CloseDirectInput();
    ApplyWeekStart();
    ShowDate(view_, host_.state().clock.today(), host_.state().model);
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
    ShowPlainMessageBox(this, QMessageBox::NoIcon, ApplicationTitle,
                        VersionBoxText(QString::fromUtf8(KALENDER_AUTHOR_NAME),
                                       QString::fromUtf8(KALENDER_AUTHOR_TELEPHONE),
                                       QString::fromUtf8(KALENDER_AUTHOR_FAX),
                                       QString::fromUtf8(KALENDER_AUTHOR_EMAIL)));
}

void CalendarWindow::ShowHelpText() {
    ArrangeLowerPanel(0);
    const QStringList viewer = HelpViewerCommand();
    const QString variable = QStringLiteral("KALENDER_VIEWER");
    const auto reported = std::make_shared<bool>(false);
    if (!StartProgram(viewer, host_.state().files.path(QStringLiteral("INFO.TXT")),
                      ReportFailureOnce(this, QStringLiteral("Das Programm"), viewer.front(),
                                        variable, reported)))
        ShowProgramMissing(this, QStringLiteral("Programm nicht gefunden!"),
                           ProgramChoiceText(viewer.front(), variable));
}

void CalendarWindow::CycleDayTypeList() {
    ArrangeLowerPanel(1);
    // The ring F, G, T: each click shows the next list, and the panel names the one shown.
    static constexpr std::array<char16_t, DayTypeCount> Letters{u'G', u'T', u'F'};
    shownDayType_ = static_cast<DayType>((shownDayType_ + 1) % DayTypeCount);
    dayTypePanel_->setCaption(QString(QChar(Letters[shownDayType_])));
    for (int type = 0; type < DayTypeCount; ++type)
        monthLists_[static_cast<std::size_t>(type)]->setVisible(type == shownDayType_);
}

void CalendarWindow::OpenPrintMenu() {
    ArrangeLowerPanel(0);
    OpenPrintMenuWindow(this, {host_.state(), view_.SelectedMonth, view_.SelectedYear});
}

void CalendarWindow::EditBaseFiles() {
    // The files of the data directory, not of the working directory.
    const DataLocation& files = host_.state().files;
    const QString editor = EditorCommand().front();
    const QString variable = QStringLiteral("KALENDER_EDITOR");
    const auto reported = std::make_shared<bool>(false);
    if (!OpenFilesInEditor(
            {files.path(QStringLiteral("CALENDAR.TXT")), files.path(QStringLiteral("BIRTHDAY.TXT")),
             files.path(QStringLiteral("XTRADATE.TXT"))},
            ReportFailureOnce(this, QStringLiteral("Der Editor"), editor, variable, reported)) &&
        !std::exchange(*reported, true))
        ShowProgramMissing(this, QStringLiteral("Editor nicht gefunden!"),
                           ProgramChoiceText(editor, variable));
}

void CalendarWindow::CloseAndExit() {
    WindowHost& host = host_; // the window is on its way out after close()
    close();
    host.endProgram();
}

} // namespace kalender
