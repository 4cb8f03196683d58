#pragma once

#include <QString>

#include <vector>

namespace kalender {

// A panel that answers the mouse: its control's name, whether it is a text panel (its caption
// turns bold under the mouse; an arrow keeps its symbol font) and the hint line's text for it.
struct HoverPanel {
    QString name;
    bool textPanel = false;
    QString hint;
};

// The highlight state of the panels of a window and its hint line. The window runs the
// operations on mouse moves and copies the state into its panels afterwards.
class HoverState {
public:
    // Values of bevel(), as the panels' outer bevel.
    enum Bevel { Flat = 0, Inset = 1, Raised = 2 };

    // The panels in the order in which they are lowered; all flat, all captions regular, the
    // hint line empty.
    explicit HoverState(std::vector<HoverPanel> panels);

    // A mouse move over one of the panels: lowers the others and un-bolds the other text panels;
    // a panel that is not flat already is left as it is, with the hint line. A name that is not
    // one of the panels changes nothing.
    void HighlightPanel(const QString& panel);

    // A mouse move over a surface (window, labels, day cells): empties the hint line, lowers every
    // raised panel and un-bolds all text panels.
    void ClearHoverHighlights();

    const std::vector<HoverPanel>& panels() const { return panels_; }

    // 0 and false for a name that is not one of the panels.
    int bevel(const QString& panel) const;
    bool bold(const QString& panel) const;
    // A bevel set here from outside (for example 1, inset) is left alone by both operations.
    void setBevel(const QString& panel, int bevel);

    const QString& hintLine() const { return hintLine_; }
    // The day hint writes the hint line after ClearHoverHighlights.
    void setHintLine(const QString& text) { hintLine_ = text; }

private:
    struct State {
        int bevel = Flat;
        bool bold = false;
    };
    // -1 for a name that is not one of the panels.
    int indexOf(const QString& panel) const;

    std::vector<HoverPanel> panels_;
    std::vector<State> states_;
    QString hintLine_;
};

} // namespace kalender
