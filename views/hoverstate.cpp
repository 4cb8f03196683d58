#include "views/hoverstate.h"

namespace kalender {

namespace {

struct PanelInfo {
    const char* name;
    bool textPanel;
    const char* hint; // UTF-8
};

// In the lowering order. "Nachrichtenfensten" is the program's own spelling.
constexpr std::array<PanelInfo, 12> Panels{{
    {"btnClose", true, "Speichert Datum in ZWA und beendet Programm"},
    {"btnAddYear", false, "Ein Jahr weiter"},
    {"btnReduceYear", false, "Ein Jahr zurück"},
    {"btnAddMonth", false, "Einen Monat weiter"},
    {"btnReduceMonth", false, "Einen Monat zurück"},
    {"SSPanel1", true, "Zurück zum aktuellen Datum"},
    {"SSPanel2", true, "Öffnet Nachrichtenfensten"},
    {"SSPanel3", true, "Zeigt Copyright"},
    {"SSPanel4", true, "Zeigt Hilfe an"},
    {"SSPanel5", true, "Anzeige von Feier-, Geburts- und anderen Tagen"},
    {"SSPanel6", true, "Druckt bestimmte Kalenderdaten"},
    {"SSPanel8", true, "Bearbeitet die Basis-Dateien"},
}};

// -1 for a name that is not one of the twelve panels.
int IndexOf(const QString& panel) {
    for (int i = 0; i < int(Panels.size()); ++i)
        if (panel == QLatin1String(Panels[i].name))
            return i;
    return -1;
}

} // namespace

const QStringList& HoverPanels() {
    static const QStringList names = [] {
        QStringList list;
        for (const PanelInfo& info : Panels)
            list.append(QString::fromLatin1(info.name));
        return list;
    }();
    return names;
}

bool IsTextPanel(const QString& panel) {
    const int i = IndexOf(panel);
    return i >= 0 && Panels[i].textPanel;
}

QString HintTextOf(const QString& panel) {
    const int i = IndexOf(panel);
    return i >= 0 ? QString::fromUtf8(Panels[i].hint) : QString();
}

HoverState::HoverState() = default;

void HoverState::HighlightPanel(const QString& panel) {
    const int p = IndexOf(panel);
    if (p < 0)
        return;
    for (int q = 0; q < PanelCount; ++q) {
        if (q == p)
            continue;
        if (m_panels[q].bevel == Raised)
            m_panels[q].bevel = Flat;
        m_panels[q].bold = false; // stays false on the arrow panels
    }
    if (m_panels[p].bevel != Flat)
        return; // highlighted already: neither its font nor the hint line is written again
    m_panels[p].bevel = Raised;
    m_panels[p].bold = Panels[p].textPanel;
    m_hintLine = QString::fromUtf8(Panels[p].hint);
}

void HoverState::ClearHoverHighlights() {
    m_hintLine.clear();
    for (Panel& panel : m_panels) {
        if (panel.bevel == Raised)
            panel.bevel = Flat;
        panel.bold = false;
    }
}

int HoverState::bevel(const QString& panel) const {
    const int i = IndexOf(panel);
    return i >= 0 ? m_panels[i].bevel : Flat;
}

bool HoverState::bold(const QString& panel) const {
    const int i = IndexOf(panel);
    return i >= 0 && m_panels[i].bold;
}

void HoverState::setBevel(const QString& panel, int bevel) {
    const int i = IndexOf(panel);
    if (i >= 0)
        m_panels[i].bevel = bevel;
}

} // namespace kalender
