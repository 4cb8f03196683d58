#pragma once

#include "files/programstate.h"
#include "views/printdocument.h"
#include "views/reminders.h"
#include "views/titleanimation.h"

#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QTimer;

namespace kalender {

class WindowHost;
class SSCommand;
class SSPanel;

// The reminder window: the three reminder lists, the switch between today's and all relevant
// entries, the full-list panels and the sliding title. It owns its ReminderLists; the full-list
// flags live in the program's date tables and outlive the window.
class CalMsgWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the load step; the lists stay empty until ComputeReminders. Deletes itself on close.
    explicit CalMsgWindow(WindowHost& host, QWidget* parent = nullptr);

    // The window's designed size in twips, without the window system's frame.
    static QSize DesignedSize() { return {11625, 5580}; }

    // Runs the reminder computation into the window's lists and shows them in List1 to List3.
    void ComputeReminders(ReminderMode mode);

    // Sets the mode switch's caption to "&Nur Termine für Heute".
    void ResetModeSwitch();

    // Today changed: the heading, each list (in the mode it was computed in, or whole) and the
    // title show the new day. Nothing is read again.
    void TurnDay();

    const ReminderLists& lists() const { return lists_; }

    // The three lists as shown, each under its heading as shown: what "&Listen drucken" prints.
    PrintDocument ShownLists() const;
    const TitleAnimation& titleAnimation() const { return title_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildControls();
    void LoadStep();
    void TitleStep();
    void SwitchMode();
    void ShowModeSwitch(ReminderMode selects);
    void ToggleFullAppointments();
    void ToggleFullBirthdays();
    void ToggleFullSpecialDays();
    void ShowLists();
    void PrintLists();
    // The title's date is the day the lists belong to, so that the two never disagree.
    QDateTime TitleNow() const;
    // The appointment heading, when it names the day shown, names `today` instead.
    void ShowDay(QDate today);

    // Highlight rules of the mouse moves.
    void HoverButton(SSCommand* button);
    void HoverPanel(SSPanel* panel);
    void HoverSurface(QObject* surface);
    void ClearButtons();

    WindowHost& host_;
    ReminderLists lists_;
    TitleAnimation title_;

    QLabel* appointmentHeading_ = nullptr;
    QLabel* birthdayHeading_ = nullptr;
    QLabel* specialDayHeading_ = nullptr;
    QLabel* versionLine_ = nullptr;
    QListWidget* appointmentList_ = nullptr;
    QListWidget* birthdayList_ = nullptr;
    QListWidget* specialDayList_ = nullptr;
    SSPanel* fullBirthdaysPanel_ = nullptr;
    SSPanel* fullAppointmentsPanel_ = nullptr;
    SSPanel* fullSpecialDaysPanel_ = nullptr;
    SSCommand* toCalendarButton_ = nullptr;
    SSCommand* quitButton_ = nullptr;
    SSCommand* modeSwitch_ = nullptr;
    SSCommand* printButton_ = nullptr;
    std::array<SSCommand*, 4> buttons_{};
    QTimer* titleTimer_ = nullptr;
    ReminderMode modeSwitchSelects_ = TodayOnly; // what the mode switch's next click selects
    ReminderMode computedMode_ = AllRelevant;    // what the due lists were computed with
    FullListSwitches showsWhole_;                // the lists that show their whole table now
    QDate shownDay_;                             // the day of the heading, the lists, the title
};

} // namespace kalender
