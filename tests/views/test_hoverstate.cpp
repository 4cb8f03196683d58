#include "views/hoverstate.h"

#include <gtest/gtest.h>

using namespace kalender;

namespace {

// Panels in their lowering order, as a window hands them over: three command panels, an
// arrow and two more command panels.
const std::vector<HoverPanel> Panels{
    {QStringLiteral("btnClose"), true, QStringLiteral("Beendet")},
    {QStringLiteral("btnAddYear"), false, QStringLiteral("Ein Jahr weiter")},
    {QStringLiteral("btnReduceMonth"), false, QStringLiteral("Einen Monat zurück")},
    {QStringLiteral("SSPanel1"), true, QStringLiteral("Zurück zum aktuellen Datum")},
    {QStringLiteral("SSPanel2"), true, QStringLiteral("Öffnet Nachrichtenfensten")},
    {QStringLiteral("SSPanel3"), true, QStringLiteral("Zeigt Copyright")},
    {QStringLiteral("SSPanel8"), true, QStringLiteral("Bearbeitet die Basis-Dateien")},
};

QStringList HoverPanels() {
    QStringList names;
    for (const HoverPanel& panel : Panels)
        names << panel.name;
    return names;
}

bool IsTextPanel(const QString& name) {
    for (const HoverPanel& panel : Panels)
        if (panel.name == name)
            return panel.textPanel;
    return false;
}

QString HintTextOf(const QString& name) {
    for (const HoverPanel& panel : Panels)
        if (panel.name == name)
            return panel.hint;
    return {};
}

const QString Panel1 = QStringLiteral("SSPanel1");
const QString Panel2 = QStringLiteral("SSPanel2");
const QString Panel3 = QStringLiteral("SSPanel3");
const QString Panel8 = QStringLiteral("SSPanel8");

// The panels that are raised, and those that are bold, in panel order.
QStringList Raised(const HoverState& state) {
    QStringList raised;
    for (const QString& panel : HoverPanels())
        if (state.bevel(panel) == HoverState::Raised)
            raised.append(panel);
    return raised;
}

QStringList Bold(const HoverState& state) {
    QStringList bold;
    for (const QString& panel : HoverPanels())
        if (state.bold(panel))
            bold.append(panel);
    return bold;
}

void ExpectAtRest(const HoverState& state) {
    for (const QString& panel : HoverPanels())
        EXPECT_EQ(state.bevel(panel), HoverState::Flat) << panel.toStdString();
    EXPECT_EQ(Bold(state), QStringList());
    EXPECT_EQ(state.hintLine(), QString());
}

} // namespace

// The Calendar window's own panels and hint texts are checked where the user reads them, in its
// hint line.
TEST(HoverStateTest, PanelsInTheirOrder) {
    const HoverState state(Panels);
    ASSERT_EQ(state.panels().size(), Panels.size());
    for (std::size_t i = 0; i < Panels.size(); ++i)
        EXPECT_EQ(state.panels()[i].name, Panels[i].name);
}

TEST(HoverStateTest, StartsAtRest) {
    ExpectAtRest(HoverState(Panels));
}

TEST(HoverStateTest, EachPanelTakesOverFromEveryOther) {
    for (const QString& before : HoverPanels()) {
        for (const QString& panel : HoverPanels()) {
            HoverState state(Panels);
            state.HighlightPanel(before);
            state.HighlightPanel(panel);
            const std::string context = (before + " then " + panel).toStdString();
            EXPECT_EQ(Raised(state), QStringList{panel}) << context;
            EXPECT_EQ(Bold(state), IsTextPanel(panel) ? QStringList{panel} : QStringList())
                << context;
            EXPECT_EQ(state.hintLine(), HintTextOf(panel)) << context;
        }
    }
}

TEST(HoverStateTest, FromOneCommandPanelToAnother) {
    HoverState state(Panels);
    state.HighlightPanel(Panel1);
    EXPECT_EQ(state.bevel(Panel1), HoverState::Raised);
    EXPECT_TRUE(state.bold(Panel1));
    state.HighlightPanel(Panel8);
    EXPECT_EQ(state.bevel(Panel1), HoverState::Flat);
    EXPECT_FALSE(state.bold(Panel1));
    EXPECT_EQ(state.bevel(Panel8), HoverState::Raised);
    EXPECT_TRUE(state.bold(Panel8));
    EXPECT_EQ(state.hintLine(), QStringLiteral("Bearbeitet die Basis-Dateien"));
}

TEST(HoverStateTest, AnArrowPanelIsRaisedButNeverBold) {
    HoverState state(Panels);
    state.HighlightPanel(Panel8);
    state.HighlightPanel(QStringLiteral("btnReduceMonth"));
    EXPECT_EQ(Raised(state), QStringList{QStringLiteral("btnReduceMonth")});
    EXPECT_EQ(Bold(state), QStringList());
    EXPECT_EQ(state.hintLine(), QStringLiteral("Einen Monat zurück"));
}

TEST(HoverStateTest, AHighlightedPanelKeepsTheHintLineAsItIs) {
    HoverState state(Panels);
    state.HighlightPanel(Panel1);
    state.setHintLine(QStringLiteral("anderer Text"));
    state.HighlightPanel(Panel1);
    state.HighlightPanel(Panel1);
    EXPECT_EQ(state.hintLine(), QStringLiteral("anderer Text"));
    EXPECT_EQ(Raised(state), QStringList{Panel1});
    EXPECT_EQ(Bold(state), QStringList{Panel1});
}

TEST(HoverStateTest, AnInsetPanelIsLeftAlone) {
    HoverState state(Panels);
    state.setBevel(Panel3, HoverState::Inset);
    state.HighlightPanel(Panel1);
    EXPECT_EQ(state.bevel(Panel3), HoverState::Inset);

    // The inset panel under the mouse counts as highlighted: no bold, no hint, but the
    // others are lowered all the same.
    state.HighlightPanel(Panel3);
    EXPECT_EQ(state.bevel(Panel3), HoverState::Inset);
    EXPECT_FALSE(state.bold(Panel3));
    EXPECT_EQ(state.bevel(Panel1), HoverState::Flat);
    EXPECT_FALSE(state.bold(Panel1));
    EXPECT_EQ(state.hintLine(), HintTextOf(Panel1));

    state.ClearHoverHighlights();
    EXPECT_EQ(state.bevel(Panel3), HoverState::Inset);
}

TEST(HoverStateTest, ASurfaceClearsEverything) {
    HoverState state(Panels);
    state.HighlightPanel(Panel8);
    state.ClearHoverHighlights();
    ExpectAtRest(state);

    state.HighlightPanel(Panel2);
    state.HighlightPanel(QStringLiteral("btnAddYear"));
    state.HighlightPanel(QStringLiteral("btnClose"));
    state.setHintLine(QStringLiteral("05.02.2015 Feiertag\r"));
    state.ClearHoverHighlights();
    ExpectAtRest(state);

    // Once cleared, the same panel is highlighted afresh.
    state.HighlightPanel(Panel2);
    EXPECT_EQ(state.hintLine(), QStringLiteral("Öffnet Nachrichtenfensten"));
}

TEST(HoverStateTest, AnUnknownNameChangesNothing) {
    HoverState state(Panels);
    state.HighlightPanel(Panel8);
    state.HighlightPanel(QStringLiteral("SSPanel7"));
    EXPECT_EQ(Raised(state), QStringList{Panel8});
    EXPECT_EQ(Bold(state), QStringList{Panel8});
    EXPECT_EQ(state.hintLine(), HintTextOf(Panel8));
}
