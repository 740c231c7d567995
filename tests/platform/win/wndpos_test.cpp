// wndpos_test.cpp: places and sizes, SetWindowPos and its messages, show states, placement,
// deferred positions and coordinate mapping.
#include "wndseq.h"

#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"

#include <vector>

namespace {

using WndPosTest = SeqTest;

::testing::AssertionResult RectIs(const RECT& rc, LONG l, LONG t, LONG r, LONG b)
{
    // The four edges are compared by hand so that a failure can print both rectangles, which a
    // bare EqualRect check would not show.
    if (rc.left == l && rc.top == t && rc.right == r && rc.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect is {" << rc.left << ", " << rc.top << ", " << rc.right << ", "
                                         << rc.bottom << "}, expected {" << l << ", " << t << ", " << r << ", " << b
                                         << "}";
}

TEST_F(WndPosTest, SetWindowPosSendsWhatChanged)
{
    HWND hTop = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 0, 0, 400, 300);
    HWND h = MakeChild(hTop, 1, WS_CHILD | WS_VISIBLE, 10, 10, 50, 40);
    SeqPump();
    SeqClear();
    // The rows run in order on the same window, so each starts from the place, size and visibility
    // the previous ones left. Moving or adding a row changes the final rectangle checked after the
    // loop.
    struct ROW {
        const char* name;
        int x, y, cx, cy;
        UINT uFlags;
        // An initializer_list does not own its elements; they live as long as the rows array they
        // are written in, so a ROW must not be kept beyond it.
        std::initializer_list<SEQMSG> expected;
    };
    const ROW rows[] = {
        {"move", 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER,
         {{WM_WINDOWPOSCHANGING, kProc}, {WM_WINDOWPOSCHANGED, kProc},
          {WM_MOVE, kProc | kDefProc | kLParam, 0, MAKELPARAM(20, 30)}}},
        {"size", 0, 0, 80, 60, SWP_NOMOVE | SWP_NOZORDER,
         {{WM_WINDOWPOSCHANGING, kProc}, {WM_NCCALCSIZE, kProc | kWParam, TRUE}, {WM_WINDOWPOSCHANGED, kProc},
          {WM_SIZE, kProc | kDefProc | kLParam, 0, MAKELPARAM(80, 60)}}},
        {"nothing changes", 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER,
         {{WM_WINDOWPOSCHANGING, kProc}, {WM_WINDOWPOSCHANGED, kProc}}},
        {"no changing message", 25, 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING,
         {{WM_WINDOWPOSCHANGED, kProc}, {WM_MOVE, kProc | kDefProc}}},
        {"hide", 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW,
         {{WM_WINDOWPOSCHANGING, kProc}, {WM_WINDOWPOSCHANGED, kProc}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The null insert-after window has no effect, since each row passes SWP_NOZORDER.
        EXPECT_TRUE(SetWindowPos(h, nullptr, row.x, row.y, row.cx, row.cy, row.uFlags));
        EXPECT_TRUE(SeqIs(row.expected));
    }
    RECT rc{};
    GetWindowRect(h, &rc);
    // The last move put the child at (25, 35) and the size row made it 80 x 60, giving 105 and 95.
    // The parent is a frameless pop-up at (0, 0), so screen and parent coordinates agree.
    EXPECT_TRUE(RectIs(rc, 25, 35, 105, 95));
    EXPECT_FALSE(IsWindowVisible(h));
    // The parent repaints where the hidden child was.
    EXPECT_TRUE(GetUpdateRect(hTop, &rc, FALSE));
}

TEST_F(WndPosTest, ClientAreaFollowsTheFrameStyle)
{
    struct ROW {
        const char* name;
        DWORD dwStyle;
        DWORD dwExStyle;
    };
    const ROW rows[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0},
        {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
        {"bordered pop-up", WS_POPUP | WS_BORDER, 0},
        {"client edge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE},
        {"bare pop-up", WS_POPUP, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The wanted client area. AdjustWindowRectEx grows it outwards by the frame, which makes
        // left and top zero or negative.
        RECT rcWant{0, 0, 320, 200};
        ASSERT_TRUE(AdjustWindowRectEx(&rcWant, row.dwStyle, FALSE, row.dwExStyle));
        HWND h = CreateWindowExA(row.dwExStyle, kSeqClass, "", row.dwStyle, 50, 60, rcWant.right - rcWant.left,
                                 rcWant.bottom - rcWant.top, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        RECT rc{};
        GetClientRect(h, &rc);
        EXPECT_TRUE(RectIs(rc, 0, 0, 320, 200));
        POINT pt{0, 0};
        ClientToScreen(h, &pt);
        // The client area starts one frame width inside the window. If left came back as -3, it
        // would start at 50 + 3 = 53; the bare pop-up has no frame and stays at 50.
        EXPECT_EQ(pt.x, 50 - rcWant.left);
        EXPECT_EQ(pt.y, 60 - rcWant.top);
        DestroyWindow(h);
    }
}

TEST_F(WndPosTest, MappingAndFindingWindowsAtPoints)
{
    HWND hTop = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 100, 50, 400, 300);
    HWND hA = MakeChild(hTop, 1, WS_CHILD | WS_VISIBLE, 10, 20, 100, 100);
    HWND hB = MakeChild(hA, 2, WS_CHILD | WS_VISIBLE, 5, 5, 30, 30);
    HWND hHidden = MakeChild(hTop, 3, WS_CHILD, 200, 200, 50, 50);
    POINT pt{1, 2};
    ClientToScreen(hB, &pt);
    // The origins of the top window, the middle child and the deepest child add up, then the point
    // itself: 116 across and 77 down.
    EXPECT_EQ(pt.x, 100 + 10 + 5 + 1);
    EXPECT_EQ(pt.y, 50 + 20 + 5 + 2);
    ScreenToClient(hA, &pt);
    // The middle child's client area starts at (110, 70) on the screen, so (116, 77) becomes (6,
    // 7).
    EXPECT_EQ(pt.x, 6);
    EXPECT_EQ(pt.y, 7);
    POINT pts[2] = {{0, 0}, {3, 4}};
    const int n = MapWindowPoints(hB, hTop, pts, 2);
    // The return value packs the shift that was applied, x in the low word and y in the high word:
    // 10 + 5 = 15 and 20 + 5 = 25. The same shift takes the point (3, 4) to (18, 29).
    EXPECT_EQ(LOWORD(n), 15);
    EXPECT_EQ(HIWORD(n), 25);
    EXPECT_EQ(pts[1].x, 18);
    EXPECT_EQ(pts[1].y, 29);
    // The points are in screen coordinates, written as the top window's origin (100, 50) plus an
    // offset inside it.
    struct ROW {
        const char* name;
        POINT pt;
        HWND hExpected;
    };
    const ROW rows[] = {
        {"deepest child", {100 + 16, 50 + 26}, hB},
        {"middle child", {100 + 100, 50 + 100}, hA},
        {"top-level only", {100 + 300, 50 + 10}, hTop},
        {"hidden child is passed over", {100 + 210, 50 + 210}, hTop},
        {"outside everything", {5, 5}, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WindowFromPoint(row.pt), row.hExpected);
    }
    // Unlike WindowFromPoint, this call takes client coordinates of the parent and counts hidden
    // children too.
    EXPECT_EQ(ChildWindowFromPoint(hTop, POINT{210, 210}), hHidden);
    // With the hidden child skipped, the point lies on no child but still inside the parent, and
    // then the parent itself is the answer.
    EXPECT_EQ(ChildWindowFromPointEx(hTop, POINT{210, 210}, CWP_SKIPINVISIBLE), hTop);
    // A point outside the parent gives null, not the parent.
    EXPECT_EQ(ChildWindowFromPoint(hTop, POINT{-5, 10}), nullptr);
}

TEST_F(WndPosTest, ShowStatesAndPlacement)
{
    HWND h = MakeTop(WS_OVERLAPPEDWINDOW, kSeqParentClass, 100, 100, 300, 200);
    // ShowWindow returns whether the window was visible before the call, not whether it succeeded:
    // FALSE for this first showing, TRUE for the minimising below.
    EXPECT_FALSE(ShowWindow(h, SW_SHOWMAXIMIZED));
    EXPECT_TRUE(IsZoomed(h));
    EXPECT_TRUE(IsWindowVisible(h));
    RECT rc{};
    GetClientRect(h, &rc);
    const RECT rcWork = PlatWorkArea();
    RECT rcAdj = rcWork;
    AdjustWindowRectEx(&rcAdj, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The width of the client area alone equals the work area, so the side frames of a maximised
    // window lie outside it.
    EXPECT_EQ(rc.right, rcWork.right - rcWork.left) << "a maximised window's client spans the work area";
    SeqClear();
    EXPECT_TRUE(ShowWindow(h, SW_MINIMIZE));
    EXPECT_TRUE(IsIconic(h));
    EXPECT_FALSE(IsZoomed(h));
    // A minimised window has an empty client area and hears of it.
    GetClientRect(h, &rc);
    EXPECT_TRUE(IsRectEmpty(&rc));
    bool bSawMinimized = false;
    {
        // The log is read directly here and not through SeqIs, so its lock is held for the whole
        // loop.
        std::lock_guard<std::mutex> guard(SeqLogLock());
        for (const SEQMSG& m : SeqLogList())
            bSawMinimized |= m.message == WM_SIZE && m.wParam == SIZE_MINIMIZED;
    }
    EXPECT_TRUE(bSawMinimized);
    WINDOWPLACEMENT wp{};
    // The length member tells the call which structure it was given and must be set beforehand.
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(h, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // This flag records that the window was maximised when it was minimised; it decides where the
    // next SW_RESTORE leads.
    EXPECT_TRUE(wp.flags & WPF_RESTORETOMAXIMIZED);
    // The normal rectangle has survived both changes of state: 100 + 300 = 400 and 100 + 200 =
    // 300.
    EXPECT_TRUE(RectIs(wp.rcNormalPosition, 100, 100, 400, 300));
    // Restored from minimised, it goes back to maximised; restored again, to its normal place.
    ShowWindow(h, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(h));
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(h));
    GetWindowRect(h, &rc);
    EXPECT_TRUE(RectIs(rc, 100, 100, 400, 300));

    wp.showCmd = SW_SHOWNORMAL;
    wp.flags = 0;
    wp.rcNormalPosition = RECT{10, 20, 210, 170};
    ASSERT_TRUE(SetWindowPlacement(h, &wp));
    GetWindowRect(h, &rc);
    EXPECT_TRUE(RectIs(rc, 10, 20, 210, 170));
    // The window is visible at this point, so a valid command would return TRUE. FALSE together
    // with the last error shows that 99 was refused.
    EXPECT_FALSE(ShowWindow(h, 99));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_SHOWWIN_COMMAND));
}

TEST_F(WndPosTest, DeferredPositionsApplyTogether)
{
    HWND hTop = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 0, 0, 400, 300);
    HWND hA = MakeChild(hTop, 1);
    HWND hB = MakeChild(hTop, 2);
    // The count is a starting size. Three calls follow, but they concern two windows.
    HDWP hdwp = BeginDeferWindowPos(2);
    ASSERT_NE(hdwp, nullptr);
    // Each call returns the handle to use from then on, so the result has to replace the old one.
    hdwp = DeferWindowPos(hdwp, hA, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    hdwp = DeferWindowPos(hdwp, hB, nullptr, 0, 0, 70, 70, SWP_NOMOVE | SWP_NOZORDER);
    hdwp = DeferWindowPos(hdwp, hA, nullptr, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER);   // merges with the first
    RECT rc{};
    GetWindowRect(hA, &rc);
    EXPECT_TRUE(RectIs(rc, 10, 10, 60, 50)) << "nothing moves before EndDeferWindowPos";
    ASSERT_TRUE(EndDeferWindowPos(hdwp));
    GetWindowRect(hA, &rc);
    // The first entry gave the place and the third the size: (100, 100) plus 20 x 20. The merge
    // must keep the move although the third call passes SWP_NOMOVE.
    EXPECT_TRUE(RectIs(rc, 100, 100, 120, 120));
    GetWindowRect(hB, &rc);
    // This entry passes SWP_NOMOVE, so its zeros are ignored: the window stays at (10, 10) and
    // becomes 70 x 70.
    EXPECT_TRUE(RectIs(rc, 10, 10, 80, 80));
    EXPECT_FALSE(EndDeferWindowPos(hdwp)) << "a deferred set is used once";
}

TEST_F(WndPosTest, ZOrderFollowsSetWindowPos)
{
    HWND hTop = MakeTop(WS_POPUP | WS_VISIBLE);
    HWND hA = MakeChild(hTop, 1);
    HWND hB = MakeChild(hTop, 2);
    HWND hC = MakeChild(hTop, 3);
    // Children are made below their elder siblings.
    EXPECT_EQ(GetWindow(hTop, GW_CHILD), hA);
    EXPECT_EQ(GetWindow(hA, GW_HWNDNEXT), hB);
    EXPECT_EQ(GetWindow(hA, GW_HWNDLAST), hC);
    // From top to bottom the children are now C, A, B.
    SetWindowPos(hC, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(hTop), hC);
    // The second argument names the window that will stand directly above, so C goes below B and
    // the order is A, B, C.
    SetWindowPos(hC, hB, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(hB, GW_HWNDNEXT), hC);
    EXPECT_EQ(GetWindow(hC, GW_HWNDPREV), hB);
    // A drops below all its siblings, leaving B, C, A.
    SetWindowPos(hA, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(hTop, GW_CHILD), hB);
    EXPECT_EQ(GetWindow(hB, GW_HWNDLAST), hA);
}


// Minimised children without a place of their own line up along the bottom of their parent, each
// in the first slot no other shown minimised sibling holds, rows going up when one is full; a
// slot freed by a restore is taken again.
TEST_F(WndPosTest, MinimisedChildrenTakeTheFirstFreeSlotAlongTheBottom)
{
    const int cxSlot = GetSystemMetrics(SM_CXMINSPACING);
    const int cySlot = GetSystemMetrics(SM_CYMINSPACING);
    const int cyIcon = GetSystemMetrics(SM_CYMINIMIZED);
    // Room for two slots a row.
    HWND hTop = MakeTop(WS_POPUP | WS_VISIBLE, kSeqParentClass, 0, 0, 2 * cxSlot + cxSlot / 2, 300);
    // The slots are measured from the bottom of the client area, so its height is read from the
    // window.
    RECT rcParent{};
    GetClientRect(hTop, &rcParent);
    std::vector<HWND> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(CreateWindowExA(0, kSeqParentClass, "child", WS_CHILD | WS_VISIBLE | WS_CAPTION, 10, 10,
                                           100, 80, hTop, nullptr, nullptr, nullptr));
    // Gives a window's top-left corner in the parent's client coordinates. GetWindowRect answers
    // in screen coordinates, and a RECT can be mapped as two points, its two corners.
    const auto placeOf = [hTop](HWND h) {
        RECT rc{};
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hTop, reinterpret_cast<POINT*>(&rc), 2);
        return POINT{rc.left, rc.top};
    };
    const LONG yBottom = rcParent.bottom - cyIcon;
    // The expected slots in the order they fill: left to right along the bottom, then one spacing
    // higher. The parent is two and a half slots wide, so a third would not fit in a row.
    const POINT slots[] = {{0, yBottom}, {cxSlot, yBottom}, {0, yBottom - cySlot}, {cxSlot, yBottom - cySlot}};
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        ShowWindow(children[i], SW_MINIMIZE);
        const POINT pt = placeOf(children[i]);
        EXPECT_EQ(pt.x, slots[i].x);
        EXPECT_EQ(pt.y, slots[i].y);
    }
    // The other three keep their slots, so the second one is the first free slot when this child
    // is minimised again.
    ShowWindow(children[1], SW_RESTORE);
    ShowWindow(children[1], SW_MINIMIZE);
    const POINT pt = placeOf(children[1]);
    EXPECT_EQ(pt.x, slots[1].x) << "its slot was free again";
    EXPECT_EQ(pt.y, slots[1].y);
}

}  // namespace
