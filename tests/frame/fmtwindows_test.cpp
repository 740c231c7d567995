// Tests of the shared window routines: subclassing, the frame's focus, painting through the display
// update and the in-place container.
#include "frame/attachedframe.h"
#include "frame/fmtwindows.h"

#include "engine/redrawflags.h"
#include "display/screen/viewcmds.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "frame/docwndinfo.h"
#include "frame/frmseams.h"
#include "frame/paneseams.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

// Exercises the window routines on real windows of two registered classes and checks return
// values, focus, update regions and shared globals. Both class procedures append their name to
// this log on WM_APP, which shows where a message ends up after subclassing. The fixture empties
// the log before a test; afterwards it destroys the windows and then resets the shared records, so
// one test's state does not reach the next.
std::vector<std::string> g_fmtWndLog;
LRESULT CALLBACK FirstClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP)
        g_fmtWndLog.push_back("first");
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
LRESULT CALLBACK SecondClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP)
        g_fmtWndLog.push_back("second");
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class FmtWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The classes stay registered between tests, so a later registration in the same process
        // finds the name taken; the result is ignored and the first one serves.
        for (auto [pszClass, pfn] : {std::pair{"QmFmtFirst", &FirstClassProc}, std::pair{"QmFmtSecond", &SecondClassProc}}) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = pfn;
            wc.lpszClassName = pszClass;
            RegisterClassA(&wc);
        }
        g_fmtWndLog.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // Destroying a window still sends messages to its procedure, so the windows go while the
        // subclass record is in place.
        for (HWND h : m_windows)
            DestroyWindow(h);
        FmtSubclassReset();
        FrmWndExtraReset();
        g_hFrmModelessDlg = nullptr;
        EngSeamCallsClear();
    }
    // A parent makes the window a child, and nId then travels in the menu argument as its control
    // identifier. Without a parent that argument is a menu handle, so nId must stay 0. Only
    // parentless windows are recorded, as children are destroyed with their parent.
    HWND Make(const char* pszClass, HWND hParent = nullptr, int nId = 0)
    {
        const DWORD dwStyle = hParent != nullptr ? WS_CHILD : WS_POPUP;
        HWND h = CreateWindowExA(0, pszClass, "", dwStyle, 0, 0, 50, 50, hParent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        if (hParent == nullptr)
            m_windows.push_back(h);
        return h;
    }
    std::vector<HWND> m_windows;
};

TEST_F(FmtWindowsTest, SubclassedWindowsShareOneProcedureAndKeepTheFirstReplaced)
{
    HWND hA = Make("QmFmtFirst");
    HWND hB = Make("QmFmtSecond");
    // Longer than the name limit, so the size check below proves the stored name is cut.
    const std::string strLong(400, 'x');
    EXPECT_EQ(FmtSubclassWindow("First bar", hA), 1);
    EXPECT_EQ(FmtSubclassWindow(strLong.c_str(), hB), 1);
    EXPECT_EQ(FmtSubclassWindow("gone", nullptr), 0);
    ASSERT_EQ(g_fmtSubclass.windows.size(), 2u);
    EXPECT_EQ(g_fmtSubclass.windows[0].hWnd, hA);
    EXPECT_EQ(g_fmtSubclass.windows[0].wKind, kFmtSubclassKind);
    EXPECT_EQ(g_fmtSubclass.windows[0].strName, "First bar");
    EXPECT_EQ(g_fmtSubclass.windows[0].bActive, 1);
    EXPECT_EQ(g_fmtSubclass.windows[1].strName.size(), kFmtSubclassNameMax);
    EXPECT_EQ(GetWindowLongPtrA(hB, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&FmtSharedWndProc));
    SendMessageA(hA, WM_APP, 0, 0);
    // hB's own class would log "second"; both messages reach the procedure replaced on hA, which
    // was subclassed first.
    SendMessageA(hB, WM_APP, 0, 0);
    EXPECT_EQ(g_fmtWndLog, (std::vector<std::string>{"first", "first"})) << "the first procedure replaced is kept";
}

TEST_F(FmtWindowsTest, TheFramesFocusGoesToTheModelessDialogElseTheDocumentPane)
{
    HWND hFrame = Make("QmFmtFirst");
    HWND hPane = Make("QmFmtFirst", hFrame, 1);
    DOCWNDINFO info{};
    info.frameWnd = hFrame;
    info.paneWnd = hPane;
    // Held by pointer so that the test can detach the frame midway with reset().
    auto pFrame = std::make_unique<CAttachedDocFrame>(hFrame, &info);
    EXPECT_EQ(FmtOnFrameSetFocus(hFrame), hPane);
    EXPECT_EQ(GetFocus(), hPane);

    HWND hDlg = Make("QmFmtSecond");
    HWND hItem = Make("QmFmtSecond", hDlg, kFmtModelessFocusItem);
    // The pane is still attached here, so this shows that the dialog takes precedence.
    g_hFrmModelessDlg = hDlg;
    EXPECT_EQ(FmtOnFrameSetFocus(hFrame), hItem);
    EXPECT_EQ(GetFocus(), hItem);

    g_hFrmModelessDlg = nullptr;
    pFrame.reset();
    EXPECT_EQ(FmtOnFrameSetFocus(hFrame), hFrame) << "no dialog and no pane: the frame itself";
}

TEST_F(FmtWindowsTest, PaintingValidatesAndRedrawsUnlessTheCurrentViewHasNoDocument)
{
    HWND hWnd = Make("QmFmtFirst");
    // A hidden window gathers no update region, and the validation checks would then pass without
    // proving anything.
    ShowWindow(hWnd, SW_SHOW);
    VIEWSTATE view{};
    view.hWnd = hWnd;
    VIEWSTATE* pOld = g_dsp.pView;
    const DSPREDRAWFLAGS wOldFlags = g_eng.redraw.flags;

    InvalidateRect(hWnd, nullptr, FALSE);
    g_dsp.pView = &view;
    FmtPaintAndUpdate(&view);
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(hWnd, &rc, FALSE)) << "validated";
    EXPECT_EQ(g_eng.redraw.flags, wOldFlags) << "the current view without a document draws nothing";

    InvalidateRect(hWnd, nullptr, FALSE);
    // Makes the local view no longer the current one, and keeps the global from pointing to it
    // after the test.
    g_dsp.pView = pOld;
    // kRedrawOneLine must give way to kRedrawWhole while kRedrawReposition survives.
    g_eng.redraw.flags = kRedrawReposition | kRedrawOneLine;
    FmtPaintAndUpdate(&view);
    EXPECT_FALSE(GetUpdateRect(hWnd, &rc, FALSE));
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole) << "the request the update driver is given";
    g_eng.redraw.flags = wOldFlags;
}

TEST_F(FmtWindowsTest, TheContainerGoesIntoTheWindowsSharedRecord)
{
    HWND hFrame = Make("QmFmtFirst");
    DOCWNDLINKS links{};
    DOCWNDINFO info{};
    info.frameWnd = hFrame;
    info.binding = &links;
    const CAttachedDocFrame frame(hFrame, &info);
    // Only the two distinct addresses matter, not the values.
    int a = 0, b = 0;
    EXPECT_EQ(FmtSetContainer(hFrame, &a), nullptr);
    EXPECT_EQ(links.inPlaceContainer, &a);
    EXPECT_EQ(FmtSetContainer(hFrame, &b), &a) << "the previous container";
    EXPECT_EQ(links.inPlaceContainer, &b);
    HWND hOther = Make("QmFmtSecond");
    EXPECT_EQ(FmtSetContainer(hOther, &a), nullptr) << "no record";
    // Null also means "no previous container", so the unchanged record confirms that the call
    // stored nothing here.
    EXPECT_EQ(links.inPlaceContainer, &b);
}

}  // namespace
