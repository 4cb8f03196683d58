#include "views/hoverstate.h"

#include <gtest/gtest.h>

using namespace kalender;

namespace {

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

// The hint texts are checked where the user reads them, in the Calendar window's hint line.
TEST(HoverPanelsTest, TwelvePanelsInLoweringOrder) {
    const QStringList order{"btnClose",       "btnAddYear", "btnReduceYear", "btnAddMonth",
                            "btnReduceMonth", "SSPanel1",   "SSPanel2",      "SSPanel3",
                            "SSPanel4",       "SSPanel5",   "SSPanel6",      "SSPanel8"};
    EXPECT_EQ(HoverPanels(), order);
    for (const QString& panel : order) {
        EXPECT_EQ(IsTextPanel(panel), !panel.startsWith(u"btn") || panel == u"btnClose")
            << panel.toStdString();
        EXPECT_FALSE(HintTextOf(panel).isEmpty()) << panel.toStdString();
    }
}

TEST(HoverPanelsTest, OtherControlsAreNoPanels) {
    for (const char* name : {"SSPanel7", "HintLine", "DisplayMonth", "sspanel1", ""}) {
        EXPECT_FALSE(IsTextPanel(QString::fromUtf8(name))) << name;
        EXPECT_EQ(HintTextOf(QString::fromUtf8(name)), QString()) << name;
    }
}

TEST(HoverStateTest, StartsAtRest) {
    ExpectAtRest(HoverState());
}

TEST(HoverStateTest, EachPanelTakesOverFromEveryOther) {
    for (const QString& before : HoverPanels()) {
        for (const QString& panel : HoverPanels()) {
            HoverState state;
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
    HoverState state;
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
    HoverState state;
    state.HighlightPanel(Panel8);
    state.HighlightPanel(QStringLiteral("btnReduceMonth"));
    EXPECT_EQ(Raised(state), QStringList{QStringLiteral("btnReduceMonth")});
    EXPECT_EQ(Bold(state), QStringList());
    EXPECT_EQ(state.hintLine(), QStringLiteral("Einen Monat zurück"));
}

TEST(HoverStateTest, AHighlightedPanelKeepsTheHintLineAsItIs) {
    HoverState state;
    state.HighlightPanel(Panel1);
    state.setHintLine(QStringLiteral("anderer Text"));
    state.HighlightPanel(Panel1);
    state.HighlightPanel(Panel1);
    EXPECT_EQ(state.hintLine(), QStringLiteral("anderer Text"));
    EXPECT_EQ(Raised(state), QStringList{Panel1});
    EXPECT_EQ(Bold(state), QStringList{Panel1});
}

TEST(HoverStateTest, AnInsetPanelIsLeftAlone) {
    HoverState state;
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
    HoverState state;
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
    HoverState state;
    state.HighlightPanel(Panel8);
    state.HighlightPanel(QStringLiteral("SSPanel7"));
    EXPECT_EQ(Raised(state), QStringList{Panel8});
    EXPECT_EQ(Bold(state), QStringList{Panel8});
    EXPECT_EQ(state.hintLine(), HintTextOf(Panel8));
}
