/*
 * Tracks which panel is highlighted and which hint text belongs to it, without drawing anything.
 * Panel descriptions and their states sit in two parallel vectors, and a name is looked up once to
 * index both. The two vectors must therefore keep the same length and order.
 */
#include "views/hoverstate.h"

#include <utility>

namespace kalender {

// The member order matters: panels_ is declared first, so it already holds the moved panels when
// states_ takes its size from it.
HoverState::HoverState(std::vector<HoverPanel> panels)
    : panels_(std::move(panels)), states_(panels_.size()) {}

int HoverState::indexOf(const QString& panel) const {
    for (std::size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i].name == panel)
            return static_cast<int>(i);
    return -1;
}

void HoverState::HighlightPanel(const QString& panel) {
    const int p = indexOf(panel);
    if (p < 0)
        return;
    // Runs before the test for an already highlighted panel, so the others are lowered even when
    // this one is inset and stays as it is.
    for (std::size_t q = 0; q < states_.size(); ++q) {
        if (static_cast<int>(q) == p)
            continue;
        if (states_[q].bevel == Raised)
            states_[q].bevel = Flat;
        states_[q].bold = false; // stays false on the arrow panels
    }
    State& highlighted = states_[static_cast<std::size_t>(p)];
    if (highlighted.bevel != Flat)
        return; // highlighted already: neither its font nor the hint line is written again
    highlighted.bevel = Raised;
    highlighted.bold = panels_[static_cast<std::size_t>(p)].textPanel;
    hintLine_ = panels_[static_cast<std::size_t>(p)].hint;
}

void HoverState::ClearHoverHighlights() {
    hintLine_.clear();
    for (State& state : states_) {
        if (state.bevel == Raised)
            state.bevel = Flat;
        state.bold = false;
    }
}

int HoverState::bevel(const QString& panel) const {
    const int i = indexOf(panel);
    return i >= 0 ? states_[static_cast<std::size_t>(i)].bevel : Flat;
}

bool HoverState::bold(const QString& panel) const {
    const int i = indexOf(panel);
    return i >= 0 && states_[static_cast<std::size_t>(i)].bold;
}

void HoverState::setBevel(const QString& panel, int bevel) {
    const int i = indexOf(panel);
    if (i >= 0)
        states_[static_cast<std::size_t>(i)].bevel = bevel;
}

} // namespace kalender
