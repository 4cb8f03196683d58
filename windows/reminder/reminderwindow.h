#pragma once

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
    void ToggleFullAppointments();
    void ToggleFullBirthdays();
    void ToggleFullSpecialDays();
    void ShowLists();
    void PrintLists();

    // Highlight rules of the mouse moves.
    void HoverButton(SSCommand* button);
    void HoverPanel(SSPanel* panel);
    void HoverSurface(QObject* surface);
    void ClearButtons();

    WindowHost& host_;
    ReminderLists lists_;
    TitleAnimation title_;

    QLabel* label1_ = nullptr;
    QLabel* label2_0_ = nullptr;
    QLabel* label2_1_ = nullptr;
    QLabel* label3_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QListWidget* list3_ = nullptr;
    SSPanel* panel1_ = nullptr;
    SSPanel* panel2_ = nullptr;
    SSPanel* panel3_ = nullptr;
    SSCommand* command1_ = nullptr;
    SSCommand* command2_ = nullptr;
    SSCommand* command3_ = nullptr;
    SSCommand* command4_ = nullptr;
    std::array<SSCommand*, 4> buttons_{};
    QTimer* timer1_ = nullptr;
};

} // namespace kalender
