#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kalender {

// The twelve panels of the Calendar window that answer the mouse, in the order in which they are
// lowered: btnClose, btnAddYear, btnReduceYear, btnAddMonth, btnReduceMonth, SSPanel1 to
// SSPanel6, SSPanel8.
const QStringList& HoverPanels();

// The eight panels with a text caption (the command panels and btnClose); the four arrow panels
// keep their symbol font and are never bolded.
bool IsTextPanel(const QString& panel);

// What a click on the panel does, shown in the hint line; empty for any other name.
QString HintTextOf(const QString& panel);

// The highlight state of the twelve panels and the hint line. The window runs the operations on
// mouse moves and copies the state into its panels afterwards.
class HoverState {
public:
    // Values of bevel(), as the panels' outer bevel.
    enum Bevel { Flat = 0, Inset = 1, Raised = 2 };

    // All panels flat, all captions regular, the hint line empty.
    HoverState();

    // A mouse move over one of the twelve panels: lowers the others and un-bolds the other text
    // panels; a panel that is not flat already is left as it is, with the hint line. A name that
    // is not one of the twelve panels changes nothing.
    void HighlightPanel(const QString& panel);

    // A mouse move over a surface (window, labels, day cells): empties the hint line, lowers every
    // raised panel and un-bolds all text panels.
    void ClearHoverHighlights();

    // 0 and false for a name that is not one of the twelve panels.
    int bevel(const QString& panel) const;
    bool bold(const QString& panel) const;
    // A bevel set here from outside (for example 1, inset) is left alone by both operations.
    void setBevel(const QString& panel, int bevel);

    const QString& hintLine() const { return m_hintLine; }
    // The day hint writes the hint line after ClearHoverHighlights.
    void setHintLine(const QString& text) { m_hintLine = text; }

private:
    struct Panel {
        int bevel = Flat;
        bool bold = false;
    };
    static constexpr int PanelCount = 12;

    std::array<Panel, PanelCount> m_panels{};
    QString m_hintLine;
};

} // namespace kalender
