// featprev_test.cpp: the feature preview object: its flag guard, the pause timer on the driven
// clock, opening a preview, the apply step, the end of a preview over a real undo list, and the
// revert through a selection.
#include "commands/edittest.h"

#include "bars/featprev/featprev.h"
#include "bars/barrefresh.h"
#include "bars/fakebar.h"
#include "bars/propbar/propbar.h"
#include "frame/barpopups.h"
#include "bars/featprev/previewstep.h"
#include "cmdnumbers.h"
#include "commands/undo.h"
#include "core/dispatch.h"
#include "engine/codetext.h"
#include "platform/win/clock.h"

#include <algorithm>
#include <vector>

namespace {

// Step 1 inserted "XY" before the preview opened; the preview then applied two choices: it
// deleted "Z" (step 2) and typed "q" (step 3).
BYTES ThreeSteps(BYTE b1, BYTE b2, BYTE b3)
{
    // Each step's text stands between two marks with its number, and the closing mark's byte is
    // the opening one with bit 0 set, so 2 is closed by 3 and 0 by 1. Text that is in force has 2
    // and text that is taken out has 0. The usual start is (2, 0, 2); undoing steps 2 and 3 gives
    // (2, 2, 0), with Z back and q out.
    return Txt({Ch("a"), Br(b1, 1), Ch("XY"), Br(BYTE(b1 | 1), 1), Br(b2, 2), Ch("Z"), Br(BYTE(b2 | 1), 2), Br(b3, 3),
                Ch("q"), Br(BYTE(b3 | 1), 3), Ch("b")});
}

// Works on the engine's global document with a new preview object and an empty undo state for each
// test. The current document pointer and the number of undo levels are saved in SetUp and put back
// in TearDown, because other tests share them.
class FeaturePreviewTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        g_edtUndo = EDTUNDOSTATE{};
        m_wLevels = g_eng.cUndoLevels;
        // Ten levels leave room for the three steps the tests build.
        g_eng.cUndoLevels = 10;
        g_eng.fStateOneFlag = 1;
        g_featurePreview = CFeaturePreview{};
        g_pFeaturePreview = &g_featurePreview;
        m_pOldCur = g_eng.pDocCur;
        g_eng.pDocCur = &g_eng.doc;
    }
    void TearDown() override
    {
        g_featurePreview = CFeaturePreview{};
        g_eng.pDocCur = m_pOldCur;
        g_eng.cUndoLevels = m_wLevels;
        g_edtUndo = EDTUNDOSTATE{};
        EditTest::TearDown();
    }
    // Builds the text and the undo list as a matching pair: the marks in the text carry the
    // numbers 1 to 3 and the list has an entry for each, with both counters at 3, the last number
    // used. Tests that revert steps call it again to get them back.
    void MakeThreeSteps()
    {
        MakeTextWith(ThreeSteps(2, 0, 2), 0);
        DOCSTATE& d = g_eng.doc;
        d.cUndoSteps = 3;
        for (WORD i = 0; i < 3; ++i)
            d.aUndoSteps[i] = UNDOSTEP{WORD(i + 1), 1, 0, 0, WORD(0x10 + i)};
        d.wSerial = 3;
        d.wStepCounter = 3;
    }
    // A preview opened after step 1, as EngUndoBegin leaves it.
    static void OpenAfterStepOne()
    {
        CFeaturePreview& p = g_featurePreview;
        // SetFlag adds bits to those already there, so the state is emptied first.
        p.m_dwState = 0;
        (void)p.SetFlag(CFeaturePreview::kStateShowing | CFeaturePreview::kOpenBarList);
        // Steps 2 and 3 now lie above the mark, which makes them the preview's own; step 1 is the
        // user's and must survive.
        p.m_mark.wStep = 1;
        p.m_mark.wState = kEdtUndoStepSpent;
    }
    DOCSTATE* m_pOldCur = nullptr;
    WORD m_wLevels = 10;
};

TEST_F(FeaturePreviewTest, BitOneIsTheSettingNeverAFlag)
{
    CFeaturePreview& p = g_featurePreview;
    p.m_dwState = CFeaturePreview::kStateShowing;
    (void)p.SetFlag(1);
    EXPECT_EQ(p.m_dwState, CFeaturePreview::kStateShowing) << "refused";
    (void)p.ClearFlag(1);
    EXPECT_EQ(p.m_dwState, CFeaturePreview::kStateShowing);
    (void)p.SetFlag(CFeaturePreview::kOpenColorButton | CFeaturePreview::kOpenBarList);
    // Clearing kOpenBarList below takes 0x122 to 0x102, so that flag is 0x20 and the other two
    // together make 0x102.
    EXPECT_EQ(p.m_dwState, 0x122u);
    (void)p.ClearFlag(CFeaturePreview::kOpenBarList);
    EXPECT_EQ(p.m_dwState, 0x102u);
    // Bit 1 answers the display setting that enables previews; with it off none opens.
    g_eng.fStateOneFlag = 0;
    EXPECT_FALSE(p.StateTest(1));
    EXPECT_EQ(EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList), nullptr);
    g_eng.fStateOneFlag = 1;
    EXPECT_TRUE(p.StateTest(1));
}

TEST_F(FeaturePreviewTest, OpeningKeepsTheNewestStepAndTheSelectionAndBoxContextRevertsNothing)
{
    MakeThreeSteps();
    // The snapshot checked below is 0x402: the selection kind is kept and the 0x1000 bit is left
    // out.
    g_eng.doc.wSelection = 0x1402;
    EDTUNDOSTEP* pMark = EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList);
    ASSERT_EQ(pMark, &g_featurePreview.m_mark);
    EXPECT_EQ(g_featurePreview.m_dwState, CFeaturePreview::kStateShowing | CFeaturePreview::kOpenBarList);
    EXPECT_EQ(pMark->wStep, 3);
    EXPECT_EQ(g_featurePreview.m_wSelSnapshot, 0x402);
    EXPECT_EQ(g_featurePreview.AppliedChoice(), -1);
    g_eng.doc.wSelection = 0;

    // Opened while a box is selected: the preview's end takes nothing back.
    g_eng.bBoxSelection = 1;
    ASSERT_NE(EngUndoBegin(nullptr, 0), nullptr);
    // The box flag is already off when the preview ends, so the end must go by the
    // kStateBoxContext bit stored at the opening.
    g_eng.bBoxSelection = 0;
    EXPECT_NE(g_featurePreview.m_dwState & CFeaturePreview::kStateBoxContext, 0u);
    g_featurePreview.m_mark.wStep = 1;   // even with steps above the mark
    EXPECT_EQ(BarEndFeaturePreview(), 0);
    EXPECT_EQ(EdtUndoDoneCount(), 3);
    EXPECT_EQ(Text(), ThreeSteps(2, 0, 2));
}

TEST_F(FeaturePreviewTest, ThePauseTimerFiresOnlyAfterThePointerRested222Ms)
{
    MakeThreeSteps();
    // From here time moves only by PlatClockAdvance, which makes the 222 ms exact. The clock is
    // released at the end of the test.
    PlatClockDrive(1000);
    const HWND hOwner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hOwner, nullptr);
    CFeaturePreview& p = g_featurePreview;
    p.m_hOwner = hOwner;
    p.RestartTimer();
    EXPECT_EQ(p.m_uTimer, 0u) << "no preview open";
    p.m_dwState = CFeaturePreview::kStateShowing;
    // Takes every waiting WM_TIMER of the owner off the queue and tells whether one was the
    // preview's, so each call reports only what arrived since the one before.
    const auto fired = [hOwner] {
        MSG msg{};
        bool b = false;
        while (PeekMessageA(&msg, hOwner, WM_TIMER, WM_TIMER, PM_REMOVE))
            b = b || msg.wParam == CFeaturePreview::kTimerId;
        return b;
    };
    p.RestartTimer();
    EXPECT_NE(p.m_dwState & CFeaturePreview::kStateTimer, 0u);
    PlatClockAdvance(200);
    EXPECT_FALSE(fired());
    // The first start was at 1000 and this one is at 1200. At 1400 only 200 ms have passed since,
    // and at 1422 the timer fires; without the restart it would have fired at 1222.
    p.RestartTimer();   // the next item drawn: the pause starts again
    PlatClockAdvance(200);
    EXPECT_FALSE(fired());
    PlatClockAdvance(22);
    EXPECT_TRUE(fired());
    // An apply step stops it.
    EXPECT_EQ(p.BeginApply(4, CFeaturePreview::kApplyDropList), 4);
    EXPECT_EQ(p.m_uTimer, 0u);
    EXPECT_EQ(p.m_dwState & CFeaturePreview::kStateTimer, 0u);
    // More than twice the pause goes by, so a timer that was still running would show.
    PlatClockAdvance(500);
    EXPECT_FALSE(fired());
    p.EndApply(CFeaturePreview::kApplyDropList);
    DestroyWindow(hOwner);
    PlatClockRelease();
}

TEST_F(FeaturePreviewTest, AnApplyStepRevertsTheChoiceBeforeSoOnlyOneIsEverHeld)
{
    MakeThreeSteps();
    CFeaturePreview& p = g_featurePreview;
    // Closed: nothing.
    EXPECT_EQ(p.BeginApply(2, CFeaturePreview::kApplyDropList), 0);
    EXPECT_EQ(p.m_dwState, 0u);
    // The closing call must do nothing when its BeginApply was turned down, since callers may
    // still pair the two.
    p.EndApply(CFeaturePreview::kApplyDropList);   // without a BeginApply: nothing
    EXPECT_EQ(p.m_dwState, 0u);

    // Steps 2 and 3 are the first choice; the second choice's apply step takes them back first.
    OpenAfterStepOne();
    // The revert runs undo, which could disturb the editing mode; a value other than 0 shows that
    // it comes back.
    g_eng.bEditMode = 0x02;
    // Four nonzero values let the check after EndApply see that the item rectangle was cleared.
    p.m_rcItem = RECT{1, 2, 3, 4};
    EXPECT_EQ(p.BeginApply(5, CFeaturePreview::kApplyDropList), 5);
    EXPECT_EQ(Text(), ThreeSteps(2, 2, 0)) << "the first choice is gone before the second is applied";
    // Steps 2 and 3 are undone although the new choice has not been applied yet, so two choices
    // never overlap.
    EXPECT_EQ(EdtUndoDoneCount(), 1);
    EXPECT_EQ(g_eng.bEditMode, 0x02) << "the editing mode is kept";
    EXPECT_EQ(p.AppliedChoice(), 5);
    EXPECT_EQ(p.m_dwState & (CFeaturePreview::kStateApplying | CFeaturePreview::kApplyDropList),
              CFeaturePreview::kStateApplying | CFeaturePreview::kApplyDropList);
    p.EndApply(CFeaturePreview::kApplyDropList);
    EXPECT_EQ(p.m_dwState & (CFeaturePreview::kStateApplying | CFeaturePreview::kApplyDropList), 0u);
    EXPECT_EQ(p.m_rcItem.left | p.m_rcItem.top | p.m_rcItem.right | p.m_rcItem.bottom, 0);
    g_eng.bEditMode = 0;
}

TEST_F(FeaturePreviewTest, TheEndLeavesTheDocumentAsBeforeWithNothingToRedo)
{
    MakeThreeSteps();
    OpenAfterStepOne();
    EXPECT_EQ(BarEndFeaturePreview(), 0);
    EXPECT_EQ(EdtUndoDoneCount(), 1) << "step 1 came before the preview";
    EXPECT_EQ(EdtRedoStepCount(), 0) << "the previewed steps cannot be redone";
    EXPECT_EQ(g_featurePreview.m_dwState, 0u);
    const BYTES afterEnd = Text();
    // Runs the real Redo command, since a redo count of 0 alone would not show that the text stays
    // put.
    CQMToken redo(kCmdRedo);
    (void)Redo(&redo);
    EXPECT_EQ(Text(), afterEnd) << "Redo finds nothing";
    // Closed: a second end does nothing.
    EXPECT_EQ(BarEndFeaturePreview(), 0);
    EXPECT_EQ(EdtUndoDoneCount(), 1);
    // An apply step under way keeps its bit through the end.
    MakeThreeSteps();
    // Applying is added to an open preview; the end then clears the showing and bar list bits and
    // leaves this one for EndApply.
    OpenAfterStepOne();
    (void)g_featurePreview.SetFlag(CFeaturePreview::kStateApplying);
    (void)BarEndFeaturePreview();
    EXPECT_EQ(g_featurePreview.m_dwState, CFeaturePreview::kStateApplying);
}

std::vector<std::pair<WORD, LONG>> g_handled;
// Notes the token's number and its first parameter, in the order the handlers are called, and does
// nothing else.
int RecordHandled(CQMToken* pToken)
{
    g_handled.emplace_back(pToken->m_wNumber, pToken->ParamValue(0));
    return 0;
}

TEST_F(FeaturePreviewTest, ARevertWithASelectionSelectsAgainInItsOldKind)
{
    // These handlers only record, so no step is really undone and every row of the table starts
    // from the same three steps.
    CTokTestHandler undo(kCmdUndo, RecordHandled);
    CTokTestHandler select(kCmdSelectOn, RecordHandled);
    CTokTestHandler table(kCmdTableSelectOn, RecordHandled);
    MakeThreeSteps();
    struct Row {
        const char* name;
        WORD wSnapshot;
        WORD wNumber;      // the token handed to the selection handler
        LONG lMode;
    } rows[] = {
        {"whole rows", 0x400, kCmdTableBlockOn, 2},
        {"columns", 0x200, kCmdTableBlockOn, 3},
        {"cells", 0x500, kCmdTableBlockOn, 4},
        {"the table", 0x600, kCmdTableBlockOn, 5},
        {"plain text", 0x002, kCmdSelectOn, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_handled.clear();
        g_featurePreview.m_wSelSnapshot = r.wSnapshot;
        // Step 1 is the mark and two steps lie above it, so the Undo token carries 2. The
        // selection token must come after it.
        g_featurePreview.RevertWithSelection(1);
        const std::vector<std::pair<WORD, LONG>> expected{{kCmdUndo, 2}, {r.wNumber, r.lMode}};
        EXPECT_EQ(g_handled, expected) << "Undo of the two steps above step 1, then the selection";
    }
    g_handled.clear();
    g_featurePreview.m_wSelSnapshot = 0;
    // No step has number 9, so there is no distance to count and the Undo token carries 0.
    g_featurePreview.RevertWithSelection(9);
    ASSERT_FALSE(g_handled.empty());
    EXPECT_EQ(g_handled[0], (std::pair<WORD, LONG>{kCmdUndo, 0})) << "a mark no longer listed undoes 0";
}

TEST_F(FeaturePreviewTest, EscTakesThePreviewBackAndEndsItButTheListStillGetsTheKey)
{
    MakeThreeSteps();
    OpenAfterStepOne();
    MSG other{nullptr, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(BarPreviewFilter(&other));
    EXPECT_EQ(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, CFeaturePreview::kStateShowing);
    EXPECT_EQ(EdtUndoDoneCount(), 3) << "another key leaves the previewed choice";
    MSG up{nullptr, WM_KEYUP, VK_ESCAPE, 0, 0, {}};
    EXPECT_FALSE(BarPreviewFilter(&up));
    EXPECT_EQ(EdtUndoDoneCount(), 3) << "only the key going down counts";

    // The filter acts on this key and still returns FALSE, which lets the message go on to the
    // open list.
    MSG esc{nullptr, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_FALSE(BarPreviewFilter(&esc)) << "the list closes on the key as well";
    EXPECT_EQ(g_featurePreview.m_dwState, 0u) << "the preview ended";
    const BYTES after = Text();
    // An apply step's revert leaves q in the text between marks with byte 0. The end goes further
    // and removes it entirely, which is why nothing can be redone.
    EXPECT_EQ(std::count(after.begin(), after.end(), BYTE('q')), 0) << "the typed choice went";
    EXPECT_EQ(std::count(after.begin(), after.end(), BYTE('Z')), 1) << "the deleted one came back";
    EXPECT_EQ(EdtUndoDoneCount(), 1);
    EXPECT_EQ(EdtRedoStepCount(), 0);
    // Closed: Esc is nobody's business here.
    EXPECT_FALSE(BarPreviewFilter(&esc));
    EXPECT_EQ(EdtUndoDoneCount(), 1);
}

TEST_F(FeaturePreviewTest, AnAppliedChoiceAsksIdleToFinishItsDisplayOnce)
{
    MakeThreeSteps();
    CFeaturePreview& p = g_featurePreview;
    g_barPropUpdate = BARPROPUPDATE{};
    OpenAfterStepOne();
    // EndApply without a BeginApply must not ask for a refresh; the request is raised only when a
    // real apply step finishes.
    p.EndApply(CFeaturePreview::kApplyDropList);
    EXPECT_FALSE(g_barPropUpdate.fPreviewTargetChanged) << "no apply step ran";
    ASSERT_EQ(p.BeginApply(4, CFeaturePreview::kApplyDropList), 4);
    EXPECT_FALSE(g_barPropUpdate.fPreviewTargetChanged) << "still applying";
    p.EndApply(CFeaturePreview::kApplyDropList);
    EXPECT_TRUE(g_barPropUpdate.fPreviewTargetChanged);
    const BYTES shown = Text();
    // Idle's part: it takes the request and finishes the display without touching the text or the
    // applied choice.
    BarRefreshPreview();
    EXPECT_FALSE(g_barPropUpdate.fPreviewTargetChanged) << "taken";
    EXPECT_EQ(Text(), shown) << "the display catches up; the document keeps the choice";
    EXPECT_EQ(p.AppliedChoice(), 4);
    (void)BarEndFeaturePreview();
    // Set by hand after the preview has ended, to show that a leftover request is cleared and not
    // kept for the next preview.
    g_barPropUpdate.fPreviewTargetChanged = TRUE;
    BarRefreshPreview();
    EXPECT_FALSE(g_barPropUpdate.fPreviewTargetChanged) << "no preview: only taken";
}

TEST_F(FeaturePreviewTest, TheFontBoxesOpenAPreviewOnTheBoxAndTheirCloseEndsIt)
{
    MakeThreeSteps();
    FakeSlot slot(kBarPropertySlot, true);
    const HWND hBox = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 80, 200, slot.pBar->hWnd,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hBox, nullptr);
    BARCONTROL control;
    control.hWnd = hBox;
    control.wKind = kBarCtlCombo;
    // Sends the notification through the real dispatcher, as if the combo box on the bar had
    // opened or closed, so the link from box to preview is tested too.
    const auto send = [&](UINT uCode, WORD wCommand) {
        BARNOTIFY n;
        n.hdr = NMHDR{slot.pBar->hWnd, 0, uCode};
        n.wCommand = wCommand;
        n.pControl = &control;
        (void)BarDispatchNotify(&n, slot.pBar, 0);
    };
    CFeaturePreview& p = g_featurePreview;
    // The size box: the box hears the pause timer and the mouse hook watches it.
    control.wCommand = kCmdPowerSize;
    send(kBarnComboOpen, kCmdPowerSize);
    EXPECT_EQ(p.m_dwState & (CFeaturePreview::kStateShowing | CFeaturePreview::kOpenBarList),
              CFeaturePreview::kStateShowing | CFeaturePreview::kOpenBarList);
    EXPECT_EQ(p.m_hOwner, hBox);
    EXPECT_NE(g_frmPreviewHook.hHook, nullptr);
    // Opening marked the newest step, 3. Moving the mark back to 1 makes steps 2 and 3 count as
    // applied since then, without running any command.
    p.m_mark.wStep = 1;   // steps 2 and 3 are the choices applied while the list was open
    send(kBarnComboClose, kCmdPowerSize);
    EXPECT_EQ(p.m_dwState & CFeaturePreview::kStateShowing, 0u) << "the close ends it";
    EXPECT_EQ(g_frmPreviewHook.hHook, nullptr);
    EXPECT_EQ(EdtUndoDoneCount(), 1) << "and takes its steps back";

    // No preview for another box, an inert box, or with the setting off.
    struct ROW {
        const char* name;
        WORD wCommand;
        WORD wKind;
        BYTE bSetting;
    } rows[] = {
        {"another combo", kCmdPowerColor, kBarCtlCombo, 1},
        {"inert", kCmdPowerSize, WORD(kBarCtlCombo | kBarCtlInert), 1},
        {"setting off", kCmdPowerSize, kBarCtlCombo, 0},
    };
    // Each row breaks one condition and keeps the other two, so a preview that opens points to the
    // check that failed.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        control.wCommand = r.wCommand;
        control.wKind = r.wKind;
        g_eng.fStateOneFlag = r.bSetting;
        send(kBarnComboOpen, r.wCommand);
        EXPECT_EQ(p.m_dwState & CFeaturePreview::kStateShowing, 0u);
        EXPECT_EQ(g_frmPreviewHook.hHook, nullptr);
        // The close is sent although nothing opened, so the next row starts with the box closed.
        send(kBarnComboClose, r.wCommand);
    }
    g_eng.fStateOneFlag = 1;
    DestroyWindow(hBox);
}

}  // namespace
