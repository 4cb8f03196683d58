#pragma once

#include "views/printdocument.h"
#include "views/printrange.h"

#include <QDialog>

class QLabel;
class QMouseEvent;
class QRadioButton;
class QShowEvent;

namespace kalender {

class SSFrame;
class SSPanel;
struct ProgramState;

// What the print menu prints from: the program's tables and settings, and the month and year on
// display in the Calendar window.
struct PrintSource {
    const ProgramState& state;
    int month = 1;
    int year = 2000;
};

// The print menu: a choice of list (or the month sheet) and range, and a line that names what
// will be printed; "&Druck starten" prints it through the print dialog, "&Drucker einrichten"
// sets up the program's printer, "&Schließen" and Escape close.
class PrintMenu : public QDialog {
    Q_OBJECT
public:
    // Loads the window: first option of each frame selected, all panels flat.
    explicit PrintMenu(const PrintSource& source, QWidget* parent = nullptr);

    // The window's designed outer size in twips, its frame included.
    static QSize DesignedSize();

    // The chosen list for the chosen range ("Alle &Drucken": the year; "&Monat drucken": the
    // month), as "&Druck starten" prints it.
    PrintDocument ChosenList() const;

protected:
    // Moves over the window's own surface lower every panel.
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int ListCount = 5;

    PrintListKind ChosenKind() const;
    PrintRange ChosenRange() const;
    // Names the chosen list and range in the line over the panels: "Terminliste Dezember 2026".
    void ShowChosen();
    // Prints the chosen list through the print dialog, or says in a message box why it cannot.
    void StartPrinting();
    // The designed outer size less the frame, but never less than the controls need.
    void ApplyOuterSize();

    // Lowers the panels other than `panel` (all when null), then raises `panel` if flat.
    void HighlightPanel(SSPanel* panel);

    PrintSource source_;
    QRadioButton* listOptions_[ListCount] = {};
    QRadioButton* wholeYear_ = nullptr;
    SSFrame* listFrame_ = nullptr;
    SSFrame* rangeFrame_ = nullptr;
    QLabel* chosenLine_ = nullptr;
    SSPanel* startPanel_ = nullptr;
    SSPanel* printerSetupPanel_ = nullptr;
    SSPanel* closePanel_ = nullptr;
    bool outerSizeApplied_ = false;
};

// Loads the print menu afresh and shows it modal over `parent`; returns when it has been closed.
void OpenPrintMenuWindow(QWidget* parent, const PrintSource& source);

} // namespace kalender
