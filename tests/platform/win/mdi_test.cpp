// mdi_test.cpp: the MDI client and the default frame and child procedures: the order in which
// children are activated, the messages that tell them, the maximised child's place in the
// frame's menu bar and title, the Window menu's list, and cascading and tiling.
#include "platform/win/mdi.h"

#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kFrameClass[] = "MdiTestFrame";
constexpr char kChildClass[] = "MdiTestChild";
// Children are numbered upwards from here in creation order, and the Window menu's items carry the
// same numbers: A is 0xFF00, B 0xFF01. Choosing the command kFirstChild therefore picks the first
// child.
constexpr UINT kFirstChild = 0xFF00;
// Lies below kFirstChild, so the menu's own command cannot be taken for a child's identifier.
constexpr UINT kIdWindowCascade = 0xE132;

// Set by FrameProc while the frame is being created, and used by the helpers below as the client
// to address.
HWND g_hClient = nullptr;
// Must be set before the frame is created, because FrameProc hands it to the client during
// WM_CREATE. ListedChildren reads this menu too, so a test that swaps the Window menu has to
// update it.
HMENU g_hWindowMenu = nullptr;
// What the children heard of activation, by title: "A:B->A" for WM_MDIACTIVATE (to, losing,
// gaining), "A:nc1" for WM_NCACTIVATE, "A:child" for WM_CHILDACTIVATE.
std::vector<std::string> g_activations;

// Answers "-" for no window, so the log entry "A:-->A" reads: A was told that nobody lost
// activation and A gained it.
std::string Title(HWND hWnd)
{
    if (hWnd == nullptr)
        return "-";
    char sz[64] = {};
    GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

LRESULT CALLBACK FrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The client has to exist before DefFrameProcA can work with it. Returning -1 makes the
    // creation of the frame fail, which SetUp then sees as a null m_hFrame.
    if (uMsg == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{g_hWindowMenu, kFirstChild};
        // Made with no size; SetUp gives it its 600 x 400 once the frame stands.
        g_hClient = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                    hWnd, reinterpret_cast<HMENU>(1), nullptr, &ccs);
        return g_hClient == nullptr ? -1 : 0;
    }
    return DefFrameProcA(hWnd, g_hClient, uMsg, wParam, lParam);
}

// Logs a message before passing it on, so that whatever the default procedure sends in turn is
// logged after it and the log keeps the order of arrival.
LRESULT CALLBACK ChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_MDIACTIVATE) {
        g_activations.push_back(Title(hWnd) + ":" + Title(reinterpret_cast<HWND>(wParam)) + "->" +
                                Title(reinterpret_cast<HWND>(lParam)));
    }
    if (uMsg == WM_NCACTIVATE)
        g_activations.push_back(Title(hWnd) + ":nc" + std::to_string(wParam != 0));
    if (uMsg == WM_CHILDACTIVATE)
        g_activations.push_back(Title(hWnd) + ":child");
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

// Delivers what was queued by simulated clicks and menu choices; tests call it before checking
// their effect. The limit of 1000 lets a test end even if messages keep producing new ones.
void Pump()
{
    MSG msg{};
    for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A visible frame with a menu bar ("File", "Window") whose client is 600 x 400.
class MdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixed metrics make the expected rectangles independent of the machine: the cascade step
        // is the caption plus the frame, 20 + 4 = 24.
        PlatSysInfoReset();
        PlatSetSystemMetric(SM_CYCAPTION, 20);
        PlatSetSystemMetric(SM_CYFRAME, 4);
        // Window classes outlive a single test, and registering the same name twice fails, so this
        // is done once per process.
        static bool s_bRegistered = false;
        if (!s_bRegistered) {
            s_bRegistered = true;
            WNDCLASSA wc{};
            wc.lpfnWndProc = FrameProc;
            wc.lpszClassName = kFrameClass;
            RegisterClassA(&wc);
            wc.lpfnWndProc = ChildProc;
            wc.lpszClassName = kChildClass;
            RegisterClassA(&wc);
        }
        m_hBar = CreateMenu();
        HMENU hFile = CreatePopupMenu();
        AppendMenuA(hFile, MF_STRING, 100, "&New");
        AppendMenuA(m_hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
        g_hWindowMenu = CreatePopupMenu();
        AppendMenuA(g_hWindowMenu, MF_STRING, kIdWindowCascade, "&Cascade");
        AppendMenuA(m_hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(g_hWindowMenu), "&Window");
        // The menus must be complete by now: creating the frame runs FrameProc, which passes
        // g_hWindowMenu to the new client.
        m_hFrame = CreateWindowExA(0, kFrameClass, "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 640, 480,
                                   nullptr, m_hBar, nullptr, nullptr);
        ASSERT_NE(m_hFrame, nullptr);
        ASSERT_NE(g_hClient, nullptr);
        // Sets the exact size from which the tests compute their positions, whatever the frame's
        // borders and menu bar leave free.
        MoveWindow(g_hClient, 0, 0, 600, 400, TRUE);
        // Drops entries left from an earlier test, whose children may have logged messages while
        // its frame was being destroyed.
        g_activations.clear();
    }

    void TearDown() override
    {
        // Takes the client, its children and the attached menu bar with it, so tests need not
        // destroy those themselves.
        DestroyWindow(m_hFrame);
        PlatSysInfoReset();
    }

    // Leaves position and size to the client. Tests that depend on coordinates call
    // CreateMDIWindowA themselves.
    HWND NewChild(const char* pszTitle, DWORD dwStyle = 0)
    {
        return CreateMDIWindowA(kChildClass, pszTitle, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, g_hClient, nullptr, 0);
    }

    // The client returns the active child, or null if there is none, and writes its maximised
    // state through pbMaximized when that is given.
    HWND Active(BOOL* pbMaximized = nullptr)
    {
        return reinterpret_cast<HWND>(SendMessageA(g_hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    }

    // The children's titles in Z order, the topmost first.
    std::string ZOrder()
    {
        std::string s;
        for (HWND h = GetWindow(g_hClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
            s += Title(h);
        return s;
    }

    // The Window menu's items after its own "&Cascade" entry.
    std::vector<std::string> ListedChildren(std::vector<UINT>* pIds = nullptr, std::vector<bool>* pChecked = nullptr)
    {
        std::vector<std::string> v;
        const int n = GetMenuItemCount(g_hWindowMenu);
        // Starts at 1 to pass over "&Cascade", so the separator, if present, is the first element.
        // The ids and check marks are appended to the caller's vectors, which must be emptied
        // before they are used again.
        for (int i = 1; i < n; ++i) {
            char sz[64] = {};
            GetMenuStringA(g_hWindowMenu, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
            const UINT uState = GetMenuState(g_hWindowMenu, static_cast<UINT>(i), MF_BYPOSITION);
            v.push_back((uState & MF_SEPARATOR) != 0 ? "---" : sz);
            if (pIds != nullptr)
                pIds->push_back(GetMenuItemID(g_hWindowMenu, i));
            if (pChecked != nullptr)
                pChecked->push_back((uState & MF_CHECKED) != 0);
        }
        return v;
    }

    RECT RectInClient(HWND hChild)
    {
        RECT rc{};
        GetWindowRect(hChild, &rc);
        // A RECT is laid out as two POINTs, so both corners are converted from screen to client
        // coordinates in one call.
        MapWindowPoints(nullptr, g_hClient, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    HWND m_hFrame = nullptr;
    HMENU m_hBar = nullptr;
};

TEST_F(MdiTest, NextAndPreviousFollowTheZOrder)
{
    const HWND hA = NewChild("A");
    const HWND hB = NewChild("B");
    const HWND hC = NewChild("C");
    ASSERT_TRUE(hA && hB && hC);
    EXPECT_EQ(Active(), hC);                        // a new visible child is activated
    EXPECT_EQ(ZOrder(), "CBA");
    EXPECT_EQ(GetDlgCtrlID(hA), int(kFirstChild));
    EXPECT_EQ(GetDlgCtrlID(hC), int(kFirstChild + 2));

    // From "CBA", next sends C to the bottom and gives "BAC", then B for "ACB". Previous undoes
    // this step by step: it lifts B from the bottom for "BAC", then C for "CBA".
    struct STEP { const char* name; LPARAM bPrev; HWND hExpected; const char* pszZ; };
    const STEP steps[] = {
        {"next activates the child below and sends the active one to the bottom", 0, hB, "BAC"},
        {"next again", 0, hA, "ACB"},
        {"previous brings the bottom child to the top", 1, hB, "BAC"},
        {"previous again", 1, hC, "CBA"},
    };
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.name);
        SendMessageA(g_hClient, WM_MDINEXT, 0, s.bPrev);
        EXPECT_EQ(Active(), s.hExpected);
        EXPECT_EQ(ZOrder(), s.pszZ);
    }

    // A hidden child is passed over.
    ShowWindow(hB, SW_HIDE);
    // The order is "CBA" with C active. B would be next but is hidden, so A is chosen.
    SendMessageA(g_hClient, WM_MDINEXT, 0, 0);
    EXPECT_EQ(Active(), hA);
}

TEST_F(MdiTest, AClickInAnInactiveChildActivatesIt)
{
    // A covers 0,0 to 200,150 and B starts at 300,200. They don't overlap, so a click in the
    // middle of A cannot land on B.
    const HWND hA = CreateMDIWindowA(kChildClass, "A", 0, 0, 0, 200, 150, g_hClient, nullptr, 0);
    const HWND hB = CreateMDIWindowA(kChildClass, "B", 0, 300, 200, 200, 150, g_hClient, nullptr, 0);
    ASSERT_EQ(Active(), hB);
    RECT rc{};
    GetClientRect(hA, &rc);
    POINT pt{rc.right / 2, rc.bottom / 2};
    ClientToScreen(hA, &pt);
    // The click is given in screen coordinates, hence the conversion above, and takes effect when
    // Pump dispatches it.
    InputMouseClick(pt.x, pt.y);
    Pump();
    EXPECT_EQ(Active(), hA);
    EXPECT_EQ(ZOrder(), "AB");
}

TEST_F(MdiTest, BothChildrenHearOfASwitchTheLoserFirst)
{
    const HWND hA = NewChild("A");
    NewChild("B");
    // A, the first child, has no loser to notify. When B arrives, it hears WM_CHILDACTIVATE first;
    // then A loses its active caption and is told of the switch, and after that B gets the same
    // two messages as the winner.
    EXPECT_EQ(g_activations, (std::vector<std::string>{"A:child", "A:nc1", "A:-->A", "B:child", "A:nc0", "A:A->B",
                                                       "B:nc1", "B:A->B"}));
    g_activations.clear();
    // An explicit switch must give the same sequence as the one caused by creating a child.
    SendMessageA(g_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hA), 0);
    EXPECT_EQ(g_activations, (std::vector<std::string>{"A:child", "B:nc0", "B:B->A", "A:nc1", "A:B->A"}));
    EXPECT_EQ(GetFocus(), hA);                      // the frame is active, so the child takes the focus
    g_activations.clear();
    SendMessageA(g_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hA), 0);
    EXPECT_TRUE(g_activations.empty());             // already active: nothing
}

// A client subclassed to switch redrawing off around the default activation, as a program
// does to repaint a switch between maximised children once.
WNDPROC g_pfnClientProc = nullptr;
// Wraps just the activation message; everything else goes straight to the client's own procedure.
LRESULT CALLBACK QuietClientProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_MDIACTIVATE)
        return CallWindowProcA(g_pfnClientProc, hWnd, uMsg, wParam, lParam);
    // On Windows a window with redrawing off counts as not visible. The default activation inside
    // this bracket must therefore not depend on visibility to move the maximised state or the
    // focus.
    SendMessageA(hWnd, WM_SETREDRAW, FALSE, 0);
    const LRESULT lr = CallWindowProcA(g_pfnClientProc, hWnd, uMsg, wParam, lParam);
    SendMessageA(hWnd, WM_SETREDRAW, TRUE, 0);
    // Switching redrawing back on paints nothing by itself, so the client and its children are
    // invalidated explicitly.
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return lr;
}

TEST_F(MdiTest, ASwitchWithRedrawingOffStillMovesStateAndFocus)
{
    const HWND hA = NewChild("A");
    const HWND hB = NewChild("B");
    SendMessageA(g_hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hB), 0);
    // The old procedure is kept because QuietClientProc forwards to it. The subclassing stays in
    // place until TearDown destroys the client.
    g_pfnClientProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(g_hClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(QuietClientProc)));
    SendMessageA(g_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hA), 0);
    EXPECT_EQ(Active(), hA);
    EXPECT_TRUE(IsZoomed(hA));
    EXPECT_FALSE(IsZoomed(hB));
    // Shows that the client came out of the redraw bracket visible again.
    EXPECT_TRUE(IsWindowVisible(g_hClient));
    EXPECT_EQ(GetFocus(), hA);
    EXPECT_EQ(Title(m_hFrame), "Editor - [A]");
}

TEST_F(MdiTest, DestroyingTheActiveChildActivatesTheNextInZOrder)
{
    const HWND hA = NewChild("A");
    const HWND hB = NewChild("B");
    const HWND hC = NewChild("C");
    SendMessageA(g_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hA), 0);   // Z: A C B
    g_activations.clear();
    // With the order "ACB", C lies directly below A and inherits activation. A still hears of its
    // loss in full, as the log shows, so the switch happens before its window is gone.
    SendMessageA(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hA), 0);
    EXPECT_FALSE(IsWindow(hA));
    EXPECT_EQ(Active(), hC);
    EXPECT_EQ(g_activations, (std::vector<std::string>{"C:child", "A:nc0", "A:A->C", "C:nc1", "C:A->C"}));
    // Identifiers stay contiguous: the later children move down.
    EXPECT_EQ(GetDlgCtrlID(hB), int(kFirstChild));
    // B and C move from 0xFF01 and 0xFF02 to 0xFF00 and 0xFF01. The Window menu uses these
    // numbers, so a gap would break its list.
    EXPECT_EQ(GetDlgCtrlID(hC), int(kFirstChild + 1));

    // Destroying an inactive child leaves the active one; closing goes through the client.
    SendMessageA(hB, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hB));
    EXPECT_EQ(Active(), hC);

    // The last child hears that it lost activation to nobody.
    g_activations.clear();
    SendMessageA(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hC), 0);
    // With nobody to gain activation there is no WM_CHILDACTIVATE, and the gaining side of the
    // message is null, logged as "-".
    EXPECT_EQ(g_activations, (std::vector<std::string>{"C:nc0", "C:C->-"}));
    EXPECT_EQ(Active(), nullptr);
}

TEST_F(MdiTest, AMaximisedChildPassesItsStateAndItsPlaceInTheMenuBarOn)
{
    // The count is 2 here, File and Window. With a maximised child it becomes 6: the system menu
    // at 0, File and Window at 1 and 2, and the buttons at 3, 4 and 5, which is nBarItems + 1 to +
    // 3.
    const int nBarItems = GetMenuItemCount(m_hBar);
    const HWND hA = NewChild("A");
    const HWND hB = NewChild("B");
    SendMessageA(g_hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hB), 0);
    BOOL bMaximized = FALSE;
    EXPECT_EQ(Active(&bMaximized), hB);
    EXPECT_TRUE(bMaximized);
    // Its client area covers the MDI client's.
    RECT rcClient{};
    // The client area is compared, not the window: a maximised child's caption and borders lie
    // outside the visible part of the MDI client.
    GetClientRect(hB, &rcClient);
    EXPECT_EQ(rcClient.right, 600);
    EXPECT_EQ(rcClient.bottom, 400);
    // The bar: the child's system menu first, then the frame's menus, then three buttons.
    ASSERT_EQ(GetMenuItemCount(m_hBar), nBarItems + 4);
    const HMENU hSys = GetSubMenu(m_hBar, 0);
    ASSERT_NE(hSys, nullptr);
    // GetMenuState answers -1 for an item that doesn't exist, so this checks that the child's
    // system menu holds a close command.
    EXPECT_NE(GetMenuState(hSys, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(m_hBar, nBarItems + 1), static_cast<UINT>(SC_MINIMIZE));
    EXPECT_EQ(GetMenuItemID(m_hBar, nBarItems + 2), static_cast<UINT>(SC_RESTORE));
    EXPECT_EQ(GetMenuItemID(m_hBar, nBarItems + 3), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(Title(m_hFrame), "Editor - [B]");

    // Activating A maximises A and restores B.
    SendMessageA(g_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hA), 0);
    EXPECT_TRUE(IsZoomed(hA));
    EXPECT_FALSE(IsZoomed(hB));
    EXPECT_EQ(Active(&bMaximized), hA);
    EXPECT_TRUE(bMaximized);
    // Still 4 extra items: the bar must exchange B's items for A's and not add a second set.
    EXPECT_EQ(GetMenuItemCount(m_hBar), nBarItems + 4);
    EXPECT_EQ(Title(m_hFrame), "Editor - [A]");

    // The restore button in the bar reaches the child as a system command.
    ASSERT_TRUE(PlatMenuBarSelect(m_hFrame, SC_RESTORE));
    Pump();
    EXPECT_FALSE(IsZoomed(hA));
    EXPECT_EQ(GetMenuItemCount(m_hBar), nBarItems);
    EXPECT_EQ(Title(m_hFrame), "Editor");

    // Maximised again and destroyed: the next child takes the maximised state.
    SendMessageA(g_hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hA), 0);
    SendMessageA(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hA), 0);
    EXPECT_EQ(Active(&bMaximized), hB);
    EXPECT_TRUE(bMaximized);
    EXPECT_EQ(Title(m_hFrame), "Editor - [B]");
    EXPECT_EQ(GetMenuItemCount(m_hBar), nBarItems + 4);

    // A new child made meanwhile comes up maximised.
    const HWND hC = NewChild("C");
    EXPECT_TRUE(IsZoomed(hC));
    EXPECT_FALSE(IsZoomed(hB));
    EXPECT_EQ(Active(), hC);
}

TEST_F(MdiTest, TheWindowMenuListsTheChildrenAndPicksOne)
{
    const HWND hA = NewChild("A");
    const HWND hB = NewChild("B");
    const HWND hC = NewChild("C");
    std::vector<UINT> ids;
    std::vector<bool> checked;
    // Each entry is "&", the child's place in the list, and its title. The separator has the id 0,
    // and the check mark stands at C, the active child.
    EXPECT_EQ(ListedChildren(&ids, &checked), (std::vector<std::string>{"---", "&1 A", "&2 B", "&3 C"}));
    EXPECT_EQ(ids, (std::vector<UINT>{0, kFirstChild, kFirstChild + 1, kFirstChild + 2}));
    EXPECT_EQ(checked, (std::vector<bool>{false, false, false, true}));

    ASSERT_TRUE(PlatMenuBarSelect(m_hFrame, kFirstChild));   // "&1 A"
    Pump();
    EXPECT_EQ(Active(), hA);
    // ListedChildren appends, so the earlier marks must go first.
    checked.clear();
    ListedChildren(nullptr, &checked);
    EXPECT_EQ(checked, (std::vector<bool>{false, true, false, false}));

    // Renaming and destroying follow in the list.
    SetWindowTextA(hC, "Notes");
    // Without B, the renamed C moves from third to second place and its digit changes with it,
    // giving "&2 Notes".
    SendMessageA(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hB), 0);
    EXPECT_EQ(ListedChildren(), (std::vector<std::string>{"---", "&1 A", "&2 Notes"}));
    SendMessageA(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hA), 0);
    SendMessageA(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hC), 0);
    EXPECT_TRUE(ListedChildren().empty());          // no children: no separator either

    // A new Window menu takes the list over.
    NewChild("D");
    const HMENU hOldWindowMenu = g_hWindowMenu;
    // Replaced before the message is sent, so that ListedChildren below reads the new menu; the
    // old one is kept to check that its list was removed.
    g_hWindowMenu = CreatePopupMenu();
    AppendMenuA(g_hWindowMenu, MF_STRING, kIdWindowCascade, "&Cascade");
    const HMENU hNewBar = CreateMenu();
    AppendMenuA(hNewBar, MF_POPUP, reinterpret_cast<UINT_PTR>(g_hWindowMenu), "&Window");
    // The message returns the bar that was replaced, as the caller becomes responsible for it.
    EXPECT_EQ(reinterpret_cast<HMENU>(SendMessageA(g_hClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hNewBar),
                                                   reinterpret_cast<LPARAM>(g_hWindowMenu))),
              m_hBar);
    EXPECT_EQ(GetMenu(m_hFrame), hNewBar);
    EXPECT_EQ(ListedChildren(), (std::vector<std::string>{"---", "&1 D"}));
    // Just "&Cascade" is left: the separator and the entry for D have moved to the new menu.
    EXPECT_EQ(GetMenuItemCount(hOldWindowMenu), 1);
    // The old bar is attached to no window now, so destroying the frame would not free it. The new
    // one is freed with the frame.
    DestroyMenu(m_hBar);
    m_hBar = hNewBar;
}

TEST_F(MdiTest, CascadeAndTilePlaceTheChildrenInsideTheClientArea)
{
    // Cascade steps are a caption (20) and a frame (4): 24 pixels. Tile cells split 600 x 400.
    struct ROW {
        const char* name;
        UINT uMsg;
        WPARAM wFlags;
        int nChildren;
        int iDisabled;                 // a disabled child, or -1
        std::vector<RECT> rects;       // by creation order
    };
    // Each new child comes up on top, so the last one created is first in Z order. Cascade gives
    // every window 600 - 2 x 24 by 400 - 2 x 24, or 552 x 352: A, at the bottom, starts at 0,0 and
    // C at 48,48 ends at 600,400. Tiling starts from the top, so C gets the left column. Five
    // windows fill columns of one, two and two. The disabled A keeps its original 7,7 to 157,107
    // while the others share the width, 300 each.
    const ROW rows[] = {
        {"cascade: bottom of the Z order first, the furthest one reaches the corner", WM_MDICASCADE, 0, 3, -1,
         {{0, 0, 552, 352}, {24, 24, 576, 376}, {48, 48, 600, 400}}},
        {"tile side by side", WM_MDITILE, MDITILE_VERTICAL, 3, -1,
         {{400, 0, 600, 400}, {200, 0, 400, 400}, {0, 0, 200, 400}}},
        {"tile one above another", WM_MDITILE, MDITILE_HORIZONTAL, 2, -1, {{0, 200, 600, 400}, {0, 0, 600, 200}}},
        {"five side by side: three columns, the later ones taller by a window", WM_MDITILE, MDITILE_VERTICAL, 5, -1,
         {{400, 200, 600, 400}, {400, 0, 600, 200}, {200, 200, 400, 400}, {200, 0, 400, 200}, {0, 0, 200, 400}}},
        {"a disabled child is skipped when asked", WM_MDITILE, MDITILE_VERTICAL | MDITILE_SKIPDISABLED, 3, 0,
         {{7, 7, 157, 107}, {300, 0, 600, 400}, {0, 0, 300, 400}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<HWND> children;
        for (int i = 0; i < r.nChildren; ++i) {
            const std::string strTitle(1, static_cast<char>('A' + i));
            // The fixed start rectangle shows up unchanged for a child that the arrangement skips.
            children.push_back(CreateMDIWindowA(kChildClass, strTitle.c_str(), 0, 7, 7, 150, 100, g_hClient, nullptr, 0));
        }
        if (r.iDisabled >= 0)
            EnableWindow(children[static_cast<size_t>(r.iDisabled)], FALSE);
        EXPECT_TRUE(SendMessageA(g_hClient, r.uMsg, r.wFlags, 0));
        for (size_t i = 0; i < children.size(); ++i) {
            const RECT rc = RectInClient(children[i]);
            const RECT& want = r.rects[i];
            EXPECT_TRUE(EqualRect(&rc, &want)) << "child " << i << ": {" << rc.left << "," << rc.top << ","
                                               << rc.right << "," << rc.bottom << "}";
        }
        // Each row must start with an empty client, since leftover children would take cells in
        // the next arrangement.
        for (HWND h : children)
            SendMessageA(g_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    }
}

TEST_F(MdiTest, MinimisedChildrenLineTheBottomAndArrangementsLeaveThemRoom)
{
    // Icons are 160 x 24: three fit in a row of the 600-pixel client.
    std::vector<HWND> icons;
    for (int i = 0; i < 4; ++i) {
        const std::string strTitle = "I" + std::to_string(i);
        icons.push_back(CreateMDIWindowA(kChildClass, strTitle.c_str(), WS_MINIMIZE, 300, 100, 150, 100, g_hClient,
                                         nullptr, 0));
        ASSERT_TRUE(IsIconic(icons.back()));
    }
    // Gives the tiling below one open child to place; the icons themselves keep their places.
    const HWND hOpen = NewChild("Open");
    SendMessageA(g_hClient, WM_MDIICONARRANGE, 0, 0);
    // The bottom row starts at 400 - 24 = 376. Three icons end at 480 and a fourth would reach
    // 640, beyond 600, so it begins a new row above, at 352.
    const RECT want[] = {{0, 376, 160, 400}, {160, 376, 320, 400}, {320, 376, 480, 400}, {0, 352, 160, 376}};
    for (size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE("icon " + std::to_string(i));
        const RECT rc = RectInClient(icons[i]);
        EXPECT_TRUE(EqualRect(&rc, &want[i])) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
    // Tiling keeps above the two rows of icons.
    SendMessageA(g_hClient, WM_MDITILE, MDITILE_VERTICAL, 0);
    const RECT rcOpen = RectInClient(hOpen);
    // Two rows of icons take 2 x 24 = 48 pixels, which leaves 400 - 48 = 352 for the single tiled
    // child.
    const RECT rcWant{0, 0, 600, 352};
    EXPECT_TRUE(EqualRect(&rcOpen, &rcWant));
}

TEST_F(MdiTest, CtrlKeysStepAndCloseThroughTheSysAccelerators)
{
    const HWND hA = NewChild("A");
    const HWND hB = NewChild("B");
    BYTE keys[256] = {};
    // The high bit marks a key as held down. The accelerator code looks at the keyboard state for
    // Ctrl, as the message itself carries just the key pressed.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // The message is built by hand and not queued. It names B throughout, yet Ctrl+F4 below closes
    // A: the target is the client's active child, not the window in the message.
    MSG msg{hB, WM_KEYDOWN, VK_F6, 0, 0, {0, 0}};
    EXPECT_TRUE(TranslateMDISysAccel(g_hClient, &msg));
    EXPECT_EQ(Active(), hA);
    msg.wParam = VK_F4;
    EXPECT_TRUE(TranslateMDISysAccel(g_hClient, &msg));
    EXPECT_FALSE(IsWindow(hA));
    EXPECT_EQ(Active(), hB);
    msg.wParam = 'X';
    // A false answer tells the message loop that the key was not used and should be translated and
    // dispatched as usual.
    EXPECT_FALSE(TranslateMDISysAccel(g_hClient, &msg));
    keys[VK_CONTROL] = 0;
    // Also leaves Ctrl released for the tests that follow.
    SetKeyboardState(keys);
    msg.wParam = VK_F6;
    EXPECT_FALSE(TranslateMDISysAccel(g_hClient, &msg));   // without Ctrl it is an ordinary key
}

}  // namespace

// A client made with both scroll styles shows a bar only while a child lies beyond its edge in
// that direction, none while a child is maximised; scrolling moves the children.
TEST_F(MdiTest, TheScrollBarsFollowTheChildrenOutsideTheClient)
{
    // A second client beside the fixture's, with its own identifier 2 and no Window menu to keep
    // up. The helpers work on g_hClient, so this test addresses hClient directly.
    CLIENTCREATESTRUCT ccs{nullptr, kFirstChild};
    const HWND hClient = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                         0, 0, 600, 400, m_hFrame, reinterpret_cast<HMENU>(2), nullptr, &ccs);
    ASSERT_NE(hClient, nullptr);
    // Reads the style afresh on each call, because the client shows and hides its bars by changing
    // these two bits.
    const auto bars = [&] { return DWORD(GetWindowLongA(hClient, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL); };
    EXPECT_EQ(bars(), 0u) << "no child, no bar";
    MDICREATESTRUCTA mcs{kChildClass, "S", nullptr, 10, 10, 200, 150, 0, 0};
    const HWND hChild = reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_NE(hChild, nullptr);
    EXPECT_EQ(bars(), 0u) << "a child inside the client";

    struct ROW {
        const char* name;
        int x, y;
        DWORD dwBars;
    };
    // The child is 200 x 150 in a client of 600 x 400. At x = 500 its right edge is at 700, and at
    // y = 300 its bottom is at 450. A negative x needs the horizontal bar just the same.
    const ROW rows[] = {
        {"past the right edge", 500, 10, WS_HSCROLL},
        {"past the bottom edge", 10, 300, WS_VSCROLL},
        {"left of the origin", -50, 10, WS_HSCROLL},
        {"past both edges", 500, 300, WS_HSCROLL | WS_VSCROLL},
        {"back inside", 10, 10, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Moving the child is enough: the client must update its bars without being asked to.
        SetWindowPos(hChild, nullptr, r.x, r.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(bars(), r.dwBars);
    }

    // The horizontal bar's range covers the client and the child; the last position brings the
    // child's right edge in view, and with everything in view the bar goes.
    SetWindowPos(hChild, nullptr, 500, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(hClient, SB_HORZ, &si));
    RECT rcCli{};
    GetClientRect(hClient, &rcCli);
    EXPECT_EQ(si.nMin, 0);
    // The child's right edge is at 500 + 200 = 700, and the range includes its last value, hence
    // 699. With a page of 600 the furthest position is 700 - 600 = 100.
    EXPECT_EQ(si.nMax, 700 - 1);
    EXPECT_EQ(int(si.nPage), rcCli.right);
    EXPECT_EQ(si.nPos, 0);
    // SB_BOTTOM has the same value as SB_RIGHT, so this scrolls to the end. The child moves left
    // by 100, from 500 to 400, and its right edge comes to 600.
    SendMessageA(hClient, WM_HSCROLL, SB_BOTTOM, 0);
    RECT rc{};
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hClient, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.right, rcCli.right) << "the child's right edge at the client's";
    EXPECT_EQ(bars(), 0u) << "everything in view";

    // A maximised child fills the client; restored, it is outside again.
    SetWindowPos(hChild, nullptr, 500, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(bars(), DWORD(WS_HSCROLL));
    SendMessageA(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hChild), 0);
    EXPECT_EQ(bars(), 0u) << "a maximised child fills the client";
    SendMessageA(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hChild), 0);
    // Restoring brings back the position at x = 500, and with it the need for the bar.
    EXPECT_EQ(bars(), DWORD(WS_HSCROLL)) << "restored where it was";
    DestroyWindow(hClient);
}
