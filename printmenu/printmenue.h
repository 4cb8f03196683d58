#pragma once

#include <QDialog>

class QKeyEvent;
class QMouseEvent;
class QRadioButton;
class QShowEvent;

namespace kalender {

class SSFrame;
class SSPanel;

// The print menu: a choice of list and range and three panels, of which only "&Schließen"
// acts. The choices are read by nobody; the window prints nothing.
class PrintMenue : public QDialog {
    Q_OBJECT
public:
    // Loads the window: first option of each frame selected, all panels flat.
    explicit PrintMenue(QWidget* parent = nullptr);

protected:
    // Moves over the window's own surface lower every panel.
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Lowers the panels other than `panel` (all when null), then raises `panel` if flat.
    void HighlightPanel(SSPanel* panel);

    SSFrame* frame2_ = nullptr;
    SSFrame* frame1_ = nullptr;
    SSPanel* panel3_ = nullptr;
    SSPanel* panel1_ = nullptr;
    SSPanel* panel2_ = nullptr;
    bool outerSizeApplied_ = false;
};

// Loads the print menu afresh and shows it modal over `parent`; returns when it has been closed.
void OpenPrintMenuWindow(QWidget* parent);

} // namespace kalender
