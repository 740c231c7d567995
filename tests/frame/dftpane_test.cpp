// dftpane_test.cpp: the floating panes of docking tools with real windows: where a pane is put,
// which of its edges size it, how it keeps a corner on a monitor, and how it closes.
#include "frame/dftmovetest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "frame/dftdrag.h"
#include "frame/dftpane.h"
#include "platform/win/rect.h"
#include "sgml/seams.h"

#include <vector>

namespace {

using dftmv::Pump;
using dftmv::Tool;

// ---- Keeping a corner on a monitor ----

TEST(DftPaneKeepOnScreen, APaneWithNoCornerOnAWorkAreaComesBackUntilOneIs)
{
    // Boxes of bx by by at the corners; a box pulled in has its centre one pixel inside the
    // right or bottom edge, or on the left or top edge.
    const int bx = 2 * (GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER));
    const int by = 2 * (GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYBORDER));
    // The left monitor's work area ends at 1000 while the screen goes on to 1024. A pane pulled up
    // from below must therefore end up against 999, the last row of the work area, and not against
    // 1023.
    const PLATMONITOR kLeft{{0, 0, 1280, 1024}, {0, 0, 1280, 1000}};
    const PLATMONITOR kRight{{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}};
    struct ROW {
        const char* name;
        std::vector<PLATMONITOR> monitors;
        RECT rc;
        RECT rcExpected;
    };
    // With a frame of 4 and a border of 1, bx is 2 * (4 + 1) = 10. The pane at 1400..1600 then
    // comes back to 1274..1474: its top-left box has its centre at 1274 + 5 = 1279, the last
    // column of the work area. Only the axis that was off changes, and the size stays 200 by 100.
    const ROW rows[] = {
        {"inside stays", {kLeft}, {100, 100, 300, 200}, {100, 100, 300, 200}},
        {"one corner box still on the work area stays", {kLeft}, {1270, 990, 1470, 1090}, {1270, 990, 1470, 1090}},
        {"off to the right comes back by its top-left box", {kLeft}, {1400, 100, 1600, 200},
         {1279 - bx / 2, 100, 1279 - bx / 2 + 200, 200}},
        {"off to the left comes back by its top-right box", {kLeft}, {-500, 100, -300, 200},
         {bx / 2 - 200, 100, bx / 2, 200}},
        {"below the work area comes back above the task bar", {kLeft}, {100, 1100, 300, 1200},
         {100, 999 - by / 2, 300, 999 - by / 2 + 100}},
        {"above the screen comes back by its bottom-left box", {kLeft}, {100, -300, 300, -200},
         {100, by / 2 - 100, 300, by / 2}},
        {"on a second monitor stays", {kLeft, kRight}, {1400, 100, 1600, 200}, {1400, 100, 1600, 200}},
        {"beyond the second monitor comes back onto it", {kLeft, kRight}, {2700, 100, 2900, 200},
         {2559 - bx / 2, 100, 2559 - bx / 2 + 200, 200}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatSetMonitors(row.monitors);
        // KeepOnScreen corrects the rectangle in place and the rows are const, so each row works
        // on a copy.
        RECT rc = row.rc;
        DftPane::KeepOnScreen(rc);
        EXPECT_EQ(rc.left, row.rcExpected.left);
        EXPECT_EQ(rc.top, row.rcExpected.top);
        EXPECT_EQ(rc.right, row.rcExpected.right);
        EXPECT_EQ(rc.bottom, row.rcExpected.bottom);
    }
    // The monitors of the last row must not carry over into the tests below, which place real
    // windows.
    PlatSetMonitors({});
}

// ---- Panes with tools ----

// A floatable tool of 150 by 60 that may dock on the top and bottom, floating on the host.
class DftPaneTest : public dftmv::HostTest {
protected:
    // A null ptPos leaves the choice of place to the list. The tool goes into the list here, so a
    // test that deletes it itself has to call RemoveTool first.
    Tool* Float(const POINT* ptPos, DWORD dwExtraFlags = 0)
    {
        auto* pTool = new Tool(kDftFloatable | kDftAllowTop | kDftAllowBottom | dwExtraFlags, m_hHost, kDftSideFloat,
                               150, 60);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(List()->AddTool(pTool, kDftSideFloat, ptPos));
        Pump();
        return pTool;
    }
    // Answers null once the tool has no pane, which the closing tests use as the sign that it was
    // let go.
    HWND PaneOf(Tool* pTool)
    {
        DftPane* p = List()->FindPane(pTool);
        return p != nullptr ? p->window : nullptr;
    }
};

TEST_F(DftPaneTest, AToolFloatsInAnOwnedPaneCentredAtTheBottomOfTheScreen)
{
    Tool* pTool = Float(nullptr);
    HWND hPane = PaneOf(pTool);
    ASSERT_NE(hPane, nullptr);
    char szClass[64] = {};
    GetClassNameA(hPane, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "DftPaneWClass");
    // WS_EX_TOOLWINDOW (0x80) and WS_EX_WINDOWEDGE (0x100).
    EXPECT_EQ(GetWindowLongA(hPane, GWL_EXSTYLE) & 0x180, 0x180);
    // WS_POPUP, WS_CLIPSIBLINGS, WS_CAPTION, WS_SYSMENU and WS_THICKFRAME together. The cast keeps
    // the comparison unsigned, since the popup bit is the sign bit of a LONG.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hPane, GWL_STYLE)) & 0x84CC0000u, 0x84CC0000u);
    EXPECT_EQ(GetWindow(hPane, GW_OWNER), m_hHost);
    EXPECT_EQ(GetParent(pTool->GetWindow()), hPane) << "the tool window fills the pane";
    EXPECT_TRUE(IsWindowVisible(hPane));
    EXPECT_TRUE(IsWindowVisible(pTool->GetWindow()));
    // The placement is checked at the client origin. On a 1024 by 768 screen with a frame of 4 it
    // is (437, 704), so the client area ends at 764 and the bottom frame still fits on the screen.
    const POINT ptClient = Screen(hPane, 0, 0);
    EXPECT_EQ(ptClient.x, (GetSystemMetrics(SM_CXSCREEN) - 150) / 2);
    EXPECT_EQ(ptClient.y, GetSystemMetrics(SM_CYSCREEN) - 60 - GetSystemMetrics(SM_CYFRAME));
    RECT rcClient{};
    GetClientRect(hPane, &rcClient);
    EXPECT_EQ(rcClient.right, 150);
    EXPECT_EQ(rcClient.bottom, 60);
}

TEST_F(DftPaneTest, APaneOfAHiddenHostIsPlacedButNotShown)
{
    // The host has to be hidden before the tool floats, because the pane is expected to follow the
    // host's visibility at that moment.
    ShowWindow(m_hHost, SW_HIDE);
    const POINT pt{300, 200};
    Tool* pTool = Float(&pt);
    HWND hPane = PaneOf(pTool);
    ASSERT_NE(hPane, nullptr);
    EXPECT_FALSE(IsWindowVisible(hPane));
    // The point handed to AddTool is where the client area starts, not the outer corner of the
    // frame.
    const POINT ptClient = Screen(hPane, 0, 0);
    EXPECT_EQ(ptClient.x, 300);
    EXPECT_EQ(ptClient.y, 200);
}

TEST_F(DftPaneTest, TheToolsFlagsTakeSizingEdgesAway)
{
    struct ROW {
        const char* name;
        DWORD dwFlags;
        LRESULT lrLeft, lrTop, lrCorner, lrCaption, lrSizeBox;
    };
    // The size box (between a pane's two scroll bars) becomes the one edge that still sizes.
    const ROW rows[] = {
        {"all edges", 0, HTLEFT, HTTOP, HTTOPLEFT, HTCAPTION, HTGROWBOX},
        {"no left and right edges", kDftNoHorzSizing, HTBORDER, HTTOP, HTBORDER, HTCAPTION, HTBOTTOM},
        {"no top and bottom edges", kDftNoVertSizing, HTLEFT, HTBORDER, HTBORDER, HTCAPTION, HTRIGHT},
        {"neither", kDftNoHorzSizing | kDftNoVertSizing, HTBORDER, HTBORDER, HTBORDER, HTCAPTION, HTBORDER},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT ptAt{300, 200};
        Tool* pTool = Float(&ptAt, row.dwFlags);
        HWND hPane = PaneOf(pTool);
        ASSERT_NE(hPane, nullptr);
        RECT rc{};
        GetWindowRect(hPane, &rc);
        // The middle of an edge keeps the probe away from the corners, which answer differently.
        const int xMid = (rc.left + rc.right) / 2;
        const int yMid = (rc.top + rc.bottom) / 2;
        // A negative client y lies above the client area, here halfway up the small caption.
        const POINT ptCaption = Screen(hPane, 40, -GetSystemMetrics(SM_CYSMCAPTION) / 2);
        auto hit = [hPane](int x, int y) { return SendMessageA(hPane, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
        EXPECT_EQ(hit(rc.left, yMid), row.lrLeft);
        // The right and bottom of a window rectangle are exclusive, so the last pixel is one less.
        // The opposite edge mirrors the first when sizing is allowed and answers HTBORDER as well
        // when it is not.
        EXPECT_EQ(hit(rc.right - 1, yMid), row.lrLeft == HTLEFT ? HTRIGHT : row.lrLeft);
        EXPECT_EQ(hit(xMid, rc.top), row.lrTop);
        EXPECT_EQ(hit(xMid, rc.bottom - 1), row.lrTop == HTTOP ? HTBOTTOM : row.lrTop);
        // A corner sizes both ways at once, so losing either direction turns it into a plain
        // border.
        EXPECT_EQ(hit(rc.left, rc.top), row.lrCorner);
        EXPECT_EQ(hit(ptCaption.x, ptCaption.y), row.lrCaption);
        // Both scroll bars are needed for a size box to exist between them. They are added only
        // after the edges were probed.
        SetWindowLongA(hPane, GWL_STYLE, GetWindowLongA(hPane, GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
        // A style change alone does not recompute the frame; without SWP_FRAMECHANGED the client
        // rectangle read next would not leave room for the bars.
        SetWindowPos(hPane, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        RECT rcClient{};
        GetClientRect(hPane, &rcClient);
        // The client's right and bottom are already outside it, so one pixel more on both axes
        // lands in the square between the bars.
        const POINT ptBox = Screen(hPane, rcClient.right + 1, rcClient.bottom + 1);
        EXPECT_EQ(hit(ptBox.x, ptBox.y), row.lrSizeBox);
        List()->RemoveTool(pTool);
        delete pTool;
    }
}

TEST_F(DftPaneTest, APressOnTheCaptionStartsTheToolsDrag)
{
    const POINT ptAt{300, 200};
    Tool* pTool = Float(&ptAt);
    HWND hPane = PaneOf(pTool);
    // Non-client mouse messages carry screen coordinates, while the drag is expected to record the
    // press in client ones, hence the 40 below.
    const POINT pt = Screen(hPane, 40, -GetSystemMetrics(SM_CYSMCAPTION) / 2);
    SendMessageA(hPane, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    // The tool's window holds its drag in this window word; it is zero when no drag runs.
    auto* pDrag = reinterpret_cast<DftDrag*>(GetWindowLongPtrA(pTool->GetWindow(), kDfToolWordDrag));
    ASSERT_NE(pDrag, nullptr);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(pDrag->press)), 40) << "the press in the pane's client coordinates";
    EXPECT_EQ(GetCapture(), pTool->GetWindow());
    // The move goes to the very point of the press, so the drag ends without having drawn an
    // outline.
    InputMouseMove(pt.x, pt.y);
    InputMouseButton(VK_LBUTTON, false);
    Pump();
    EXPECT_EQ(GetWindowLongPtrA(pTool->GetWindow(), kDfToolWordDrag), 0);
    EXPECT_EQ(PaneOf(pTool), hPane) << "a release without an outline leaves the pane";
}

TEST_F(DftPaneTest, ClosingAPaneAsksTheToolAndTakesItOutOfTheListFirst)
{
    struct ROW {
        const char* name;
        int nCloseAnswer;
        bool fPaneStays;
    };
    const ROW rows[] = {
        {"the tool keeps its pane", 1, true},
        {"the tool lets it go", 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT ptAt{300, 200};
        Tool* pTool = Float(&ptAt);
        pTool->m_nCloseAnswer = row.nCloseAnswer;
        HWND hPane = PaneOf(pTool);
        // Counted before the close, so that the row that lets go can show exactly one tool fewer.
        const int cTools = List()->m_cTools;
        SendMessageA(hPane, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(pTool->m_cCloseAsked, 1);
        // Only the handle is used here, as the pane behind it may be gone by now.
        EXPECT_EQ(IsWindow(hPane) != FALSE, row.fPaneStays);
        if (row.fPaneStays) {
            EXPECT_EQ(PaneOf(pTool), hPane);
            List()->RemoveTool(pTool);
        } else {
            // Nothing the list names was destroyed behind its back: the tool is out of it and
            // its window lives on, hidden, on the host.
            EXPECT_EQ(List()->FindPane(pTool), nullptr);
            EXPECT_EQ(List()->m_cTools, cTools - 1);
            ASSERT_TRUE(IsWindow(pTool->GetWindow()));
            EXPECT_EQ(GetParent(pTool->GetWindow()), m_hHost);
            EXPECT_FALSE(IsWindowVisible(pTool->GetWindow()));
            // The tool can float again.
            EXPECT_TRUE(List()->AddTool(pTool, kDftSideFloat, &ptAt));
            EXPECT_NE(PaneOf(pTool), nullptr);
            List()->RemoveTool(pTool);
        }
        delete pTool;
    }
}

// The command handler is a plain function and cannot capture anything, so it counts in a global
// that the test resets.
int g_cDftPaneTreeSwitched = 0;
int DftPaneTreeSwitch(CQMToken* /*pToken*/)
{
    ++g_cDftPaneTreeSwitched;
    return 0;
}

TEST_F(DftPaneTest, TheCloseBoxOverTheElementTreeSwitchesTheTreeOff)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "qmsgmltreewindowclassqm";   // the name is compared without case
    RegisterClassA(&wc);
    CTokTestHandler handler(kCmdShowSGMLTree, DftPaneTreeSwitch);
    const POINT ptAt{300, 200};
    Tool* pTool = Float(&ptAt);
    HWND hPane = PaneOf(pTool);
    g_cDftPaneTreeSwitched = 0;
    // First round, with no tree window: the close reaches the tool, whose default answer lets the
    // pane go. The tool must then be added again to get a new pane.
    SendMessageA(hPane, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(g_cDftPaneTreeSwitched, 0) << "no tree in the pane: an ordinary close";
    EXPECT_EQ(pTool->m_cCloseAsked, 1);
    ASSERT_EQ(PaneOf(pTool), nullptr);
    ASSERT_TRUE(List()->AddTool(pTool, kDftSideFloat, &ptAt));
    hPane = PaneOf(pTool);
    // The tree is a child of the tool's window and so a grandchild of the pane; the pane has to
    // find it below its direct children.
    CreateWindowExA(0, "QMSGMLTreeWindowClassQM", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, pTool->GetWindow(),
                    nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageA(hPane, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_EQ(g_cDftPaneTreeSwitched, 1);
    // Still 1 from the first round, which shows that the tool was not asked a second time.
    EXPECT_EQ(pTool->m_cCloseAsked, 1) << "the tree's command, not the close, decides";
    EXPECT_EQ(PaneOf(pTool), hPane);
    List()->RemoveTool(pTool);
    delete pTool;
    // A class cannot be unregistered while a window of it exists, so this comes after the tool is
    // deleted.
    UnregisterClassA("QMSGMLTreeWindowClassQM", nullptr);
}

TEST_F(DftPaneTest, MovingAPaneOffEveryScreenPullsItBack)
{
    const POINT ptAt{300, 200};
    Tool* pTool = Float(&ptAt);
    HWND hPane = PaneOf(pTool);
    RECT rcBefore{};
    GetWindowRect(hPane, &rcBefore);
    const int bx = 2 * (GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER));
    const RECT rcWork = PlatWorkArea();
    // The rectangle is read straight after this call without pumping messages, so the correction
    // has to happen while the move itself is handled.
    SetWindowPos(hPane, nullptr, rcWork.right + 500, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rc{};
    GetWindowRect(hPane, &rc);
    // The same rule as in the KeepOnScreen rows: for a work area ending at 1024 and bx of 10, the
    // left edge lands on 1018.
    EXPECT_EQ(rc.left, rcWork.right - 1 - bx / 2);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right - rc.left, rcBefore.right - rcBefore.left) << "the size is kept";
    List()->RemoveTool(pTool);
    delete pTool;
}

}  // namespace
