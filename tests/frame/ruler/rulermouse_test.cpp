// rulermouse_test.cpp: the margin scale's mouse protocol with injected input and the driven clock
// (press, click, drag, release above the ruler, Esc, the double-click and preview timers), the
// double-click dialogs and the ruler's dialogs, and the end of a ruler drag that Esc asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/idlejobs.h"
#include "core/token.h"
#include "core/undoback.h"
#include "display/viewstate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/dragtip.h"
#include "frame/frmseams.h"
#include "frame/keyseams.h"
#include "frame/paneseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/markerdragfixture.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulermousefixture.h"
#include "frame/ruler/rulermouse.h"
#include "frame/ruler/rulerres.h"
#include "frame/seams.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/curdochome.h"
#include "support/seamcalls.h"
#include "support/tokhook.h"

namespace {

// The commands the ruler sent, with their first parameter (-1 without one).
struct MOUSETESTSENT {
    WORD wCommand;
    LONG lParam0;
    LONG lTabPos;    // what the tab-set dialog would read while it runs
    int nTabType;
};
std::vector<MOUSETESTSENT> g_mouseTestSent;
// Every token the drags sent, with the ruler update word at the time.
struct MOUSETESTTOKEN {
    WORD wNumber;
    DWORD dwUpdate;
};
std::vector<MOUSETESTTOKEN> g_mouseTestTokens;
int MouseTestRecordToken(CQMToken* pToken)
{
    // The dialogs go on to the handlers the tests install; the drags' commands stop here.
    if (pToken->m_wNumber != kCmdColumnsDefinition)
        return -93;
    g_mouseTestTokens.push_back({pToken->m_wNumber, g_engCursorShown.dwMask});
    return 0;
}
template <WORD wCommand>
int MouseTestRecord(CQMToken* pToken)
{
    g_mouseTestSent.push_back(
        {wCommand, pToken->HasParam(0) ? pToken->ParamValue(0) : -1, g_lFrmTabDlgPos, g_nFrmTabDlgType});
    return 0;
}

class RulerMouseTest : public RulerMouseFixture {
protected:
    void SetUp() override
    {
        RulerMouseFixture::SetUp();
        g_mouseTestSent.clear();
        g_mouseTestTokens.clear();
        TestSetTokenHook(MouseTestRecordToken);
    }
    void TearDown() override
    {
        TestSetTokenHook(nullptr);
        FrmDestroyDragTip();
        RulerMouseFixture::TearDown();
    }
};

TEST_F(RulerMouseTest, APressTakesFocusAndMouseStartsTheDragThePreviewTheTipAndTheClickTimer)
{
    PressOnGap(200, 5);
    EXPECT_TRUE(FrmScaleButtonIsDown());
    EXPECT_EQ(GetCapture(), m_hScale);
    EXPECT_EQ(GetFocus(), m_hScale);
    EXPECT_TRUE(FrmRulerDragActive());
    EXPECT_EQ(g_frmRulerDrag.pMarker, m_pEdge);
    EXPECT_TRUE(g_frmRulerDrag.fGapDrag);
    EXPECT_EQ(g_frmRulerDrag.xGapOffset, 200 - FrmUnitsToPixelsX(1800)) << "the gap is held by its right edge";
    EXPECT_NE(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u) << "a preview opened";
    EXPECT_EQ(g_featurePreview.m_hOwner, m_hScale) << "owned by the scale";
    const HWND hTip = FrmDragTipHandle();
    ASSERT_NE(hTip, nullptr);
    EXPECT_EQ(reinterpret_cast<const DRAGTIPINFO*>(GetWindowLongPtrA(hTip, 0))->wThreshold, 10);
    // A gap drag's readout starts at once: the column's width.
    const std::string strTip = MarkerDragTipText();
    const std::string strWidth = MarkerDragMeasure(600);
    ASSERT_GE(strTip.size(), strWidth.size());
    EXPECT_EQ(strTip.substr(strTip.size() - strWidth.size()), strWidth) << strTip;
    EXPECT_EQ(strTip.rfind("Space between columns: ", 0), 0u) << "the caption, then its separator: " << strTip;
    EXPECT_TRUE(g_frmScaleMouse.fClickTimer);
    EXPECT_EQ(g_frmScaleMouse.ptPress.x, FrmUnitsToPixelsX(1800)) << "measured by the gap's right edge";
}

TEST_F(RulerMouseTest, AClickWithoutMovingChangesNothingAndFreesTheDrag)
{
    PressOnGap(200, 5);
    Release();
    EXPECT_TRUE(g_mouseTestTokens.empty()) << "nothing is sent";
    EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_EQ(FrmDragTipHandle(), nullptr);
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_FALSE(g_frmRulerDrag.fGapDrag);
    // The release redraws the ruler, which builds its markers anew: none of them is dragged.
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        EXPECT_EQ(p->wFlags & kRulerMarkDragged, 0) << "the marker at " << p->lPos;
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), m_hPane);
    EXPECT_FALSE(FrmScaleButtonIsDown());
    EXPECT_FALSE(g_frmScaleMouse.fClickTimer) << "the click timer is killed with the drag";
    EXPECT_EQ(g_engCursorShown.dwMask & kRulerUpdChanges, 0u);
}

TEST_F(RulerMouseTest, ADragEndsAtThePointerWhileTheRulerWaitsAndThenUpdatesIt)
{
    const struct {
        const char* name;
        bool fWaitFirst;   // the double-click time passes before the release, without moving
        int dx;
        bool fSent;        // the gap moved: the columns are defined anew
    } rows[] = {
        {"moved past the double-click distance", false, 30, true},
        // The press opened a preview: its end sends the drag even unchanged.
        {"held past the double-click time", true, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PassDoubleClickTime();   // the press before is no first click of this one
        EngSeamCallsClear();
        g_engCursorShown.dwMask = 0;
        PressOnGap(200, 5);
        if (row.fWaitFirst)
            PassDoubleClickTime();
        if (row.dx != 0)
            MoveTo(200 + row.dx, 5);
        g_mouseTestTokens.clear();
        Release();
        EXPECT_EQ(FrmDragTipHandle(), nullptr);
        EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr);
        ASSERT_EQ(g_mouseTestTokens.size(), row.fSent ? 1u : 0u);
        if (row.fSent) {
            EXPECT_EQ(g_mouseTestTokens[0].wNumber, kCmdColumnsDefinition);
            // The ruler waits while the drag's change is sent, and no longer after it.
            EXPECT_NE(g_mouseTestTokens[0].dwUpdate & kRulerUpdDragFinish, 0u);
        }
        EXPECT_EQ(g_engCursorShown.dwMask & kRulerUpdDragFinish, 0u);
        EXPECT_FALSE(g_frmRulerDrag.fGapDrag);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus(), m_hPane);
    }
}

TEST_F(RulerMouseTest, AReleaseAboveTheRulerCancelsTheDrag)
{
    PressOnGap(200, 5);
    PassDoubleClickTime();
    RECT rcRuler{};
    GetWindowRect(m_hRuler, &rcRuler);
    POINT ptAbove{rcRuler.left + 200, rcRuler.top - 20};
    InputMouseMove(ptAbove.x, ptAbove.y);
    MouseTestPump();
    Release();
    EXPECT_TRUE(g_mouseTestTokens.empty());
    EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_TRUE(g_frmScaleMouse.fPointerAbove);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The live preview applies a drag once the pointer rests: every move starts the pause (timer 10)
// again, so a drag that keeps moving applies nothing until it stops for the whole pause.
TEST_F(RulerMouseTest, TheLivePreviewAppliesTheDragOnlyOnceThePointerRests)
{
    PressOnGap(200, 5);
    PassDoubleClickTime();
    g_mouseTestTokens.clear();
    constexpr DWORD kPause = CFeaturePreview::kTimerPeriodMs;
    MoveTo(230, 5);
    PlatClockAdvance(kPause - 50);
    MouseTestPump();
    MoveTo(240, 5);
    PlatClockAdvance(kPause - 50);
    MouseTestPump();
    EXPECT_TRUE(g_mouseTestTokens.empty()) << "still moving: each move started the pause again";
    PlatClockAdvance(60);
    MouseTestPump();
    ASSERT_EQ(g_mouseTestTokens.size(), 1u) << "resting for the pause applies the drag tentatively";
    EXPECT_EQ(g_mouseTestTokens[0].wNumber, kCmdColumnsDefinition);
    EXPECT_TRUE(FrmRulerDragActive()) << "the drag goes on";
    MoveTo(250, 5);
    PlatClockAdvance(kPause + 10);
    MouseTestPump();
    EXPECT_EQ(g_mouseTestTokens.size(), 2u) << "and again after the next rest";
}

// Above the document window a drag would be cancelled at the release: its guide line comes off
// and stays off while the pointer is up there; back below, the line is drawn again at the drag.
TEST_F(RulerMouseTest, APointerAboveTheWindowTakesTheDragsGuideLineOffUntilItComesBack)
{
    g_appEnvSettings.fRulerGuides = 1;
    PressOnGap(200, 5);
    PassDoubleClickTime();
    MoveTo(230, 5);
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(m_hRuler);
    ASSERT_EQ(pRec->fMarginGuide, 1) << "the drag shows its guide line";
    MoveTo(240, -40);
    EXPECT_TRUE(g_frmScaleMouse.fPointerAbove);
    EXPECT_EQ(pRec->fMarginGuide, 0) << "above the window the line comes off";
    MoveTo(250, -50);
    EXPECT_EQ(pRec->fMarginGuide, 0) << "and stays off";
    MoveTo(240, 5);
    EXPECT_FALSE(g_frmScaleMouse.fPointerAbove);
    EXPECT_EQ(pRec->fMarginGuide, 1) << "back below, the line shows again";
    Release();
    ASSERT_FALSE(g_mouseTestTokens.empty()) << "released below, the drag ends as usual";
}

// A drag that leaves the ruler sideways scrolls the document window a line that way; inside the
// ruler nothing scrolls.
TEST_F(RulerMouseTest, ADragLeavingTheRulerSidewaysScrollsTheWindow)
{
    static std::vector<WPARAM> s_scrolls;
    s_scrolls.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = [](HWND h, UINT u, WPARAM w, LPARAM l) -> LRESULT {
        if (u == WM_HSCROLL)
            s_scrolls.push_back(w);
        return DefWindowProcA(h, u, w, l);
    };
    wc.lpszClassName = "RulerMouseScrollBar";
    RegisterClassA(&wc);
    const HWND hBar = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
    ASSERT_NE(hBar, nullptr);
    m_info.hBar = hBar;
    // Room left of the frame for a pointer that leaves the ruler that way.
    MoveWindow(m_hFrame, 100, 200, 800, 300, TRUE);
    MouseTestPump();
    PressOnGap(200, 5);
    PassDoubleClickTime();
    MoveTo(230, 5);
    EXPECT_TRUE(s_scrolls.empty()) << "inside the ruler";
    RECT rcScale{};
    GetClientRect(m_hScale, &rcScale);
    MoveTo(rcScale.right + 5, 5);
    MoveTo(-5, 5);
    EXPECT_EQ(s_scrolls, (std::vector<WPARAM>{SB_LINEDOWN, SB_LINEUP})) << "right, then left";
    Release();
    m_info.hBar = nullptr;
    DestroyWindow(hBar);
}

TEST_F(RulerMouseTest, EscCancelsOnlyWhileTheButtonIsDown)
{
    // Without a press Esc only reaches the common procedure.
    FrmScaleOnChar(m_hScale, VK_ESCAPE, 1);
    EXPECT_EQ(GetCapture(), nullptr);

    PressOnGap(200, 5);
    MoveTo(230, 5);
    InputKeyPress(VK_ESCAPE);
    MouseTestPump();
    EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_FALSE(FrmScaleButtonIsDown());
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), m_hPane);
    // The release that follows ends nothing.
    Release();
    EXPECT_TRUE(g_mouseTestTokens.empty());
}

TEST_F(RulerMouseTest, ACancelledOrEndedDragTakesBackWhatThePreviewApplied)
{
    const CTokTestHandler undo(kCmdUndo, MouseTestRecord<kCmdUndo>);
    DOCSTATE& d = g_eng.doc;
    const WORD cSavedUndo = d.cUndoSteps, cSavedRedo = d.cRedoSteps;
    const WORD wSavedStep0 = d.aUndoSteps[0].wStep, wSavedStep1 = d.aUndoSteps[1].wStep;
    d.cUndoSteps = 1;
    d.cRedoSteps = 0;
    d.aUndoSteps[0].wStep = 5;
    for (const bool fCancel : {true, false}) {
        SCOPED_TRACE(fCancel ? "Esc" : "release after a move");
        PassDoubleClickTime();   // the press before is no first click of this one
        g_mouseTestSent.clear();
        d.cUndoSteps = 1;
        PressOnGap(200, 5);
        EDTUNDOSTEP* pMark = g_frmScaleMouse.pPreviewMark;
        ASSERT_NE(pMark, nullptr);
        EXPECT_EQ(pMark->wStep, 5);
        // The preview applied the drag while the pointer rested: one more undo step.
        d.aUndoSteps[1].wStep = 6;
        d.cUndoSteps = 2;
        if (fCancel) {
            InputKeyPress(VK_ESCAPE);
            MouseTestPump();
        } else {
            MoveTo(260, 5);
            Release();
        }
        // Esc takes the preview back; a release ends the preview, which takes its steps back
        // before the drag's own command is sent.
        // (The test's Undo leaves the list as it is, so the end's own revert may ask once more.)
        EXPECT_EQ(pMark->wState, kEdtUndoStepSpent);
        EXPECT_GE(g_mouseTestSent.size(), 1u);
        if (fCancel)
            Release();
    }
    d.cUndoSteps = cSavedUndo;
    d.cRedoSteps = cSavedRedo;
    d.aUndoSteps[0].wStep = wSavedStep0;
    d.aUndoSteps[1].wStep = wSavedStep1;
}

TEST_F(RulerMouseTest, TheDocumentWindowsEscEndsTheMarginScalesDragOnce)
{
    EXPECT_FALSE(FrmEndRulerDrag()) << "no drag runs";
    PressOnGap(200, 5);
    EXPECT_TRUE(FrmEndRulerDrag());
    EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), m_hPane);
    EXPECT_FALSE(g_frmScaleMouse.fClickTimer);
    EXPECT_FALSE(FrmEndRulerDrag()) << "it ended";
}

TEST_F(RulerMouseTest, ThePreviewPauseAppliesTheDragTentativelyOnlyOnceThePressIsNoClick)
{
    PressOnGap(200, 5);
    // Still within the double-click time: only the guide lines go and the window is redrawn.
    g_eng.redraw.flags = 0x81;
    FrmScaleOnTimer(m_hScale, kRulerPreviewTimer);
    EXPECT_TRUE(g_mouseTestTokens.empty());
    EXPECT_EQ(g_eng.redraw.flags, 0x84) << "a whole-window redraw keeping bit 0x80";
    EXPECT_EQ(g_frmRulerDrag.pRecords->fDrawn, 1);

    PassDoubleClickTime();
    MoveTo(240, 5);
    FrmScaleOnTimer(m_hScale, kRulerPreviewTimer);
    ASSERT_EQ(g_mouseTestTokens.size(), 1u);
    EXPECT_EQ(g_mouseTestTokens[0].wNumber, kCmdColumnsDefinition);
    EXPECT_TRUE(FrmRulerDragActive()) << "a tentative apply keeps the drag";
    EXPECT_EQ(m_pEdge->lPos, g_frmRulerDrag.pRecords->lPos) << "the marker takes the tentative place";
    EXPECT_NE(m_pEdge->lPos, 1800);
}

TEST_F(RulerMouseTest, TheClickTimerOnlyEndsTheClickWindow)
{
    PressOnGap(200, 5);
    ASSERT_TRUE(g_frmScaleMouse.fClickTimer);
    PassDoubleClickTime();
    EXPECT_FALSE(g_frmScaleMouse.fClickTimer);
    EXPECT_TRUE(FrmRulerDragActive());
    EXPECT_TRUE(FrmScaleButtonIsDown());
}

TEST_F(RulerMouseTest, APressOnNothingDragsNothingAndTheReleaseGivesTheFocusBack)
{
    Press(200, 5);
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_TRUE(g_frmScaleMouse.fPressedEmpty);
    EXPECT_EQ(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u) << "no preview opened";
    EXPECT_EQ(FrmDragTipHandle(), nullptr);
    Release();
    EXPECT_FALSE(g_frmScaleMouse.fPressedEmpty);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), m_hPane);
}

TEST_F(RulerMouseTest, WithoutACurrentDocumentThePressOnlyReachesTheCommonProcedure)
{
    g_eng.pDocCur = nullptr;
    PressOnGap(200, 5);
    EXPECT_FALSE(FrmScaleButtonIsDown());
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_NE(GetCapture(), m_hScale);
}

TEST_F(RulerMouseTest, ADoubleClickOpensTheDialogOfTheMarkerUnderThePointer)
{
    // The table's format dialog needs a current document.
    const TestCurrentDocHome doc;
    const CTokTestHandler tableFormat(kCmdTableFormatDlg, MouseTestRecord<kCmdTableFormatDlg>);
    const CTokTestHandler tableCreate(kCmdTableCreateDlg, MouseTestRecord<kCmdTableCreateDlg>);
    const CTokTestHandler paragraph(kCmdParagraphFormatDlg, MouseTestRecord<kCmdParagraphFormatDlg>);
    const CTokTestHandler columns(kCmdColumnDefineDlg, MouseTestRecord<kCmdColumnDefineDlg>);
    const CTokTestHandler margins(kCmdFormatMarginsDlg, MouseTestRecord<kCmdFormatMarginsDlg>);
    const struct {
        const char* name;
        int nKind;          // -1: no marker
        WORD wFlags;
        bool fInTable;
        bool fColumns;
        WORD wCommand;
        LONG lParam0;
    } rows[] = {
        {"a column boundary outside a table", kRulerKindColumnBoundary, 0, false, false, kCmdTableCreateDlg, -1},
        {"a column boundary in a table", kRulerKindColumnBoundary, 0, true, false, kCmdTableFormatDlg, -1},
        {"a table's left edge", kRulerKindLeftEdge, kRulerMarkTableEdge, true, false, kCmdTableFormatDlg, -1},
        {"the first-line indent", kRulerKindFirstIndent, 0, false, false, kCmdParagraphFormatDlg, 0},
        {"the left indent", kRulerKindLeftIndent, 0, false, false, kCmdParagraphFormatDlg, 3},
        {"the right indent", kRulerKindRightIndent, 0, false, false, kCmdParagraphFormatDlg, 4},
        {"a column's edge with columns", kRulerKindRightEdge, kRulerMarkColumnEdge, false, true, kCmdColumnDefineDlg, -1},
        {"the left margin", kRulerKindLeftEdge, kRulerMarkCurrentLeft, false, false, kCmdFormatMarginsDlg, -1},
        {"no marker", -1, 0, false, false, kCmdFormatMarginsDlg, -1},
        {"no marker with columns", -1, 0, false, true, kCmdColumnDefineDlg, -1},
        {"no marker in a table", -1, 0, true, false, kCmdTableFormatDlg, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_mouseTestSent.clear();
        g_eng.doc.bTableState = row.fInTable ? kEngTableIn : 0;
        g_eng.doc.bTableCursor = g_eng.doc.bTableState;
        g_fmt.iColumn = row.fColumns ? 1 : 0;
        RULERMARKER marker{row.nKind, 2400, nullptr, nullptr, row.wFlags};
        // The marker being dragged is the one under the pointer.
        g_frmRulerDrag.nMode = row.nKind >= 0 ? 1 : 0;
        g_frmRulerDrag.pMarker = row.nKind >= 0 ? &marker : nullptr;
        FrmScaleOnDoubleClick(m_hScale, 650, 5, 0);
        ASSERT_EQ(g_mouseTestSent.size(), 1u);
        EXPECT_EQ(g_mouseTestSent[0].wCommand, row.wCommand);
        EXPECT_EQ(g_mouseTestSent[0].lParam0, row.lParam0);
    }
    g_eng.doc.bTableState = g_eng.doc.bTableCursor = 0;
    g_frmRulerDrag = FRMRULERDRAG{};
}

TEST_F(RulerMouseTest, TheTabSetDialogReadsTheTabWhileItRunsAndNothingAfter)
{
    const CTokTestHandler tabSet(kCmdTabSetDlg, MouseTestRecord<kCmdTabSetDlg>);
    const RULERDLGTAB tab{3000, 2};
    FrmRulerOpenDialog(m_hScale, kRulerDlgTabSet, 0, &tab);
    FrmRulerOpenDialog(m_hScale, kRulerDlgTabSet, 0, nullptr);
    ASSERT_EQ(g_mouseTestSent.size(), 2u);
    EXPECT_EQ(g_mouseTestSent[0].lTabPos, 3000);
    EXPECT_EQ(g_mouseTestSent[0].nTabType, 2);
    EXPECT_EQ(g_mouseTestSent[1].lTabPos, -1);
    EXPECT_EQ(g_mouseTestSent[1].nTabType, 0);
    EXPECT_EQ(g_lFrmTabDlgPos, -1);
    EXPECT_EQ(g_nFrmTabDlgType, 8);
}

TEST_F(RulerMouseTest, NoDialogOpensWithoutACurrentDocument)
{
    const CTokTestHandler margins(kCmdFormatMarginsDlg, MouseTestRecord<kCmdFormatMarginsDlg>);
    g_eng.pDocCur = nullptr;
    FrmRulerOpenDialog(m_hScale, kRulerDlgMargins, 0, nullptr);
    EXPECT_TRUE(g_mouseTestSent.empty());
    g_eng.pDocCur = &g_eng.doc;
    FrmRulerOpenDialog(m_hScale, kRulerDlgMargins, 0, nullptr);
    EXPECT_EQ(g_mouseTestSent.size(), 1u);
}

// The margin commands the drags sent.
std::vector<LONG> g_mouseTestMargins;
int MouseTestApplyMargin(CQMToken* pToken)
{
    if (pToken->m_wNumber != kCmdMarginLeft)
        return -93;
    g_mouseTestMargins.push_back(pToken->GetParamMeasure(0));
    return 0;
}

// A quick drag of the left page margin, as a hand makes it: a press, a few moves that the
// queue hands over at once and a release well inside the double-click time. The margin goes to
// the document, and the idle round that follows shows it on the ruler.
TEST_F(RulerMouseTest, AQuickMarginDragSendsTheMarginAndTheRulerShowsIt)
{
    TestSetTokenHook(MouseTestApplyMargin);
    g_mouseTestMargins.clear();
    FrmRedrawRuler(m_hFrame);
    const RULERMARKER* pLeft = FrmFindRulerMarker(kRulerKindLeftEdge);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_EQ(pLeft->lPos, 1200);
    // Left of the indents, which lie over the margin and win the hit test there.
    const int x = FrmUnitsToPixelsX(1200) - 4;
    const POINT ptPress = ScalePoint(x, 5);
    InputMouseMove(ptPress.x, ptPress.y);
    InputMouseButton(VK_LBUTTON, true);
    for (int dx : {20, 50, 96}) {
        const POINT pt = ScalePoint(x + dx, 5);
        InputMouseMove(pt.x, pt.y);
    }
    InputMouseButton(VK_LBUTTON, false);
    MouseTestPump();
    // Where the pointer was let go, in document units; the drag snaps to the grid (1/8 inch).
    const LONG lPointer = (x + 96) * 1200 / FrmUnitsToPixelsX(1200);
    ASSERT_EQ(g_mouseTestMargins.size(), 1u) << "one MarginLeft for the drag";
    EXPECT_NEAR(g_mouseTestMargins[0], lPointer, 150);
    EXPECT_GT(g_mouseTestMargins[0], 1200 + 600) << "the margin follows the pointer, not the press";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(FrmRulerDragActive());
    // The document reformats after the command: the margin in force changes and the refresh at
    // the caret notes it. Then the program's idle round runs for the current document window.
    g_fmt.settings.wMarginLeft = static_cast<WORD>(g_mouseTestMargins[0]);
    FrmRulerCaretNote(0);
    (void)AppIdleStep(2);
    pLeft = FrmFindRulerMarker(kRulerKindLeftEdge);
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->lPos, g_mouseTestMargins[0]) << "the ruler shows the document's new margin";
}

// Cancelling the live preview of a resting drag hands back the preview step's mark once, ends the
// readout and takes the guide lines off; the drag itself is left to its release.
TEST_F(RulerMouseTest, CancellingThePreviewAnswersItsMarkOnceAndTakesTheLinesOff)
{
    PressOnGap(200, 5);
    MoveTo(230, 5);
    EDTUNDOSTEP* pMark = g_frmScaleMouse.pPreviewMark;
    ASSERT_NE(pMark, nullptr);
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(m_hRuler);
    ASSERT_NE(pRec->fMarginGuide, 0) << "the drag shows its guide line";
    EXPECT_EQ(FrmCancelPreviewDrag(), pMark);
    EXPECT_EQ(g_frmScaleMouse.pPreviewMark, nullptr);
    EXPECT_EQ(FrmCancelPreviewDrag(), nullptr) << "the mark is answered once";
    EXPECT_EQ(pRec->fMarginGuide, 0) << "the guide line is off";
    EXPECT_TRUE(FrmRulerDragActive()) << "the drag waits for its release";
    EngUndoBackTo(pMark, TRUE);
}

}  // namespace
