// The virtual-scroll grids: the scroll range of a shape, keys, the data list kept in step, the
// outline array's double click, painting through the callback while it changes the list, and
// per-window state.
#include "bars/controls/vscroll.h"

#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the list and outline grid windows with messages and checks the selection, scroll offsets,
// painting and parent notifications that result. Each test starts with a new parent window and an
// invisible LISTBOX that holds the data. Grid adds strings to that box, creates a grid, attaches
// it to the box by control id with DrawCell as the callback, and then sets count and shape.
// DrawCell and ParentProc record into globals that SetUp clears, so a test can read back what was
// painted and what reached the parent.
constexpr int kDataId = 500;
constexpr int kGridId = 501;

std::vector<UINT> g_drawn;
int g_nDeleteAt = -1;             // the callback deletes two items when it draws this cell
std::vector<UINT> g_parentMsgs;

LRESULT DrawCell(HWND hDataList, DRAWITEMSTRUCT* pDraw)
{
    g_drawn.push_back(pDraw->itemID);
    // The default of -1 matches no cell drawn in these tests. The two deletions go to the data
    // list and not to the grid, so the grid must notice the smaller count while its own paint loop
    // is running.
    if (int(pDraw->itemID) == g_nDeleteAt) {
        SendMessageA(hDataList, LB_DELETESTRING, 0, 0);
        SendMessageA(hDataList, LB_DELETESTRING, 0, 0);
    }
    return 0;
}

LRESULT CALLBACK ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A WM_COMMAND is kept as notification code in the high word and control id in the low word,
    // while the outline message is kept as its bare number. LBN_SELCHANGE, which is 1, from
    // control 501 is stored as 0x000101F5.
    if (uMsg == kVsMsgOutlineDblClk || uMsg == WM_COMMAND)
        g_parentMsgs.push_back(uMsg == WM_COMMAND ? UINT(HIWORD(wParam)) << 16 | LOWORD(wParam) : uMsg);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class VscrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BarVscrollRegisterClasses());
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "QmVscrollParentTest";
        // An earlier test may have registered this name already, so the result is not checked;
        // creating the window needs only that the class exists.
        RegisterClassA(&wc);
        m_hParent = CreateWindowExA(0, "QmVscrollParentTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                    nullptr, nullptr, nullptr);
        m_hData = CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 10, 10, m_hParent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kDataId)), nullptr, nullptr);
        g_drawn.clear();
        g_parentMsgs.clear();
        g_nDeleteAt = -1;
    }
    void TearDown() override { DestroyWindow(m_hParent); }
    // Strings are added to whatever the data list already holds. A second grid in the same test
    // therefore passes cItems as 0 and sets its count itself.
    HWND Grid(const char* pszClass, int cItems, int cColumns, int cRows, int cx = 200, int cy = 100, int nId = kGridId)
    {
        for (int i = 0; i < cItems; ++i)
            SendMessageA(m_hData, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
        const HWND h = CreateWindowExA(0, pszClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, cx, cy, m_hParent,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nId)), nullptr, nullptr);
        SendMessageA(h, kVsMsgAttach, kDataId, reinterpret_cast<LPARAM>(&DrawCell));
        SendMessageA(h, LB_SETCOUNT, WPARAM(cItems), MAKELPARAM(cColumns, cRows));
        // Drops what attaching and counting sent to the parent, so a test sees only the messages
        // its own actions cause.
        g_parentMsgs.clear();
        return h;
    }
    static VSGRIDINFO Info(HWND h)
    {
        VSGRIDINFO info{};
        EXPECT_TRUE(BarVscrollInfo(h, &info));
        return info;
    }
    HWND m_hParent = nullptr;
    HWND m_hData = nullptr;
};

// Ten items in 4 columns need 3 rows; with 2 rows visible the scroll maximum is 3 - 2 = 1, and 100
// pixels over 2 rows make a cell 50 high.
TEST_F(VscrollTest, TenItemsInFourColumnsAndTwoRowsScrollOneRow)
{
    const HWND h = Grid(kVsListClass, 10, 4, 2);
    int nMin = -1, nMax = -1;
    GetScrollRange(h, SB_VERT, &nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 1);
    RECT rc{};
    GetClientRect(h, &rc);
    EXPECT_EQ(Info(h).cxCell, rc.right / 4) << "the client width less the scroll bar, by the columns";
    EXPECT_EQ(Info(h).cyCell, 50);
    SendMessageA(h, WM_KEYDOWN, VK_NEXT, 0);
    // A page is 4 * 2 = 8 cells. Item 8 lies in row 2, just below the visible rows 0 and 1, so the
    // view moves by one row.
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 8);
    EXPECT_EQ(Info(h).yOffset, 50) << "one row down";
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 1);
    EXPECT_EQ(SendMessageA(m_hData, LB_GETCURSEL, 0, 0), 8) << "the data list follows";
    const std::vector<UINT> expected = {UINT(LBN_SELCHANGE) << 16 | kGridId, UINT(LBN_SELCHANGE) << 16 | kDataId};
    EXPECT_EQ(g_parentMsgs, expected);
    // Fewer items than cells: no scroll range.
    const HWND hSmall = Grid(kVsListClass, 0, 4, 3, 200, 100, kGridId + 1);
    SendMessageA(hSmall, LB_SETCOUNT, 10, MAKELPARAM(4, 3));
    GetScrollRange(hSmall, SB_VERT, &nMin, &nMax);
    EXPECT_EQ(nMax, 0);
}

// The ten items form rows 0-3, 4-7 and 8-9. Down from 8 would be 12 and is refused, up from 6
// gives 2, and page up from 3 would be -5 and stops at 0.
TEST_F(VscrollTest, KeysClampAndOnlyTheOutlineArrayWraps)
{
    struct ROW {
        const char* name;
        const char* pszClass;
        int iStart;
        UINT uKey;
        int iEnd;
    } rows[] = {
        {"list: down from the last row keeps the selection", kVsListClass, 9, VK_DOWN, 9},
        {"outline: down from the last row keeps the selection", kVsOutlineClass, 8, VK_DOWN, 8},
        {"list: right from the last item stays", kVsListClass, 9, VK_RIGHT, 9},
        {"outline: right from the last item goes to 0", kVsOutlineClass, 9, VK_RIGHT, 0},
        {"outline: left from 0 goes to the last", kVsOutlineClass, 0, VK_LEFT, 9},
        {"list: left from 0 stays", kVsListClass, 0, VK_LEFT, 0},
        {"up a row", kVsListClass, 6, VK_UP, 2},
        {"up from the first row stays", kVsListClass, 2, VK_UP, 2},
        {"page up clamps at 0", kVsListClass, 3, VK_PRIOR, 0},
        {"end", kVsListClass, 1, VK_END, 9},
        {"home", kVsOutlineClass, 7, VK_HOME, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Grid appends ten strings on each pass, so without this the data list would hold 20
        // strings beside a count of 10 on the second row.
        SendMessageA(m_hData, LB_RESETCONTENT, 0, 0);
        const HWND h = Grid(row.pszClass, 10, 4, 2);
        SendMessageA(h, LB_SETCURSEL, WPARAM(row.iStart), 0);
        SendMessageA(h, WM_KEYDOWN, row.uKey, 0);
        EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), row.iEnd);
        DestroyWindow(h);
    }
}

TEST_F(VscrollTest, APressSelectsItsCellAndTheOutlineArraysDoubleClickIsPosted)
{
    const HWND h = Grid(kVsOutlineClass, 10, 4, 2);
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), -1) << "the outline array starts without a selection";
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 60));   // column 2, row 1
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(120, 60));
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 6);
    g_parentMsgs.clear();
    SendMessageA(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(120, 60));
    MSG msg{};
    // The double click message is posted, so it reaches ParentProc only once the queue is emptied
    // here.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(g_parentMsgs, std::vector<UINT>{kVsMsgOutlineDblClk});
    // A press past the last item selects nothing and the double click posts nothing.
    for (int i = 0; i < 4; ++i)
        SendMessageA(m_hData, LB_DELETESTRING, 0, 0);   // 6 items: cell 7 no longer exists
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(199, 99));
    EXPECT_EQ(SendMessageA(h, LB_GETCURSEL, 0, 0), 6) << "the selection stays";
    g_parentMsgs.clear();
    SendMessageA(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(199, 99));
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_TRUE(g_parentMsgs.empty());
}

TEST_F(VscrollTest, PaintingEndsAtTheCountTheCallbackLeaves)
{
    const HWND h = Grid(kVsListClass, 8, 4, 2);
    g_nDeleteAt = 2;
    InvalidateRect(h, nullptr, TRUE);
    // The paint happens inside this call, so g_drawn is complete when it is compared. Cells 3 to 5
    // still follow the deletion at cell 2; cells 6 and 7 no longer do.
    UpdateWindow(h);
    EXPECT_EQ(g_drawn, (std::vector<UINT>{0, 1, 2, 3, 4, 5})) << "8 items became 6 while cell 2 was drawn";
}

// Two grids of one class keep their own sizes and scroll ranges.
TEST_F(VscrollTest, EachGridKeepsItsOwnSizeAndRange)
{
    const HWND hA = Grid(kVsListClass, 10, 4, 2, 200, 100, kGridId);
    const HWND hB = Grid(kVsListClass, 0, 2, 1, 80, 30, kGridId + 1);
    SendMessageA(hB, LB_SETCOUNT, 10, MAKELPARAM(2, 1));
    RECT rcA{}, rcB{};
    GetClientRect(hA, &rcA);
    GetClientRect(hB, &rcB);
    // Were both cell widths equal, a width shared between the grids would go unnoticed below.
    ASSERT_NE(rcA.right / 4, rcB.right / 2);
    EXPECT_EQ(Info(hA).cxCell, rcA.right / 4);
    EXPECT_EQ(Info(hB).cxCell, rcB.right / 2);
    EXPECT_EQ(Info(hB).cyCell, 30);
    SendMessageA(hA, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageA(hB, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Info(hA).yOffset, 1 * 50);
    EXPECT_EQ(Info(hB).yOffset, 4 * 30) << "its own maximum, 5 rows - 1";
}

}  // namespace
