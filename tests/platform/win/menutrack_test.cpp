// menutrack_test.cpp: headless tracking of pop-up menus and the menus of windows: what the
// owner is sent and in which order, owner-drawn items, the chosen command and how it arrives.
#include "platform/win/menu.h"

#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs menu tracking with no user at the screen: a choice is queued with PlatMenuChooseNext or
// supplied by a chooser, then TrackPopupMenu or PlatMenuBarSelect runs to its end. Meanwhile the
// menu messages reach OwnerProc, which adds an entry to s_log and then calls s_fnOnMessage, so a
// test can compare the whole order or interfere halfway. The log and the hook are globals shared
// by the tests, so the fixture clears them and the tracking state around each one. A choice has to
// be set before the tracking call that is to use it.
constexpr DWORD kErrorPopupAlreadyActive = 1446;

// The menu messages the owner received, in order, as "name" or "name:detail".
std::vector<std::string> s_log;
// Runs inside the owner's procedure for every logged message, so a test can act as the
// program's handler would.
std::function<void(UINT, WPARAM, LPARAM)> s_fnOnMessage;
// Sizes the owner gives owner-drawn items, and the colour it fills them with.
constexpr UINT kDrawnWidth = 40;
constexpr UINT kDrawnHeight = 15;
constexpr COLORREF kDrawnColor = RGB(10, 200, 30);

// The empty string tells OwnerProc that a message is not logged and goes to DefWindowProcA. A new
// case here therefore also takes that message away from the default procedure and adds entries to
// the exact lists the tests compare.
std::string Name(UINT uMsg)
{
    switch (uMsg) {
    case WM_ENTERMENULOOP: return "enter";
    case WM_EXITMENULOOP: return "exit";
    case WM_INITMENU: return "initmenu";
    case WM_INITMENUPOPUP: return "initpopup";
    case WM_UNINITMENUPOPUP: return "uninitpopup";
    case WM_MEASUREITEM: return "measure";
    case WM_DRAWITEM: return "draw";
    case WM_MENUSELECT: return "select";
    default: return "";
    }
}

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const std::string strName = Name(uMsg);
    if (strName.empty())
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    std::string strEntry = strName;
    if (uMsg == WM_MEASUREITEM) {
        auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        strEntry += ":" + std::to_string(pmis->itemID);
        // The layout of the popup comes from these answers: the pixel checks rely on an
        // owner-drawn item being 15 high.
        pmis->itemWidth = kDrawnWidth;
        pmis->itemHeight = kDrawnHeight;
    } else if (uMsg == WM_DRAWITEM) {
        auto* pdis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // The "s" marks a draw in the selected state, so "draw:303" and "draw:303s" tell the two
        // passes over one item apart.
        strEntry += ":" + std::to_string(pdis->itemID) + ((pdis->itemState & ODS_SELECTED) ? "s" : "");
        HBRUSH hbr = CreateSolidBrush((pdis->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : kDrawnColor);
        FillRect(pdis->hDC, &pdis->rcItem, hbr);
        DeleteObject(hbr);
    } else if (uMsg == WM_MENUSELECT) {
        // A high word of 0xFFFF marks the closing of the menu. Otherwise the low word is a
        // command, or the position for an item that opens a sub-menu: "select:201" is Deep,
        // "select:2" is More.
        strEntry += ":" + (HIWORD(wParam) == 0xFFFF ? std::string("closed") : std::to_string(LOWORD(wParam)));
    } else if (uMsg == WM_INITMENUPOPUP) {
        // The low word is the position of the item that opens this popup, and a non-zero high word
        // marks the window's system menu, as in "initpopup:0sys".
        strEntry += ":" + std::to_string(LOWORD(lParam)) + (HIWORD(lParam) ? "sys" : "");
    }
    // The entry is stored before the hook runs, so whatever the hook sets off is logged after the
    // message that caused it.
    s_log.push_back(strEntry);
    if (s_fnOnMessage)
        s_fnOnMessage(uMsg, wParam, lParam);
    return 0;
}

// A top-level owner window, a popup "Open(101) Save(102, grayed) More[Deep(201)]" and a
// clean record of tracking for each test.
class MenuTrack : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A window class can be registered only once under its name, so the static keeps the one
        // result for all tests of the process.
        static const ATOM s_atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = OwnerProc;
            wc.lpszClassName = "QmMenuTrackOwner";
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(s_atom, 0);
        m_hWnd = CreateWindowExA(0, "QmMenuTrackOwner", "owner", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_hMore = CreatePopupMenu();
        AppendMenuA(m_hMore, MF_STRING, 201, "Deep");
        m_hMenu = CreatePopupMenu();
        AppendMenuA(m_hMenu, MF_STRING, 101, "Open");
        AppendMenuA(m_hMenu, MF_STRING | MF_GRAYED, 102, "Save");
        // With MF_POPUP the id parameter carries the sub-menu's handle. From here on m_hMore
        // belongs to m_hMenu and is destroyed with it, which is why TearDown destroys only
        // m_hMenu. More sits at position 2, the number the select and initpopup entries show.
        AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hMore), "More");
        PlatMenuTrackReset();
        // Cleared after the window is made, so that nothing logged during its creation counts as
        // tracking.
        s_log.clear();
        s_fnOnMessage = nullptr;
    }
    void TearDown() override
    {
        // The hook may hold references to locals of a test that has already returned, so it must
        // go before the calls below can send messages.
        s_fnOnMessage = nullptr;
        PlatMenuTrackReset();
        DestroyMenu(m_hMenu);
        DestroyWindow(m_hWnd);
    }
    // The command of a WM_COMMAND (or WM_SYSCOMMAND) waiting for the owner, or 0.
    UINT TakeCommand(UINT uMsg = WM_COMMAND)
    {
        MSG msg{};
        // The same message as lower and upper bound takes out just that kind and leaves other
        // messages queued.
        if (!PeekMessageA(&msg, m_hWnd, uMsg, uMsg, PM_REMOVE))
            return 0;
        return LOWORD(msg.wParam);
    }
    HWND m_hWnd = nullptr;
    HMENU m_hMenu = nullptr;
    HMENU m_hMore = nullptr;
};

TEST_F(MenuTrack, ChosenItemIsAnsweredOrPosted)
{
    struct ROW {
        const char* name;
        UINT uChoice;
        UINT uFlags;
        // With TPM_RETURNCMD this is the command itself, or 0 for none. Without it, TRUE says only
        // that tracking ran: the grayed item gives TRUE although nothing is posted.
        BOOL nExpectedResult;
        UINT uExpectedPosted;
        // The tracking record keeps the choice even where the owner is not told: with TPM_NONOTIFY
        // 101 is recorded and 0 posted.
        UINT uExpectedChosen;
    };
    const ROW rows[] = {
        {"return command", 101, TPM_RETURNCMD | TPM_RIGHTBUTTON, 101, 0, 101},
        {"posted command", 101, TPM_RIGHTBUTTON, TRUE, 101, 101},
        {"item in a sub-menu", 201, TPM_RETURNCMD, 201, 0, 201},
        {"grayed item cannot be chosen", 102, TPM_RETURNCMD, 0, 0, 0},
        {"grayed item posts nothing", 102, 0, TRUE, 0, 0},
        {"nothing chosen", 0, TPM_RETURNCMD, 0, 0, 0},
        {"command not in the menu", 999, 0, TRUE, 0, 0},
        {"no notification posts nothing", 101, TPM_NONOTIFY, TRUE, 0, 101},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PlatMenuChooseNext(r.uChoice);
        EXPECT_EQ(TrackPopupMenu(m_hMenu, r.uFlags, 5, 6, 0, m_hWnd, nullptr), r.nExpectedResult);
        // Taking the command also empties the queue, so one row's post cannot be mistaken for the
        // next row's.
        EXPECT_EQ(TakeCommand(), r.uExpectedPosted);
        const std::vector<PLATMENUTRACK> last = PlatMenuTracks(1);
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0].uChosen, r.uExpectedChosen);
        EXPECT_EQ(last[0].x, 5);
    }
}

TEST_F(MenuTrack, OwnerHearsInitFirstThenMeasureDrawAndClose)
{
    HMENU hPopup = CreatePopupMenu();
    // For an owner-drawn item the last parameter is a value of the program's own, not a text, so
    // any number will do.
    AppendMenuA(hPopup, MF_OWNERDRAW, 301, reinterpret_cast<LPCSTR>(0x1234));
    AppendMenuA(hPopup, MF_STRING, 302, "Plain");
    AppendMenuA(hPopup, MF_OWNERDRAW, 303, reinterpret_cast<LPCSTR>(0x5678));
    PlatMenuChooseNext(303);
    EXPECT_EQ(TrackPopupMenu(hPopup, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 303);
    const std::vector<std::string> expected = {
        "enter", "initmenu", "initpopup:0",
        "measure:301", "measure:303",   // every owner-drawn item is measured before any is drawn
        "draw:301", "draw:303",
        "select:303", "draw:303s",      // the chosen item is drawn again, selected
        "uninitpopup", "select:closed", "exit",
    };
    EXPECT_EQ(s_log, expected);

    // The items were drawn into the popup's image at the places their sizes give.
    HBITMAP hbm = PlatMenuLastImage();
    ASSERT_NE(hbm, nullptr);
    EXPECT_EQ(PixAt(hbm, 1, 1), kDrawnColor);
    // The third item starts below one drawn item and one text item: with a menu height of 20 that
    // is 15 + 20 = 35, and the pixel is read at row 36.
    const int yThird = static_cast<int>(kDrawnHeight) + GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(PixAt(hbm, 1, yThird + 1), RGB(255, 0, 0)) << "the selected item is drawn last";
    EXPECT_EQ(PixAt(hbm, 1, static_cast<int>(kDrawnHeight) + 1), GetSysColor(COLOR_MENU))
        << "a text item is left in the menu colour";
    DestroyMenu(hPopup);
}

TEST_F(MenuTrack, SubMenuOnTheWayIsInitialisedWithItsIndex)
{
    // Deep lies inside More, so the way there selects position 2, opens that popup and only then
    // selects 201. Two popups were opened, hence two "uninitpopup" entries.
    PlatMenuChooseNext(201);
    EXPECT_EQ(TrackPopupMenu(m_hMenu, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 201);
    const std::vector<std::string> expected = {
        "enter", "initmenu", "initpopup:0", "select:2", "initpopup:2", "select:201",
        "uninitpopup", "uninitpopup", "select:closed", "exit",
    };
    EXPECT_EQ(s_log, expected);
}

TEST_F(MenuTrack, HandlersChangeTheMenuBeforeTheChoiceIsMade)
{
    // The program enables items in its WM_INITMENUPOPUP handler: a grayed item it enables
    // there can be chosen.
    s_fnOnMessage = [this](UINT uMsg, WPARAM wParam, LPARAM) {
        // The handle is compared because WM_INITMENUPOPUP comes for sub-menus too.
        if (uMsg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == m_hMenu)
            EnableMenuItem(m_hMenu, 102, MF_ENABLED);
    };
    UINT uStateSeen = 0;
    PlatMenuSetChooser([&uStateSeen](HMENU hMenu, HWND) {
        uStateSeen = GetMenuState(hMenu, 102, MF_BYCOMMAND);
        return 102u;
    });
    EXPECT_EQ(TrackPopupMenu(m_hMenu, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 102);
    // MF_ENABLED is 0, so the test is that no state bit, grayed included, is left on the item.
    EXPECT_EQ(uStateSeen, static_cast<UINT>(MF_ENABLED)) << "the chooser sees the menu after the init handlers";

    // A queued choice wins over the chooser.
    PlatMenuChooseNext(101);
    // The chooser is still set and would answer 102, so 101 can only come from the queue.
    EXPECT_EQ(TrackPopupMenu(m_hMenu, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 101);
}

TEST_F(MenuTrack, EndMenuAndNestedTracking)
{
    // Starts as TRUE so that the check below fails if the hook never runs.
    BOOL bNested = TRUE;
    DWORD dwNestedError = 0;
    s_fnOnMessage = [&](UINT uMsg, WPARAM, LPARAM) {
        if (uMsg != WM_INITMENUPOPUP)
            return;
        bNested = TrackPopupMenu(m_hMore, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr);
        // Read before EndMenu, which could change the last error.
        dwNestedError = GetLastError();
        EndMenu();
    };
    PlatMenuChooseNext(101);
    EXPECT_EQ(TrackPopupMenu(m_hMenu, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 0) << "ended from a handler";
    EXPECT_FALSE(bNested);
    EXPECT_EQ(dwNestedError, kErrorPopupAlreadyActive);
    // Ending from a handler still runs the closing messages, so the owner's enter and exit stay
    // paired.
    EXPECT_EQ(s_log.back(), "exit");

    // Tracking works again once the first has ended; the choice was used up.
    s_fnOnMessage = nullptr;
    PlatMenuChooseNext(101);
    EXPECT_EQ(TrackPopupMenu(m_hMenu, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 101);

    // Cleared so that the error read next must come from the failing call. The first call has a
    // bad menu, the second a good menu and a bad window, and each reports its own error.
    SetLastError(0);
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x4), 0, 0, 0, 0, m_hWnd, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(TrackPopupMenu(m_hMenu, 0, 0, 0, 0, reinterpret_cast<HWND>(0x4), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(MenuTrack, MenuBarTakesClientRoomAndAnswersThroughWmCommand)
{
    RECT rcBefore{};
    GetClientRect(m_hWnd, &rcBefore);
    HMENU hBar = CreateMenu();
    AppendMenuA(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hMenu), "File");
    ASSERT_TRUE(SetMenu(m_hWnd, hBar));
    EXPECT_EQ(GetMenu(m_hWnd), hBar);
    RECT rcAfter{};
    GetClientRect(m_hWnd, &rcAfter);
    // A client rectangle starts at 0, so the drop in its bottom is the height given to the bar:
    // one menu row.
    EXPECT_EQ(rcBefore.bottom - rcAfter.bottom, GetSystemMetrics(SM_CYMENU));

    // Unlike a popup, the bar first selects its own item, "select:0", before File opens. The
    // command is posted, so it is fetched with TakeCommand.
    ASSERT_TRUE(PlatMenuBarSelect(m_hWnd, 201));
    EXPECT_EQ(TakeCommand(), 201u);
    const std::vector<std::string> expected = {
        "enter", "initmenu", "select:0", "initpopup:0", "select:2", "initpopup:2", "select:201",
        "uninitpopup", "uninitpopup", "select:closed", "exit",
    };
    EXPECT_EQ(s_log, expected);
    EXPECT_FALSE(PlatMenuBarSelect(m_hWnd, 102)) << "grayed";
    EXPECT_EQ(TakeCommand(), 0u);

    // The bar is the caller's: SetMenu(null) gives the room back and leaves the menu alive.
    ASSERT_TRUE(SetMenu(m_hWnd, nullptr));
    EXPECT_TRUE(IsMenu(hBar));
    GetClientRect(m_hWnd, &rcAfter);
    EXPECT_EQ(rcAfter.bottom, rcBefore.bottom);
    // DestroyMenu also destroys attached sub-menus. Without this step m_hMenu would go with the
    // bar and TearDown would destroy it a second time.
    RemoveMenu(hBar, 0, MF_BYPOSITION);   // m_hMenu stays the fixture's
    DestroyMenu(hBar);
}

TEST_F(MenuTrack, ChildWindowsHaveNoMenuBar)
{
    // For a WS_CHILD window the menu parameter is the child's id, here 7, and GetMenu must not
    // hand that back as a handle.
    HWND hChild = CreateWindowExA(0, "QmMenuTrackOwner", "child", WS_CHILD, 0, 0, 10, 10, m_hWnd,
                                  reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(hChild, nullptr);
    EXPECT_EQ(GetMenu(hChild), nullptr) << "a child's id is no menu";
    EXPECT_FALSE(SetMenu(hChild, m_hMenu));
    DestroyWindow(hChild);
}

TEST_F(MenuTrack, SystemMenuCommandsArriveAsSysCommand)
{
    HMENU hSys = GetSystemMenu(m_hWnd, FALSE);
    ASSERT_NE(hSys, nullptr);
    EXPECT_EQ(GetSystemMenu(m_hWnd, FALSE), hSys) << "one copy per window";
    // GetMenuState answers -1 for an item that is not there, so this shows that the menu holds
    // SC_CLOSE.
    EXPECT_NE(GetMenuState(hSys, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    PlatMenuChooseNext(SC_CLOSE);
    EXPECT_TRUE(TrackPopupMenu(hSys, 0, 0, 0, 0, m_hWnd, nullptr));
    // The message is taken from the queue and never dispatched. OwnerProc would pass it to
    // DefWindowProcA, which closes the window the checks below still need.
    EXPECT_EQ(TakeCommand(WM_SYSCOMMAND), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(TakeCommand(WM_COMMAND), 0u);
    EXPECT_NE(std::find(s_log.begin(), s_log.end(), "initpopup:0sys"), s_log.end());

    EXPECT_EQ(GetSystemMenu(m_hWnd, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(hSys)) << "reverting drops the window's copy";
}

}  // namespace
