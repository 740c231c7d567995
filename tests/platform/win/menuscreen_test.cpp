// menuscreen_test.cpp: menus on the screen: the menu bar drawn into a window's image when its
// frame is painted, and tracking with pop-up windows driven by injected keys and mouse.
#include "platform/win/helpinfo.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/menuobj.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the owner heard, as "name" or "name:detail".
std::vector<std::string> s_menuScreenLog;
// Runs when the menu loop waits for input (WM_ENTERIDLE), with the pop-up shown last: a test
// acts there as the user would. Each call takes the next step.
std::vector<std::function<void(HWND hShown)>> s_menuScreenSteps;
size_t s_menuScreenStep = 0;

LRESULT CALLBACK MenuScreenOwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_NCPAINT:
        s_menuScreenLog.push_back("ncpaint");
        break;
    case WM_ENTERMENULOOP:
        s_menuScreenLog.push_back("enter");
        return 0;
    case WM_EXITMENULOOP:
        s_menuScreenLog.push_back("exit");
        return 0;
    case WM_INITMENU:
        s_menuScreenLog.push_back("initmenu");
        return 0;
    case WM_INITMENUPOPUP:
        s_menuScreenLog.push_back("initpopup:" + std::to_string(LOWORD(lParam)));
        return 0;
    case WM_UNINITMENUPOPUP:
        s_menuScreenLog.push_back("uninitpopup");
        return 0;
    case WM_MENUSELECT:
        s_menuScreenLog.push_back("select:" + (HIWORD(wParam) == 0xFFFF ? std::string("closed")
                                                                         : std::to_string(LOWORD(wParam))));
        return 0;
    case WM_HELP: {
        const auto* pInfo = reinterpret_cast<const HELPINFO*>(lParam);
        s_menuScreenLog.push_back("help:" + std::to_string(pInfo->iContextType) + ":" + std::to_string(pInfo->iCtrlId));
        return TRUE;
    }
    case WM_MEASUREITEM: {
        // Owner-drawn items are 50 pixels wide; the drawing fills the item red, blue while it
        // is the selected one, and logs the item's number.
        auto* pMis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        pMis->itemWidth = 50;
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* pDis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        HBRUSH hbr = CreateSolidBrush((pDis->itemState & ODS_SELECTED) != 0 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        FillRect(pDis->hDC, &pDis->rcItem, hbr);
        DeleteObject(hbr);
        s_menuScreenLog.push_back("drawitem:" + std::to_string(pDis->itemData));
        return TRUE;
    }
    case WM_ENTERIDLE:
        if (s_menuScreenStep < s_menuScreenSteps.size())
            s_menuScreenSteps[s_menuScreenStep++](reinterpret_cast<HWND>(lParam));
        else
            InputKeyPress(VK_ESCAPE);   // a test that ran out of steps ends the menu
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A shown, active top-level window with the bar "&File [&Open 101, &Save 102 \b Ctrl+S (grayed),
// -, &Recent [&One 201]]  &Edit (grayed) [Undo 301]  &Help [&About 401]", tracking on the
// screen switched on.
class MenuScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const ATOM s_atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = MenuScreenOwnerProc;
            wc.lpszClassName = "QmMenuScreenOwner";
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(s_atom, 0);
        InputResetKeyboard();
        m_hRecent = CreatePopupMenu();
        AppendMenuA(m_hRecent, MF_STRING, 201, "&One");
        m_hFile = CreatePopupMenu();
        AppendMenuA(m_hFile, MF_STRING, 101, "&Open");
        AppendMenuA(m_hFile, MF_STRING | MF_GRAYED, 102, "&Save\bCtrl+S");
        AppendMenuA(m_hFile, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(m_hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hRecent), "&Recent");
        HMENU hEdit = CreatePopupMenu();
        AppendMenuA(hEdit, MF_STRING, 301, "Undo");
        HMENU hHelp = CreatePopupMenu();
        AppendMenuA(hHelp, MF_STRING, 401, "&About");
        m_hBar = CreateMenu();
        AppendMenuA(m_hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hFile), "&File");
        AppendMenuA(m_hBar, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(hEdit), "&Edit");
        AppendMenuA(m_hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), "&Help");
        m_hWnd = CreateWindowExA(0, "QmMenuScreenOwner", "owner", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                                 m_hBar, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        PlatMenuTrackReset();
        s_menuScreenSteps.clear();
        s_menuScreenStep = 0;
        ShowWindow(m_hWnd, SW_SHOW);
        ASSERT_EQ(GetActiveWindow(), m_hWnd);
        s_menuScreenLog.clear();
        PlatMenuSetOnScreen(true);
    }
    void TearDown() override
    {
        s_menuScreenSteps.clear();
        PlatMenuTrackReset();
        InputResetKeyboard();
        DestroyWindow(m_hWnd);
        DestroyMenu(m_hBar);
    }
    // The command of a WM_COMMAND waiting for the owner, or 0.
    UINT MenuScreenTakeCommand()
    {
        MSG msg{};
        if (!PeekMessageA(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            return 0;
        return LOWORD(msg.wParam);
    }
    // Takes and dispatches what waits for the owner (the keys that start keyboard menu mode).
    void MenuScreenPump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_COMMAND) {
            PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // The screen rectangle of the bar item at a position.
    RECT MenuScreenBarItem(UINT uPos)
    {
        RECT rc{};
        GetMenuItemRect(m_hWnd, m_hBar, uPos, &rc);
        return rc;
    }
    HWND m_hWnd = nullptr;
    HMENU m_hBar = nullptr;
    HMENU m_hFile = nullptr;
    HMENU m_hRecent = nullptr;
};

// One key pressed at each wait of the menu loop.
void MenuScreenKeySteps(const std::vector<UINT>& keys)
{
    s_menuScreenSteps.clear();
    s_menuScreenStep = 0;
    for (UINT vk : keys)
        s_menuScreenSteps.push_back([vk](HWND) { InputKeyPress(vk); });
}

POINT MenuScreenCentre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The pixels of a top-level window's image within a rectangle of window coordinates that
// have the colour.
long MenuScreenCount(HWND hWnd, const RECT& rc, int nColor)
{
    return PixCount(WndGetSurface(hWnd), rc, GetSysColor(nColor));
}

TEST_F(MenuScreen, BarIsDrawnWhenTheFrameIsPainted)
{
    // Shown above: the bar strip holds the items, the grayed one in the grey text colour.
    RECT rcWin{};
    GetWindowRect(m_hWnd, &rcWin);
    auto toWindow = [&](RECT rc) {
        OffsetRect(&rc, -rcWin.left, -rcWin.top);
        return rc;
    };
    const RECT rcFile = toWindow(MenuScreenBarItem(0));
    const RECT rcEdit = toWindow(MenuScreenBarItem(1));
    ASSERT_FALSE(IsRectEmpty(&rcFile));
    EXPECT_EQ(rcFile.bottom - rcFile.top, GetSystemMetrics(SM_CYMENU));
    EXPECT_LT(rcFile.right, rcEdit.left + 1) << "items are laid out left to right";
    EXPECT_GT(MenuScreenCount(m_hWnd, rcFile, COLOR_MENUTEXT), 8);
    EXPECT_GT(MenuScreenCount(m_hWnd, rcFile, COLOR_MENU), 20);
    EXPECT_GT(MenuScreenCount(m_hWnd, rcEdit, COLOR_GRAYTEXT), 10);
    EXPECT_EQ(MenuScreenCount(m_hWnd, rcEdit, COLOR_MENUTEXT), 0);
    // The mnemonic's underline: a run of text pixels along one row under the letter.
    const int yUnder = rcFile.bottom - 1 - (GetSystemMetrics(SM_CYMENU) - 14) / 2;
    long nLongest = 0;
    for (int y = rcFile.top; y < rcFile.bottom; ++y) {
        const RECT rcRow{rcFile.left, y, rcFile.right, y + 1};
        nLongest = std::max(nLongest, MenuScreenCount(m_hWnd, rcRow, COLOR_MENUTEXT));
    }
    EXPECT_GE(nLongest, 4) << "the F of File is underlined (row near " << yUnder << ")";

    // The frame is painted again (WM_NCPAINT) after DrawMenuBar, SetMenu and a resize.
    struct ROW {
        const char* name;
        std::function<void()> fn;
    };
    const ROW rows[] = {
        {"DrawMenuBar", [&] { DrawMenuBar(m_hWnd); }},
        {"SetMenu", [&] { SetMenu(m_hWnd, m_hBar); }},
        {"resize", [&] { SetWindowPos(m_hWnd, nullptr, 0, 0, 420, 310, SWP_NOMOVE | SWP_NOZORDER); }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        s_menuScreenLog.clear();
        r.fn();
        EXPECT_NE(std::find(s_menuScreenLog.begin(), s_menuScreenLog.end(), "ncpaint"), s_menuScreenLog.end());
    }
    // A window without a menu bar is not sent one.
    HWND hPlain = CreateWindowExA(0, "QmMenuScreenOwner", "plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    s_menuScreenLog.clear();
    SetWindowPos(hPlain, nullptr, 0, 0, 120, 110, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(s_menuScreenLog.empty());
    DestroyWindow(hPlain);
}

// An owner-drawn item of the menu bar takes the width its owner measures and is drawn by the
// owner, with its item data, in the bar's strip; pressed, it opens its pop-up like any other.
TEST_F(MenuScreen, OwnerDrawnBarItemsAreMeasuredAndDrawnByTheOwner)
{
    HMENU hTools = CreatePopupMenu();
    AppendMenuA(hTools, MF_STRING, 501, "&Spell");
    HMENU hBar = CreateMenu();
    AppendMenuA(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&File");
    AppendMenuA(hBar, MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(hTools), reinterpret_cast<LPCSTR>(77));
    const HWND hWnd = CreateWindowExA(0, "QmMenuScreenOwner", "owner drawn", WS_OVERLAPPEDWINDOW, 120, 120, 400, 300,
                                      nullptr, hBar, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    s_menuScreenLog.clear();
    ShowWindow(hWnd, SW_SHOW);
    EXPECT_NE(std::find(s_menuScreenLog.begin(), s_menuScreenLog.end(), "drawitem:77"), s_menuScreenLog.end());
    RECT rcItem{};
    ASSERT_TRUE(GetMenuItemRect(hWnd, hBar, 1, &rcItem));
    EXPECT_EQ(rcItem.right - rcItem.left, 50);
    EXPECT_EQ(rcItem.bottom - rcItem.top, GetSystemMetrics(SM_CYMENU));
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    RECT rcInWindow = rcItem;
    OffsetRect(&rcInWindow, -rcWin.left, -rcWin.top);
    EXPECT_EQ(PixCount(WndGetSurface(hWnd), rcInWindow, RGB(255, 0, 0)), 50 * GetSystemMetrics(SM_CYMENU));

    // A press on it opens its pop-up below it, drawn selected meanwhile; the pick arrives.
    long nSelected = 0;
    s_menuScreenSteps = {
        [&](HWND) {
            nSelected = PixCount(WndGetSurface(hWnd), rcInWindow, RGB(0, 0, 255));
            InputKeyPress(VK_DOWN);
        },
        [](HWND) { InputKeyPress(VK_RETURN); },
    };
    s_menuScreenStep = 0;
    const POINT pt = MenuScreenCentre(rcItem);
    InputMouseClick(pt.x, pt.y);
    MSG msg{};
    UINT uCommand = 0;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.hwnd == hWnd && msg.message == WM_COMMAND) {
            uCommand = LOWORD(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(uCommand, 501u);
    EXPECT_EQ(nSelected, 50 * GetSystemMetrics(SM_CYMENU)) << "the open item is drawn selected";
    DestroyWindow(hWnd);
    DestroyMenu(hBar);
}

TEST_F(MenuScreen, PopupIsAnOwnedWindowSizedToItsItemsAndKeysChoose)
{
    // Down highlights Open, Enter chooses it.
    HWND hShown = nullptr;
    RECT rcShown{};
    bool bActive = true;
    long nHighlight = 0;
    s_menuScreenSteps = {
        [&](HWND h) {
            hShown = h;
            GetWindowRect(h, &rcShown);
            bActive = GetActiveWindow() == h;
            InputKeyPress(VK_DOWN);
        },
        [&](HWND h) {
            // Open is highlighted: its band is in the highlight colour.
            RECT rc{};
            GetClientRect(h, &rc);
            nHighlight = PixCount(WndGetSurface(h), rc, GetSysColor(COLOR_HIGHLIGHT));
            InputKeyPress(VK_RETURN);
        },
    };
    EXPECT_EQ(TrackPopupMenu(m_hFile, TPM_RETURNCMD, 150, 160, 0, m_hWnd, nullptr), 101);
    ASSERT_NE(hShown, nullptr);
    EXPECT_FALSE(bActive) << "the pop-up is never activated";
    EXPECT_EQ(rcShown.left, 150);
    EXPECT_EQ(rcShown.top, 160);
    EXPECT_GT(rcShown.bottom - rcShown.top, 3 * GetSystemMetrics(SM_CYMENU));
    EXPECT_GT(nHighlight, 100);
    EXPECT_FALSE(IsWindow(hShown)) << "the pop-up window goes when the menu ends";
    const std::vector<std::string> expected = {"enter", "initmenu", "initpopup:0", "select:101",
                                               "uninitpopup", "select:closed", "exit"};
    EXPECT_EQ(s_menuScreenLog, expected);
}

TEST_F(MenuScreen, KeysWalkPopupsAndSubMenus)
{
    struct ROW {
        const char* name;
        std::vector<UINT> keys;   // one key per idle step
        UINT uExpected;
    };
    const ROW rows[] = {
        {"separator skipped, sub-menu by Right", {VK_UP, VK_RIGHT, VK_RETURN}, 201},
        {"mnemonic of a sub-menu opens it, then chooses", {'R', 'O'}, 201},
        {"grayed item cannot be chosen", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
        {"mnemonic of a grayed item chooses nothing", {'S', VK_ESCAPE}, 0},
        {"Left closes the sub-menu, Escape the menu", {VK_UP, VK_RIGHT, VK_LEFT, VK_ESCAPE}, 0},
        {"Escape with nothing chosen", {VK_ESCAPE}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MenuScreenKeySteps(r.keys);
        EXPECT_EQ(TrackPopupMenu(m_hFile, TPM_RETURNCMD, 150, 160, 0, m_hWnd, nullptr), static_cast<BOOL>(r.uExpected));
        EXPECT_EQ(s_menuScreenStep, r.keys.size()) << "every step was taken";
    }
}

TEST_F(MenuScreen, MouseHighlightsOpensAndChooses)
{
    // Over Recent the sub-menu opens beside it; a release on One chooses it; the command is
    // posted.
    RECT rcPopup{};
    RECT rcSub{};
    s_menuScreenSteps = {
        [&](HWND h) {
            GetWindowRect(h, &rcPopup);
            // Recent is the fourth item: below two lines and a separator.
            const int cy = GetSystemMetrics(SM_CYMENU);
            InputMouseMove(rcPopup.left + 20, rcPopup.top + 3 + 2 * cy + cy / 2 + cy / 2);
        },
        [&](HWND h) {
            GetWindowRect(h, &rcSub);
            InputMouseClick(rcSub.left + 20, rcSub.top + 3 + GetSystemMetrics(SM_CYMENU) / 2);
        },
    };
    EXPECT_EQ(TrackPopupMenu(m_hFile, 0, 150, 160, 0, m_hWnd, nullptr), TRUE);
    EXPECT_EQ(MenuScreenTakeCommand(), 201u);
    EXPECT_GE(rcSub.left, rcPopup.right - 6) << "the sub-menu sits beside its parent";
    EXPECT_EQ(GetCapture(), nullptr) << "the capture is given back";

    // A press outside every pop-up closes them all without a choice.
    s_menuScreenSteps = {
        [&](HWND) { InputMouseClick(110, 280); },
    };
    s_menuScreenStep = 0;
    EXPECT_EQ(TrackPopupMenu(m_hFile, TPM_RETURNCMD, 300, 120, 0, m_hWnd, nullptr), 0);
}

TEST_F(MenuScreen, PopupIsKeptInsideTheWorkArea)
{
    RECT rcWork{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    RECT rcShown{};
    s_menuScreenSteps = {[&](HWND h) {
        GetWindowRect(h, &rcShown);
        InputKeyPress(VK_ESCAPE);
    }};
    TrackPopupMenu(m_hFile, TPM_RETURNCMD, rcWork.right - 5, rcWork.bottom - 5, 0, m_hWnd, nullptr);
    EXPECT_LE(rcShown.right, rcWork.right);
    EXPECT_LE(rcShown.bottom, rcWork.bottom);
    EXPECT_GT(rcShown.right - rcShown.left, 20);
}

TEST_F(MenuScreen, BarKeyboardModeAndMnemonics)
{
    struct ROW {
        const char* name;
        std::function<void()> start;   // the keys that enter the menu, pumped to the window
        std::vector<UINT> keys;        // then one key per idle step
        UINT uExpected;
    };
    auto altAlone = [] {
        InputKeyDown(VK_MENU);
        InputKeyUp(VK_MENU);
    };
    auto altH = [] {
        InputKeyDown(VK_MENU);
        InputKeyPress('H');
        InputKeyUp(VK_MENU);
    };
    const ROW rows[] = {
        {"Alt, Down opens File, Enter chooses Open", altAlone, {VK_DOWN, VK_RETURN}, 101},
        {"F10, Right skips nothing: Edit is grayed but on the bar", [] { InputKeyPress(VK_F10); },
         {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 401},
        {"Alt+H opens Help with About highlighted", altH, {VK_RETURN}, 401},
        {"Right moves between open pop-ups", altH, {VK_RIGHT, VK_RETURN}, 101},
        {"Escape closes one level, then the mode", altH, {VK_ESCAPE, VK_ESCAPE}, 0},
        {"a mnemonic on the bar opens its pop-up", altAlone, {'F', 'O'}, 101},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MenuScreenKeySteps(r.keys);
        r.start();
        MenuScreenPump();
        EXPECT_EQ(s_menuScreenStep, r.keys.size()) << "every step was taken";
        EXPECT_EQ(MenuScreenTakeCommand(), r.uExpected);
    }
}

// Alt+Space opens the window's system menu at its top left corner, on the screen or answered by
// a test's queued choice headless; the choice arrives as WM_SYSCOMMAND, never WM_COMMAND.
TEST_F(MenuScreen, AltSpaceOpensTheSystemMenu)
{
    auto takeSysCommand = [this] {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == m_hWnd && (msg.message == WM_SYSCOMMAND || msg.message == WM_COMMAND))
                return msg.message == WM_SYSCOMMAND ? UINT(msg.wParam & 0xFFF0) : 0u;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return 0u;
    };
    auto altSpace = [] {
        InputKeyDown(VK_MENU);
        InputKeyPress(VK_SPACE);
        InputKeyUp(VK_MENU);
    };
    RECT rcShown{};
    s_menuScreenSteps = {
        [&](HWND h) {
            GetWindowRect(h, &rcShown);
            InputKeyPress(VK_UP);     // from nothing highlighted, Up reaches the last item
        },
        [](HWND) { InputKeyPress(VK_RETURN); },
    };
    altSpace();
    EXPECT_EQ(takeSysCommand(), UINT(SC_CLOSE));
    EXPECT_EQ(s_menuScreenStep, 2u);
    RECT rcWin{};
    GetWindowRect(m_hWnd, &rcWin);
    EXPECT_EQ(rcShown.left, rcWin.left);
    EXPECT_EQ(rcShown.top, rcWin.top);

    PlatMenuSetOnScreen(false);
    s_menuScreenSteps.clear();
    s_menuScreenStep = 0;
    PlatMenuChooseNext(SC_MINIMIZE);
    altSpace();
    EXPECT_EQ(takeSysCommand(), UINT(SC_MINIMIZE));
    EXPECT_EQ(s_menuScreenStep, 0u) << "headless, nothing was shown";
}

// F1 in an open menu asks the owner for help on the highlighted item (WM_HELP for a menu item,
// its command) and the menu stays open; with nothing highlighted it asks nothing.
TEST_F(MenuScreen, F1AsksForHelpOnTheHighlightedItem)
{
    s_menuScreenSteps = {
        [](HWND) { InputKeyPress(VK_F1); },        // File open, Open highlighted
        [](HWND) { InputKeyPress(VK_ESCAPE); },
        [](HWND) { InputKeyPress(VK_F1); },        // back on the bar: nothing highlighted below
        [](HWND) { InputKeyPress(VK_ESCAPE); },
    };
    s_menuScreenStep = 0;
    InputKeyDown(VK_MENU);
    InputKeyPress('F');
    InputKeyUp(VK_MENU);
    MenuScreenPump();
    EXPECT_EQ(s_menuScreenStep, 4u) << "the menu stayed open after F1";
    std::vector<std::string> helps;
    for (const std::string& s : s_menuScreenLog)
        if (s.rfind("help:", 0) == 0)
            helps.push_back(s);
    EXPECT_EQ(helps, std::vector<std::string>{"help:2:101"});
    EXPECT_EQ(MenuScreenTakeCommand(), 0u);
}

TEST_F(MenuScreen, PressOnTheBarOpensTheItemBelowIt)
{
    const RECT rcHelp = MenuScreenBarItem(2);
    RECT rcShown{};
    std::string strHighlightFirst;
    s_menuScreenSteps = {
        [&](HWND h) {
            GetWindowRect(h, &rcShown);
            InputMouseClick(rcShown.left + 10, rcShown.top + 3 + GetSystemMetrics(SM_CYMENU) / 2);
        },
    };
    const POINT pt = MenuScreenCentre(rcHelp);
    InputMouseClick(pt.x, pt.y);
    MenuScreenPump();
    EXPECT_EQ(MenuScreenTakeCommand(), 401u);
    EXPECT_EQ(rcShown.left, rcHelp.left);
    EXPECT_EQ(rcShown.top, rcHelp.bottom);
    const std::vector<std::string> expected = {"enter", "initmenu", "select:2", "initpopup:2", "select:401",
                                               "uninitpopup", "select:closed", "exit"};
    std::vector<std::string> menuOnly;
    for (const std::string& s : s_menuScreenLog) {
        if (s != "ncpaint")
            menuOnly.push_back(s);
    }
    EXPECT_EQ(menuOnly, expected);
}

TEST_F(MenuScreen, QueuedChoiceAndHeadlessStillAnswerWithoutWindows)
{
    // A test's queued choice wins over the screen: no idle step runs.
    PlatMenuChooseNext(101);
    EXPECT_EQ(TrackPopupMenu(m_hFile, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 101);
    EXPECT_EQ(s_menuScreenStep, 0u);
    // Switched off (and no presenter), tracking answers nothing at once; Alt does nothing.
    PlatMenuSetOnScreen(false);
    EXPECT_EQ(TrackPopupMenu(m_hFile, TPM_RETURNCMD, 0, 0, 0, m_hWnd, nullptr), 0);
    InputKeyDown(VK_MENU);
    InputKeyUp(VK_MENU);
    s_menuScreenLog.clear();
    MenuScreenPump();
    EXPECT_TRUE(s_menuScreenLog.empty());
    EXPECT_EQ(s_menuScreenStep, 0u);
}

}  // namespace

namespace {

// An item given check pictures (SetMenuItemBitmaps) shows the one of its state in the check
// column, instead of the check mark: the picture's black pixels in the text colour, its white
// ones in the item's background; without pictures the mark is drawn as before.
TEST(MenuCheckPictures, TheStatesPictureStandsInTheCheckColumn)
{
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    const int cyCheck = GetSystemMetrics(SM_CYMENUCHECK);
    // Unchecked: a black square in the picture's left half; checked: in its right half.
    auto picture = [&](bool bRight) {
        HBITMAP hbm = CreateBitmap(cxCheck, cyCheck, 1, 1, nullptr);
        HDC hdc = CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = SelectObject(hdc, hbm);
        PatBlt(hdc, 0, 0, cxCheck, cyCheck, WHITENESS);
        PatBlt(hdc, bRight ? cxCheck / 2 : 0, 0, cxCheck / 2, cyCheck, BLACKNESS);
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
        return hbm;
    };
    HBITMAP hbmUnchecked = picture(false);
    HBITMAP hbmChecked = picture(true);
    HMENU hPopup = CreatePopupMenu();
    AppendMenuA(hPopup, MF_STRING, 11, "Left");
    AppendMenuA(hPopup, MF_STRING | MF_CHECKED, 12, "Right");
    AppendMenuA(hPopup, MF_STRING | MF_CHECKED, 13, "Plain");
    ASSERT_TRUE(SetMenuItemBitmaps(hPopup, 11, MF_BYCOMMAND, hbmUnchecked, hbmChecked));
    ASSERT_TRUE(SetMenuItemBitmaps(hPopup, 12, MF_BYCOMMAND, hbmUnchecked, hbmChecked));
    const MENUVIEW view = MenuView(hPopup);
    ASSERT_EQ(view.items.size(), 3u);
    const int cy = cyCheck + 8;
    const RECT rc{0, 0, 120, cy};
    const COLORREF crText = GetSysColor(COLOR_MENUTEXT);
    const COLORREF crBack = GetSysColor(COLOR_MENU);
    auto rgb = [](COLORREF cr) { return uint32_t(GetRValue(cr)) << 16 | uint32_t(GetGValue(cr)) << 8 | GetBValue(cr); };
    const int yMid = cy / 2;
    const int xLeft = cxCheck / 4;
    const int xRight = cxCheck / 2 + cxCheck / 4;
    const struct {
        size_t iItem;
        uint32_t left, right;
    } rows[] = {
        {0, rgb(crText), rgb(crBack)},   // unchecked: its picture's left half
        {1, rgb(crBack), rgb(crText)},   // checked: the other picture
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.iItem);
        DibDc dc(120, cy);
        MenuPopupPaintItem(nullptr, hPopup, dc.hdc, view.items[row.iItem], rc, 110, false);
        EXPECT_EQ(dc.At(xLeft, yMid) & 0xFFFFFF, row.left);
        EXPECT_EQ(dc.At(xRight, yMid) & 0xFFFFFF, row.right);
    }
    // Without pictures a checked item keeps its tick, which does not fill the column's corner.
    DibDc dc(120, cy);
    MenuPopupPaintItem(nullptr, hPopup, dc.hdc, view.items[2], rc, 110, false);
    EXPECT_EQ(dc.At(0, (cy - cyCheck) / 2) & 0xFFFFFF, rgb(crBack));
    DestroyMenu(hPopup);
    DeleteObject(hbmUnchecked);
    DeleteObject(hbmChecked);
}

}  // namespace
