// dftool_test.cpp: the docking tool interface with real windows: the tool's rectangles and
// sizes, the window class and its cursor and minimum-size answers, a press that starts a drag
// (or not, while a macro runs), a release that moves the tool, and the destructor that takes the
// tool out of its host's list.
#include "frame/dftool.h"

#include "docwnd/cursors.h"
#include "engine/windowglue.h"
#include "frame/dftdrag.h"
#include "frame/dftesttool.h"
#include "frame/dftlist.h"
#include "objects/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

class DockingTool : public ::testing::Test {
protected:
    void TearDown() override { g_objSeams.wMacState = 0; }

    static bool ToolRectIs(SimpleDfTool& tool, const RECT& rc)
    {
        RECT r{};
        tool.GetRect(&r);
        return r.left == rc.left && r.top == rc.top && r.right == rc.right && r.bottom == rc.bottom;
    }
    // Which of the tool cursors shows: 2 (macro), 11 (move), 1 (arrow), or -1.
    static int ToolCursorKind()
    {
        for (int nKind : {2, 11, 1}) {
            if (VwSetMouseCursor(kVwCursorIsKind, ULONG_PTR(nKind)) == 1)
                return nKind;
        }
        return -1;
    }
};

// Without a window a tool is one pixel square at the origin.
TEST_F(DockingTool, AToolWithoutAWindow)
{
    DftTestHost host(200, 100);
    DftTestTool tool(0, host.hWnd, kDftSideTop, 60, 30);
    DestroyWindow(tool.GetWindow());
    RECT rc{};
    EXPECT_FALSE(tool.GetRect(&rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 1);
    EXPECT_EQ(rc.bottom, 1);
    EXPECT_EQ(tool.GetWidth(), 1);
    EXPECT_EQ(tool.GetHeight(), 1);
}

// SetRect moves the window only to a new rectangle, and then sizes its first child to it.
TEST_F(DockingTool, SetRectMovesOnlyWhenTheRectangleChanges)
{
    DftTestHost host(200, 100);
    DftTestTool tool(0, host.hWnd, kDftSideTop, 60, 30);
    const HWND hChild = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, tool.GetWindow(), nullptr, nullptr,
                                        nullptr);
    ASSERT_NE(hChild, nullptr);
    RECT rcNow{};
    ASSERT_TRUE(tool.GetRect(&rcNow));
    EXPECT_EQ(tool.SetRect(rcNow), 1);
    RECT rcChild{};
    GetClientRect(hChild, &rcChild);
    EXPECT_EQ(rcChild.right, 5) << "the same rectangle moves nothing, so the child keeps its size";
    EXPECT_EQ(tool.SetRect(RECT{10, 20, 110, 60}), 1);
    EXPECT_TRUE(ToolRectIs(tool, RECT{10, 20, 110, 60})) << "in the parent's client coordinates";
    GetWindowRect(hChild, &rcChild);
    MapWindowPoints(nullptr, tool.GetWindow(), reinterpret_cast<POINT*>(&rcChild), 2);
    EXPECT_EQ(rcChild.left, 0);
    EXPECT_EQ(rcChild.top, 0);
    EXPECT_EQ(rcChild.right, 100);
    EXPECT_EQ(rcChild.bottom, 40);
    EXPECT_EQ(tool.GetMaxWidth(), -1);
    EXPECT_EQ(tool.GetMaxHeight(), -1);
}

// The dock area is the owner's client rectangle until a layout pass records one.
TEST_F(DockingTool, TheDockAreaAndTheFloatSize)
{
    DftTestHost host(240, 160);
    DftTestTool tool(kDftFloatable, host.hWnd, kDftSideTop, 60, 30, 25, 12);
    RECT rc{};
    tool.GetDockArea(&rc);
    EXPECT_EQ(rc.right - rc.left, 240);
    EXPECT_EQ(rc.bottom - rc.top, 160);
    tool.OnLaidOut(RECT{0, 40, 240, 160});
    tool.GetDockArea(&rc);
    EXPECT_EQ(rc.top, 40);

    struct ROW {
        const char* name;
        DWORD flags;
        int side;
        RECT expected;
    };
    const ROW rows[] = {
        {"not floatable: empty", 0, kDftSideTop, RECT{0, 0, 0, 0}},
        {"a top tool floats at its minimum width", kDftFloatable, kDftSideTop, RECT{0, 0, 25, 30}},
        {"a bottom tool likewise", kDftFloatable, kDftSideBottom, RECT{0, 0, 25, 30}},
        {"a left tool at its minimum height", kDftFloatable, kDftSideLeft, RECT{0, 0, 60, 12}},
        {"a right tool likewise", kDftFloatable, kDftSideRight, RECT{0, 0, 60, 12}},
        {"a floating tool keeps its client size", kDftFloatable, kDftSideFloat, RECT{0, 0, 60, 30}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DftTestTool t(row.flags, host.hWnd, row.side, 60, 30, 25, 12);
        RECT r{1, 1, 1, 1};
        t.GetFloatSize(&r);
        EXPECT_EQ(r.left, row.expected.left);
        EXPECT_EQ(r.top, row.expected.top);
        EXPECT_EQ(r.right, row.expected.right);
        EXPECT_EQ(r.bottom, row.expected.bottom);
    }
}

// The class is registered once as the tools need it, and each window keeps its tool in word 0
// and no drag in word 1.
TEST_F(DockingTool, TheWindowClassAndItsWords)
{
    DftTestHost host(200, 100);
    DftTestTool first(0, host.hWnd, kDftSideTop, 60, 30);
    DftTestTool second(0, host.hWnd, kDftSideBottom, 60, 30);
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, kDfToolWndClass, &wc));
    EXPECT_EQ(wc.style, 0u);
    EXPECT_EQ(wc.cbWndExtra, int(2 * sizeof(LONG_PTR)));
    EXPECT_EQ(wc.hbrBackground, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(wc.hIcon, nullptr);
    EXPECT_EQ(wc.hCursor, nullptr);
    for (DftTestTool* p : {&first, &second}) {
        EXPECT_EQ(GetWindowLongPtrA(p->GetWindow(), kDfToolWordTool), reinterpret_cast<LONG_PTR>(p));
        EXPECT_EQ(GetWindowLongPtrA(p->GetWindow(), kDfToolWordDrag), 0);
        EXPECT_EQ(GetParent(p->GetWindow()), host.hWnd);
    }
}

// Over the tool window itself: the macro cursor while recording and not paused, the move cursor
// for a floatable tool, else the arrow; a child's cursor request is the child's business.
TEST_F(DockingTool, TheCursorAndTheMinimumTrackingSize)
{
    // The macro cursor is a picture of the resource file.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    VwResetCursors();
    DftTestHost host(200, 100);
    struct ROW {
        const char* name;
        WORD macro;
        DWORD flags;
        int kind;
    };
    const ROW rows[] = {
        {"recording", kMacRecording, kDftFloatable, 2},
        {"recording, paused", kMacRecording | kMacStateBusy, kDftFloatable, 11},
        {"playing", kMacPlaying, kDftFloatable, 11},
        {"floatable", 0, kDftFloatable, 11},
        {"fixed", 0, kDftResizable, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DftTestTool tool(row.flags, host.hWnd, kDftSideTop, 60, 30, 33, 17);
        g_objSeams.wMacState = row.macro;
        const HWND h = tool.GetWindow();
        EXPECT_EQ(SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
        EXPECT_EQ(ToolCursorKind(), row.kind);
        MINMAXINFO mmi{};
        SendMessageA(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        EXPECT_EQ(mmi.ptMinTrackSize.x, 33);
        EXPECT_EQ(mmi.ptMinTrackSize.y, 17);
    }
    g_objSeams.wMacState = 0;
    DftTestTool tool(kDftFloatable, host.hWnd, kDftSideTop, 60, 30);
    const HWND hChild = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, tool.GetWindow(), nullptr, nullptr,
                                        nullptr);
    EXPECT_EQ(SendMessageA(tool.GetWindow(), WM_SETCURSOR, reinterpret_cast<WPARAM>(hChild),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              0)
        << "another window's request goes to default processing";
    VwResetCursors();
    WresReset();
}

// A press starts a drag unless a macro is recorded or played (and not paused).
TEST_F(DockingTool, APressStartsADragUnlessAMacroRuns)
{
    DftTestHost host(400, 300, WS_POPUP | WS_VISIBLE);
    struct ROW {
        const char* name;
        WORD macro;
        UINT press;
        bool drags;
    };
    const ROW rows[] = {
        {"a left press", 0, WM_LBUTTONDOWN, true},
        {"a right press", 0, WM_RBUTTONDOWN, true},
        {"recording", kMacRecording, WM_LBUTTONDOWN, false},
        {"playing", kMacPlaying, WM_LBUTTONDOWN, false},
        {"paused", kMacPlaying | kMacStateBusy, WM_LBUTTONDOWN, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DftTestTool tool(kDftFloatable | kDftAllowTop | kDftAllowBottom, host.hWnd, kDftSideTop, 400, 30);
        g_objSeams.wMacState = row.macro;
        const HWND h = tool.GetWindow();
        SendMessageA(h, row.press, 0, MAKELPARAM(20, 10));
        EXPECT_EQ(GetWindowLongPtrA(h, kDfToolWordDrag) != 0, row.drags);
        SendMessageA(h, row.press == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
        EXPECT_EQ(GetWindowLongPtrA(h, kDfToolWordDrag), 0) << "the release ends any drag";
        EXPECT_EQ(tool.GetSide(), kDftSideTop) << "a release without an outline changes nothing";
    }
}

// Moves during a drag are kept inside the work area of the monitor nearest the pointer: left of
// or above it at its edge, at or beyond its right or bottom edge one pixel inside.
TEST_F(DockingTool, MovesDuringADragStayInTheWorkArea)
{
    DftTestHost host(400, 300, WS_POPUP | WS_VISIBLE);
    DftTestTool tool(kDftFloatable | kDftAllowTop | kDftAllowBottom, host.hWnd, kDftSideTop, 400, 30);
    RECT rcWork{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0));
    struct ROW {
        const char* name;
        int x, y;
        LONG ex, ey;
    };
    const ROW rows[] = {
        {"far beyond the right and bottom", 30000, 30000, rcWork.right - 1, rcWork.bottom - 1},
        {"left of and above it", -3000, -3000, rcWork.left, rcWork.top},
        {"inside it", 150, 120, 150, 120},
    };
    const HWND h = tool.GetWindow();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SendMessageA(h, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 10));
        const auto* pDrag = reinterpret_cast<const DftDrag*>(GetWindowLongPtrA(h, kDfToolWordDrag));
        ASSERT_NE(pDrag, nullptr);
        SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(row.x, row.y));
        EXPECT_EQ(pDrag->pointer.x, row.ex);
        EXPECT_EQ(pDrag->pointer.y, row.ey);
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(row.x, row.y));
    }
}

// A release on another side moves the tool there, gives it the focus and lays the owner out.
TEST_F(DockingTool, AReleaseOnTheBottomBandDocksTheToolThere)
{
    DftTestHost host(400, 300, WS_POPUP | WS_VISIBLE);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pTool = new DftTestTool(kDftFloatable | kDftAllowTop | kDftAllowBottom, host.hWnd, kDftSideTop, 400, 30);
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideTop, nullptr));
    RECT rc{0, 0, 400, 300};
    pList->FitTopBottom(&rc);
    const HWND h = pTool->GetWindow();
    SendMessageA(h, WM_LBUTTONDOWN, 0, MAKELPARAM(200, 10));
    ASSERT_NE(GetWindowLongPtrA(h, kDfToolWordDrag), 0);
    // Down to the bottom band of the host (tool-window coordinates: the tool is at the top).
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 290));
    const int cSizes = DftTestHost::s_cSizes;
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(200, 290));
    EXPECT_EQ(pTool->GetSide(), kDftSideBottom);
    EXPECT_EQ(pList->m_pUp, nullptr);
    ASSERT_NE(pList->m_pDown, nullptr);
    EXPECT_EQ(static_cast<DftNode*>(pList->m_pDown)->m_pTool, pTool);
    EXPECT_EQ(GetFocus(), h);
    EXPECT_GT(DftTestHost::s_cSizes, cSizes) << "the owner is laid out again";
    EXPECT_EQ(DftTestHost::s_wLastSizeKind, WPARAM(SIZE_RESTORED));
}

// Deleting a tool takes it out of its owner's list and lays the owner out again.
TEST_F(DockingTool, TheDestructorLeavesTheOwnersList)
{
    DftTestHost host(400, 300);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pKept = new DftTestTool(0, host.hWnd, kDftSideBottom, 100, 20);
    auto* pGone = new DftTestTool(0, host.hWnd, kDftSideBottom, 100, 20);
    ASSERT_TRUE(pList->AddTool(pKept, kDftSideBottom, nullptr));
    ASSERT_TRUE(pList->AddTool(pGone, kDftSideBottom, nullptr));
    const HWND hGone = pGone->GetWindow();
    const int cSizes = DftTestHost::s_cSizes;
    delete pGone;
    EXPECT_FALSE(IsWindow(hGone));
    EXPECT_EQ(pList->m_cTools, 1);
    ASSERT_NE(pList->m_pDown, nullptr);
    EXPECT_EQ(pList->m_pDown->m_pDown, nullptr) << "only the kept tool is left";
    EXPECT_GT(DftTestHost::s_cSizes, cSizes);

    // A tool whose owner has no list goes quietly.
    DftTestHost other(100, 100);
    delete new DftTestTool(0, other.hWnd, kDftSideTop, 10, 10);
    EXPECT_EQ(EngGetDftList(other.hWnd, FALSE), nullptr) << "no list is made for it";
}

// The size kind follows the window's show state.
TEST_F(DockingTool, SendSizeGivesTheShowState)
{
    DftTestHost host(300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct ROW {
        const char* name;
        int show;
        WPARAM kind;
    };
    const ROW rows[] = {
        {"restored", SW_RESTORE, SIZE_RESTORED},
        {"maximised", SW_MAXIMIZE, SIZE_MAXIMIZED},
        {"minimised", SW_MINIMIZE, SIZE_MINIMIZED},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ShowWindow(host.hWnd, row.show);
        DftTestHost::s_wLastSizeKind = 99;
        DftSendSize(host.hWnd);
        EXPECT_EQ(DftTestHost::s_wLastSizeKind, row.kind);
    }
}

}  // namespace
