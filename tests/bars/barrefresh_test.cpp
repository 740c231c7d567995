// barrefresh_test.cpp: the bars brought up to date: which bars the command-state refresh and the
// property-bar update ask, when idle job 16 finds the property bar changed, and the
// customisation hold of outside dialogs with its nesting.
#include "fakebar.h"

#include "bars/barrefresh.h"
#include "bars/toolbarcmds.h"
#include "core/appstate.h"
#include "core/shutdown.h"

#include <gtest/gtest.h>

namespace {

class BarRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BarTable() = BARTABLE{};
        g_barPropUpdate = BARPROPUPDATE{};
        g_fAppStartupUnfinished = FALSE;
        g_bAppClosing = FALSE;
        g_cBarSheetOpen = 0;
        while (BarCustomizationHoldDepth() > 0)
            BarRefreshCustomization(1);
    }
    void TearDown() override
    {
        while (BarCustomizationHoldDepth() > 0)
            BarRefreshCustomization(1);
        BarTable() = BARTABLE{};
        g_barPropUpdate = BARPROPUPDATE{};
        g_fAppStartupUnfinished = FALSE;
        g_bAppClosing = FALSE;
        g_cBarSheetOpen = 0;
    }
    static void Shown(FakeSlot& s) { s.pBar->fShown = 1; }
};

TEST_F(BarRefreshTest, CommandStatesAskEveryLiveShownBarAndThePropertyUpdateOnlyThePropertyBars)
{
    FakeSlot toolbar(0, true);
    FakeSlot hidden(1, true);
    FakeSlot windowless(2, false);
    FakeSlot edited(3, true);
    FakeSlot property(kBarPropertySlot, true);
    FakeSlot codesProperty(kBarAltPropertySlot, true);
    Shown(toolbar);
    Shown(windowless);
    Shown(edited);
    Shown(property);
    Shown(codesProperty);
    edited.pBar->wSuspended = 1;   // the bar editor holds it

    BarRefreshCommandStates();
    EXPECT_EQ(toolbar.bar.cUpdates, 1);
    EXPECT_EQ(hidden.bar.cUpdates, 0) << "hidden";
    EXPECT_EQ(windowless.bar.cUpdates, 0) << "no window";
    EXPECT_EQ(edited.bar.cUpdates, 0) << "being edited";
    EXPECT_EQ(property.bar.cUpdates, 1);
    EXPECT_EQ(codesProperty.bar.cUpdates, 1);

    g_barPropUpdate.fChanged = TRUE;
    BarUpdatePropertyBar();
    EXPECT_EQ(toolbar.bar.cUpdates, 1) << "a toolbar waits for the command-state refresh";
    EXPECT_EQ(property.bar.cUpdates, 2);
    EXPECT_EQ(codesProperty.bar.cUpdates, 2);
    EXPECT_FALSE(g_barPropUpdate.fChanged) << "the change is taken";
}

TEST_F(BarRefreshTest, IdleFindsThePropertyBarChangedOnlyWhenOneIsShownAndNotBeingEdited)
{
    // No property bar: a change is not the property bar's.
    g_barPropUpdate.fChanged = TRUE;
    EXPECT_TRUE(BarPropertyBarUpdateEnabled());
    EXPECT_FALSE(BarPropertyBarChanged());
    {
        FakeSlot property(kBarPropertySlot, true);
        EXPECT_FALSE(BarPropertyBarChanged()) << "hidden";
        Shown(property);
        EXPECT_TRUE(BarPropertyBarChanged());
        g_barPropUpdate.fChanged = FALSE;
        EXPECT_FALSE(BarPropertyBarChanged()) << "nothing changed";
        g_barPropUpdate.fChanged = TRUE;
        // The bar editor has it: no update at all, and none while the program starts.
        property.pBar->wSuspended = 1;
        EXPECT_FALSE(BarPropertyBarUpdateEnabled());
        property.pBar->wSuspended = 0;
        g_fAppStartupUnfinished = TRUE;
        EXPECT_FALSE(BarPropertyBarUpdateEnabled());
        g_fAppStartupUnfinished = FALSE;
    }
    // The codes editor's property bar counts as well.
    FakeSlot codes(kBarAltPropertySlot, true);
    Shown(codes);
    EXPECT_TRUE(BarPropertyBarChanged());
}

TEST_F(BarRefreshTest, OutsideDialogsHoldTheCustomisationAndNestedHoldsUnlockOnlyAtTheLastEnd)
{
    FakeSlot toolbar(0, true);
    FakeSlot property(kBarPropertySlot, true);
    FakeSlot extra(kBarExtraSlot, true);
    Shown(toolbar);
    const auto locked = [](const FakeSlot& s) { return (s.bar.dwStyle & kBarStyleLocked) != 0; };

    // A print dialog inside the page-setup hold: 0, 0, 1, 1.
    BarRefreshCustomization(0);
    EXPECT_TRUE(locked(toolbar));
    EXPECT_TRUE(locked(property));
    EXPECT_FALSE(locked(extra)) << "slots 0 to 10 only";
    BarRefreshCustomization(0);
    BarRefreshCustomization(1);
    EXPECT_TRUE(locked(toolbar)) << "the outer hold still runs";
    EXPECT_EQ(BarCustomizationHoldDepth(), 1);
    BarRefreshCustomization(1);
    EXPECT_FALSE(locked(toolbar));
    EXPECT_FALSE(locked(property));
    EXPECT_EQ(BarCustomizationHoldDepth(), 0);
    BarRefreshCustomization(1);
    EXPECT_EQ(BarCustomizationHoldDepth(), 0) << "an end without a hold lowers nothing";

    // While the program starts, the frame closes or the customisation sheet runs the bars are
    // left as they are, and the holds still pair.
    struct ROW {
        const char* pszWhy;
        BOOL* pf;
    } rows[] = {{"start-up", &g_fAppStartupUnfinished}, {"closing", &g_bAppClosing}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszWhy);
        *r.pf = TRUE;
        BarRefreshCustomization(0);
        EXPECT_FALSE(locked(toolbar));
        EXPECT_EQ(BarCustomizationHoldDepth(), 1);
        BarRefreshCustomization(1);
        EXPECT_EQ(BarCustomizationHoldDepth(), 0);
        *r.pf = FALSE;
    }
    toolbar.bar.dwStyle = kBarStyleLocked;   // the sheet's own lock
    g_cBarSheetOpen = 1;
    BarRefreshCustomization(0);
    BarRefreshCustomization(1);
    EXPECT_TRUE(locked(toolbar)) << "the sheet keeps its lock";
    g_cBarSheetOpen = 0;
}

}  // namespace
