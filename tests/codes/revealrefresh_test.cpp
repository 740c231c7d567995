// The reveal-codes pane of a real document frame: RevealCodes showing and hiding it, and the
// refresh after commands, which draws the rows against the previous list only when nothing holds
// it (a hidden pane, held painting, a skip asked for, input waiting unless forced).
#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "codes/revealwnd.h"
#include "core/idleseams.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "engine/textstore.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "objects/ddeseams.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RevealRefreshTest : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_saved = g_appRevealSettings;
        m_hFrame = OpenFrame();
        ASSERT_NE(m_hFrame, nullptr);
        m_pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(m_pInfo, nullptr);
    }
    void TearDown() override
    {
        g_appRevealSettings = m_saved;
        DocFrameFixture::TearDown();
    }
    int Reveal(int nState = -1)
    {
        CQMToken tok(kCmdRevealCodes);
        if (nState >= 0) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamInteger(0, nState);
        }
        const int r = tok.Send();
        Drain();
        return r;
    }
    HWND Pane() const { return FrmWndExtra(m_hFrame)->hRevealPane; }
    RCWSTATE* Rec() const { return RvcPaneRecord(m_hFrame); }
    // Whether the pane's display list holds the text in one of its runs.
    bool ListHolds(const std::string& s) const
    {
        const RCWSTATE* p = Rec();
        if (p == nullptr || p->pList == nullptr)
            return false;
        return std::string(reinterpret_cast<const char*>(p->pList), p->cbList).find(s) != std::string::npos;
    }
    APPREVEALSETTINGS m_saved{};
    HWND m_hFrame = nullptr;
    DOCWNDINFO* m_pInfo = nullptr;
};

TEST_F(RevealRefreshTest, RevealCodesTogglesThePaneAndTheRefreshDrawsUnlessSomethingHoldsIt)
{
    EXPECT_EQ(Reveal(), 0);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Pane()));
    EXPECT_EQ(GetDlgCtrlID(Pane()), int(kRvcPaneId));
    EXPECT_EQ(DWORD(GetWindowLongA(Pane(), GWL_STYLE)) & kRvcPaneStyle, kRvcPaneStyle);
    EXPECT_EQ(m_pInfo->showCodes, 1);
    EXPECT_EQ(g_appRevealSettings.fShowOnNew, 1u);

    EXPECT_EQ(Reveal(1), 0) << "asked for the state it has: stays";
    EXPECT_TRUE(IsWindowVisible(Pane()));

    // Hidden while it has the focus: the document window takes it back.
    SetFocus(Pane());
    EXPECT_EQ(Reveal(), 0);
    EXPECT_FALSE(IsWindowVisible(Pane()));
    EXPECT_EQ(m_pInfo->showCodes, 0);
    EXPECT_EQ(g_appRevealSettings.fShowOnNew, 0u);
    EXPECT_EQ(GetFocus(), m_pInfo->paneWnd);

    EXPECT_EQ(Reveal(0), 0);
    EXPECT_FALSE(IsWindowVisible(Pane()));
    EXPECT_EQ(Reveal(1), 0);
    EXPECT_TRUE(IsWindowVisible(Pane()));

    // The refresh after commands (one test: this program opens its frames' first document once).
    ASSERT_NE(Rec(), nullptr);
    ASSERT_GE(Rec()->rowsVisible, 1);
    ASSERT_EQ(TestTypeText("alpha"), 0);
    RvcRefreshPane();
    EXPECT_TRUE(ListHolds("alpha")) << "typing shows in the pane";

    // A click in the pane places the cursor, and the bars (the position box among them) and the
    // editing context are asked to follow it.
    g_appIdleRequests.fAppBarBoxes = FALSE;
    g_appIdleRequests.fContextChanged = FALSE;
    const DWORD dwEnd = EngTextCursorOffset();
    ASSERT_GE(dwEnd, 2u);
    EXPECT_EQ(RvcMoveCursorTo(dwEnd - 2), 1);
    EXPECT_EQ(EngTextCursorOffset(), dwEnd - 2);
    EXPECT_TRUE(g_appIdleRequests.fAppBarBoxes) << "the position box follows the cursor";
    EXPECT_TRUE(g_appIdleRequests.fContextChanged);
    EXPECT_EQ(RvcMoveCursorTo(dwEnd), 1);

    // A new size lays the line at the cursor out when the cursor moved without the formatter, the
    // cursor kept.
    g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    RECT rcPane{};
    GetClientRect(Pane(), &rcPane);
    SendMessageA(Pane(), WM_SIZE, 0, MAKELPARAM(rcPane.right, rcPane.bottom + 10));
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "the line at the cursor laid out";
    EXPECT_EQ(EngTextCursorOffset(), dwEnd);

    // Typed text shows as soon as its command ends; with painting held meanwhile the refresh
    // waits, so the rules below are seen on the refresh the command left pending.
    ASSERT_EQ(TestTypeText("Q"), 0);
    EXPECT_TRUE(ListHolds("alphaQ")) << "the command's end refreshed the pane";
    ASSERT_EQ(TestSendCommand("DeleteCharPrevious"), 0);
    EXPECT_FALSE(ListHolds("alphaQ"));
    const auto TypePending = [this](const char* psz) {
        ++g_dsp.paintSuppressCount;
        const int r = TestTypeText(psz);
        --g_dsp.paintSuppressCount;
        EXPECT_TRUE(RvcRefreshPending());
        return r;
    };

    // A skip asked for: this refresh draws nothing and clears it.
    ASSERT_EQ(TypePending("B"), 0);
    Rec()->skipRefresh = 1;
    RvcRefreshPane();
    EXPECT_FALSE(ListHolds("alphaB"));
    EXPECT_EQ(Rec()->skipRefresh, 0);
    RvcRefreshPane();
    EXPECT_TRUE(ListHolds("alphaB")) << "the next one draws";

    // The view changing its kind (the web view on or off): the pane is drawn whole again.
    Rec()->bChanges = BYTE(Rec()->bChanges & ~kRcwRepaintWhole);
    StyNotifyViewChange();
    EXPECT_NE(Rec()->bChanges & kRcwRepaintWhole, 0);
    EXPECT_EQ(Rec()->bFlags & kRcwFlagUpToDate, 0);
    RvcRefreshPane();
    EXPECT_TRUE(ListHolds("alphaB"));

    // Held painting: nothing.
    ASSERT_EQ(TypePending("C"), 0);
    ++g_dsp.paintSuppressCount;
    RvcRefreshPane();
    --g_dsp.paintSuppressCount;
    EXPECT_FALSE(ListHolds("alphaBC"));
    RvcRefreshPane();
    EXPECT_TRUE(ListHolds("alphaBC"));

    // A paint while the object layer waits in a DDE request only validates and leaves the pane
    // to be drawn again; once the wait is over a paint draws.
    ASSERT_EQ(TypePending("P"), 0);
    g_objDde.fRequestWaiting = TRUE;
    InvalidateRect(Pane(), nullptr, FALSE);
    UpdateWindow(Pane());
    RECT rcLeft{};
    EXPECT_FALSE(GetUpdateRect(Pane(), &rcLeft, FALSE)) << "the paint validated";
    EXPECT_FALSE(ListHolds("alphaBCP")) << "nothing drawn during the request";
    EXPECT_EQ(Rec()->bFlags & kRcwFlagUpToDate, 0);
    g_objDde.fRequestWaiting = FALSE;
    InvalidateRect(Pane(), nullptr, FALSE);
    UpdateWindow(Pane());
    EXPECT_TRUE(ListHolds("alphaBCP"));
    EXPECT_NE(Rec()->bFlags & kRcwFlagUpToDate, 0);
    ASSERT_EQ(TestSendCommand("DeleteCharPrevious"), 0);
    RvcRefreshPane();
    ASSERT_FALSE(ListHolds("alphaBCP"));

    // A key waiting: nothing, unless a command asked for the redraw.
    ASSERT_EQ(TypePending("D"), 0);
    PostMessageA(m_pInfo->paneWnd, WM_KEYDOWN, 'X', 0);
    RvcRefreshPane();
    EXPECT_FALSE(ListHolds("alphaBCD")) << "input waits";
    Rec()->bFlags |= kRcwFlagRedraw;
    RvcRefreshPane();
    EXPECT_TRUE(ListHolds("alphaBCD")) << "forced";
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }

    // Undo takes the typing back: the pane follows it by the next idle round.
    ASSERT_EQ(TestTypeText(" zeta"), 0);
    Drain();
    RvcRefreshPane();
    ASSERT_TRUE(ListHolds("zeta"));
    EXPECT_EQ(TestSendCommand("Undo"), 0);
    Drain();
    CodUpdateRevealCaret();
    EXPECT_FALSE(ListHolds("zeta")) << "the pane shows the text without what Undo took back";

    // Shown over the caret, the pane leaves the caret's line in the shorter document pane.
    ASSERT_EQ(Reveal(0), 0);
    std::string strLines;
    for (int i = 0; i < 60; ++i)
        strLines += "line|";
    ASSERT_EQ(TestTypeText(strLines.c_str()), 0);
    Drain();
    RECT rcDoc{};
    GetClientRect(m_pInfo->paneWnd, &rcDoc);
    POINT ptCaret{};
    ASSERT_TRUE(GetCaretPos(&ptCaret));
    ASSERT_GT(ptCaret.y, rcDoc.bottom / 2) << "the caret stands low in the document pane";
    ASSERT_EQ(Reveal(1), 0);
    GetClientRect(m_pInfo->paneWnd, &rcDoc);
    ASSERT_TRUE(GetCaretPos(&ptCaret));
    EXPECT_GE(ptCaret.y, 0);
    EXPECT_LT(ptCaret.y, rcDoc.bottom) << "the caret's line is not under the pane";

    // A hidden pane: nothing.
    ASSERT_EQ(Reveal(0), 0);
    ASSERT_EQ(TestTypeText("E"), 0);
    RvcRefreshPane();
    EXPECT_FALSE(ListHolds("alphaBCDE"));

    // The preference with ShowOnNew 1 shows the current document's pane at once.
    CQMToken pref(kCmdPrefRevealCodes);
    ASSERT_NE(pref.SetParamCount(17), 0);
    ASSERT_NE(pref.SetParamInteger(3, 1), 0);
    EXPECT_EQ(pref.Send(), 0);
    Drain();
    EXPECT_TRUE(IsWindowVisible(Pane()));
    EXPECT_EQ(m_pInfo->showCodes, 1);
    EXPECT_EQ(g_appRevealSettings.fShowOnNew, 1u);
}

}  // namespace
