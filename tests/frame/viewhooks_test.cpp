// viewhooks_test.cpp: the close of nested update deferrals, the caret a drawing hid, the mouse
// move posted again, and the application bar's idle refresh.
#include "frame/hostdlgstage.h"
#include "frame/viewhooks.h"
#include "frame/drawcaret.h"

#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/wndstate.h"
#include "engine/enginetest.h"
#include "engine/engstate.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/statusarea.h"
#include "frame/apprepost.h"
#include "frame/paneseams.h"
#include "frame/docwndrecord.h"
#include "frame/docwndinfo.h"
#include "engine/docselect.h"
#include "engine/doccreate.h"
#include "platform/win/caret.h"
#include "platform/win/cursor.h"
#include "platform/win/win32.h"
#include "sgml/seams.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The deferred steps, seen through the element tree's update that the return to the saved
// marker brings about while the tree is shown.
long ViewHooksTreeUpdates()
{
    return std::count_if(EngSeamCalls().begin(), EngSeamCalls().end(),
                         [](const SEAMCALL& c) { return std::string(c.pszName) == "SgmTreeUpdate"; });
}

class DeferredUpdate : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_sgcSeams.fTreeShown = TRUE;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.cUpdateDefer = 0;
        g_sgcSeams.fTreeShown = FALSE;
        EngineTest::TearDown();
    }
};

// Three nested levels closed with the run flag run the deferred steps once, on the last.
TEST_F(DeferredUpdate, NestedLevelsRunTheStepsOnceOnTheOutermost)
{
    g_eng.cUpdateDefer = 3;
    for (WORD wLeft : {WORD(2), WORD(1)}) {
        EXPECT_EQ(FrmEndDeferredUpdate(TRUE), 0);
        EXPECT_EQ(g_eng.cUpdateDefer, wLeft);
        EXPECT_EQ(ViewHooksTreeUpdates(), 0) << "an inner level only counts down";
    }
    (void)FrmEndDeferredUpdate(TRUE);
    EXPECT_EQ(g_eng.cUpdateDefer, 0);
    EXPECT_EQ(ViewHooksTreeUpdates(), 1);
}

TEST_F(DeferredUpdate, WithoutTheRunFlagOrAnOpenLevelNothingRuns)
{
    g_eng.cUpdateDefer = 1;
    EXPECT_EQ(FrmEndDeferredUpdate(FALSE), 0);
    EXPECT_EQ(g_eng.cUpdateDefer, 0);
    EXPECT_EQ(FrmEndDeferredUpdate(TRUE), 0) << "no level open";
    EXPECT_EQ(g_eng.cUpdateDefer, 0) << "the depth does not wrap below zero";
    EXPECT_EQ(ViewHooksTreeUpdates(), 0);
}

class ViewHooksWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QmViewHooksTest";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 20, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override
    {
        // The process's app bar goes back as it was: a later window test reads its pane.
        g_frmAppBar = m_appBarWas;
        g_vw.pDrawView = m_pWasDrawView;
        g_vwWnd.bDrawCaret = 0;
        DestroyCaret();
        DestroyWindow(m_hWnd);
    }
    HWND m_hWnd = nullptr;
    VIEWSTATE* m_pWasDrawView = g_vw.pDrawView;
    FRMAPPBAR m_appBarWas = g_frmAppBar;
};

// The caret comes back only when the drawing hid it and the blink does not show it; the state
// is cleared either way.
TEST_F(ViewHooksWindow, APendingCaretIsShownUnlessKeptHidden)
{
    VIEWSTATE view{};
    view.hWnd = m_hWnd;
    g_vw.pDrawView = &view;
    struct ROW {
        const char* name;
        BYTE bState;
        int nHideChange;     // hides taken away
    } rows[] = {
        {"hidden when the drawing began", kVwDrawCaretHidden, 1},
        {"hidden by an overlapping drawing", kVwDrawCaretOverlap, 1},
        {"kept hidden by bit 2", kVwDrawCaretHidden | kVwDrawCaretBlinkOn, 0},
        {"nothing pending", 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetFocus(m_hWnd);
        ASSERT_TRUE(CreateCaret(m_hWnd, nullptr, 1, 10));
        HideCaret(m_hWnd);
        HideCaret(m_hWnd);
        const int nBefore = PlatCaretHideCount();
        g_vwWnd.bDrawCaret = row.bState;
        FrmShowPendingCaret();
        EXPECT_EQ(PlatCaretHideCount(), nBefore - row.nHideChange);
        EXPECT_EQ(g_vwWnd.bDrawCaret, 0);
        DestroyCaret();
    }
}

TEST_F(ViewHooksWindow, TheAppBarRefreshesOnlyAVisibleBarWithBoxesThatNoOneElsePaints)
{
    STATUSAREA area;
    struct ROW {
        const char* name;
        bool bWindow;
        bool bVisible;
        bool bArea;
        bool bCallback;
        BOOL fExpected;
    } rows[] = {
        {"a visible bar with boxes", true, true, true, false, TRUE},
        {"another party paints the bar", true, true, true, true, FALSE},
        {"no bar window", false, true, true, false, FALSE},
        {"the bar hidden", true, false, true, false, FALSE},
        {"no box area", true, true, false, false, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        area = STATUSAREA{};
        g_frmAppBar.hWnd = row.bWindow ? m_hWnd : nullptr;
        g_frmAppBar.pStatusArea = row.bArea ? &area : nullptr;
        g_frmAppBar.pfnPaintCallback = row.bCallback ? +[](HWND, HDC, const RECT*, const RECT*) {} : nullptr;
        ShowWindow(m_hWnd, row.bVisible ? SW_SHOWNA : SW_HIDE);
        EXPECT_EQ(FrmAppBarIdleRefresh(), row.fExpected);
    }
}

// The move goes to the window under the position of the last message taken (not under the
// pointer as it is now), in that window's client coordinates and without keys, and the document
// notice follows it.
TEST_F(ViewHooksWindow, TheMouseMoveIsPostedAgainWhereTheLastMessageWas)
{
    HWND hUnder = CreateWindowExA(0, "QmViewHooksTest", "", WS_POPUP | WS_VISIBLE, 300, 200, 120, 60, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(hUnder, nullptr);
    POINT ptWas{};
    GetCursorPos(&ptWas);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
    SetCursorPos(340, 230);
    PostMessageA(hUnder, WM_USER + 7, 0, 0);
    ASSERT_TRUE(PeekMessageA(&msg, hUnder, WM_USER + 7, WM_USER + 7, PM_REMOVE));
    SetCursorPos(10, 10);   // over the fixture's other window now
    while (PeekMessageA(&msg, hUnder, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
    EngSeamCallsClear();
    EXPECT_EQ(AppRepostMouseMove(), 0) << "the answer of the document notice";
    EXPECT_EQ(std::count_if(EngSeamCalls().begin(), EngSeamCalls().end(),
                            [](const SEAMCALL& c) { return std::string(c.pszName) == "EngNotifyDocumentChanged"; }),
              1);
    // The pointer now over the other window may bring that window a move of its own; the window
    // under the message's position gets exactly the one posted.
    int cMoves = 0;
    while (PeekMessageA(&msg, hUnder, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        ++cMoves;
        EXPECT_EQ(msg.wParam, WPARAM(0)) << "no keys";
        EXPECT_EQ(msg.lParam, LPARAM(MAKELPARAM(40, 30))) << "the client coordinates of the message's position";
    }
    EXPECT_EQ(cMoves, 1);
    DestroyWindow(hUnder);
    SetCursorPos(ptWas.x, ptWas.y);
    while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
    EngSeamCallsClear();
}

// The pane document of a frame that tracks panes, with real documents: made current for the
// synchronisation and the document current before selected again; on the first pass a pane
// document that is the sub-document being edited is left alone, a later pass brings it up.
class PaneDocumentSync : public EngineTest {
protected:
    CHostDlgStage m_hostDlg;   // the record every window outside a frame finds
    void SetUp() override
    {
        EngineTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "PaneDocSyncFrame";
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        m_hView = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 100, 100, m_hFrame, nullptr,
                                  nullptr, nullptr);
        m_info.frameWnd = m_hFrame;
        m_info.paneTracking = 1;
        m_hostDlg.Show(&m_info);
        m_view.hWnd = m_hView;
        g_vw.pDrawView = &m_view;
    }
    void TearDown() override
    {
        g_vw.pDrawView = nullptr;
        FrmWndExtraReset();
        DestroyWindow(m_hFrame);
        EngineTest::TearDown();
    }
    DOCWNDINFO m_info{};
    VIEWSTATE m_view{};
    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
};

TEST_F(PaneDocumentSync, ThePaneDocumentIsBroughtUpAndThePreviousOneIsCurrentAgain)
{
    DOCSTATE* hMain = EngCreateDocument(0);
    ASSERT_NE(hMain, nullptr);
    DOCSTATE* hPane = EngCreateDocument(0);
    ASSERT_NE(hPane, nullptr);
    ASSERT_NE(EngSelectDocument(hMain), nullptr);
    g_eng.hDocActive = hMain;
    g_eng.hPaneDoc = hPane;
    g_eng.wPaneDisplayFlags = kEngPaneDocShown;
    FrmSyncPaneDocument(TRUE);
    EXPECT_NE(g_eng.wPaneDisplayFlags & kEngPaneDocSynced, 0);
    EXPECT_EQ(g_eng.fPaneUpdated, 1);
    EXPECT_EQ(g_eng.hDocCurrent, hMain) << "the document current before is current again";

    // The pane document is the sub-document being edited (current, the main one active).
    ASSERT_NE(EngSelectDocument(hPane), nullptr);
    g_eng.wPaneDisplayFlags = kEngPaneDocShown;
    g_eng.fPaneUpdated = 0;
    FrmSyncPaneDocument(TRUE);
    EXPECT_EQ(g_eng.wPaneDisplayFlags, kEngPaneDocShown) << "the first pass leaves it alone";
    EXPECT_EQ(g_eng.fPaneUpdated, 0);
    FrmSyncPaneDocument(FALSE);
    EXPECT_NE(g_eng.wPaneDisplayFlags & kEngPaneDocSynced, 0) << "a later pass brings it up";
    EXPECT_EQ(g_eng.hDocCurrent, hPane);

    // A frame that tracks no panes: nothing.
    m_info.paneTracking = 0;
    g_eng.wPaneDisplayFlags = kEngPaneDocShown;
    FrmSyncPaneDocument(FALSE);
    EXPECT_EQ(g_eng.wPaneDisplayFlags, kEngPaneDocShown);
    g_eng.hPaneDoc = nullptr;
    g_eng.hDocActive = nullptr;
    g_eng.wPaneDisplayFlags = 0;
    g_eng.fPaneUpdated = 0;
}

}  // namespace
