// menuloop.cpp: menus tracked on the screen. Each open pop-up is a window of its own (owned by
// the tracking window, never activated), drawn from the menu's items; the loop takes the
// thread's input itself, with the mouse captured, until an item is chosen or the menu is
// dismissed. The owner gets the messages of the headless tracking (menutrack.cpp), in the
// order a user's moves cause them.
#include "platform/win/menuobj.h"

#include "platform/win/cursor.h"
#include "platform/win/helpinfo.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

constexpr char kMlPopupClass[] = "#32768";
constexpr int kMlBorder = 3;                // the raised edge around a pop-up's items
constexpr UINT kMlMenuClosed = 0xFFFF;      // WM_MENUSELECT's flags word when a menu closes

struct MLLEVEL {
    HMENU hMenu = nullptr;
    HWND hWnd = nullptr;       // the pop-up window
    MENUVIEW view;
    POPUPLAYOUT layout;        // item rectangles inside the edge
    RECT rcScreen{};
    int iSel = -1;
};

struct MLSESSION {
    HWND hOwner = nullptr;     // gets the messages and the command
    HWND hTop = nullptr;       // the owner's top-level window: owns the pop-ups, holds the capture
    HMENU hRoot = nullptr;
    bool bBar = false;
    bool bNotify = true;
    std::vector<MLLEVEL> levels;
    int iBarSel = -1;
    int iBarPressed = -1;      // the bar item whose pop-up a press opened (a second press closes it)
    bool bDone = false;
    UINT uChoice = 0;
    bool bSystem = false;
};

// The session this thread tracks now: the pop-up windows paint from it.
thread_local MLSESSION* t_pMlSession = nullptr;

bool MlSelectable(const ITEMVIEW& item)
{
    return (item.fType & MFT_SEPARATOR) == 0;
}

bool MlEnabled(const ITEMVIEW& item)
{
    return (item.fState & (MF_GRAYED | MF_DISABLED)) == 0;
}

void MlPaintLevel(const MLSESSION& s, const MLLEVEL& lv, HDC hdc)
{
    RECT rc{};
    GetClientRect(lv.hWnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_MENU));
    DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
    HFONT hFont = MenuCreateFont();
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    for (size_t i = 0; i < lv.view.items.size() && i < lv.layout.rects.size(); ++i) {
        RECT rcItem = lv.layout.rects[i];
        OffsetRect(&rcItem, kMlBorder, kMlBorder);
        MenuPopupPaintItem(s.hOwner, lv.hMenu, hdc, lv.view.items[i], rcItem, lv.layout.xShortcutRight + kMlBorder,
                           static_cast<int>(i) == lv.iSel);
    }
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
}

void MlRepaint(const MLSESSION& s, const MLLEVEL& lv)
{
    HDC hdc = GetDC(lv.hWnd);
    if (hdc == nullptr)
        return;
    MlPaintLevel(s, lv, hdc);
    ReleaseDC(lv.hWnd, hdc);
}

LRESULT CALLBACK MlPopupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr && t_pMlSession != nullptr) {
            for (const MLLEVEL& lv : t_pMlSession->levels) {
                if (lv.hWnd == hWnd)
                    MlPaintLevel(*t_pMlSession, lv, hdc);
            }
        }
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

void MlRegisterClass()
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, kMlPopupClass, &wc))
        return;
    wc.lpfnWndProc = MlPopupProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kMlPopupClass;
    RegisterClassA(&wc);
}

RECT MlWorkArea()
{
    RECT rc{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

enum class MLPLACE { At, Below, Beside };

// Where a pop-up of the size goes: at a point (TrackPopupMenu's alignment flags), below a bar
// item, or beside its parent item (to the left when the right has no room); then moved inside
// the work area.
POINT MlPlace(SIZE sz, const RECT& rcAnchor, MLPLACE place, UINT uFlags)
{
    const RECT wa = MlWorkArea();
    POINT pt{rcAnchor.left, rcAnchor.top};
    switch (place) {
    case MLPLACE::At:
        if (uFlags & TPM_RIGHTALIGN)
            pt.x -= sz.cx;
        else if (uFlags & TPM_CENTERALIGN)
            pt.x -= sz.cx / 2;
        if (uFlags & TPM_BOTTOMALIGN)
            pt.y -= sz.cy;
        else if (uFlags & TPM_VCENTERALIGN)
            pt.y -= sz.cy / 2;
        break;
    case MLPLACE::Below:
        pt = POINT{rcAnchor.left, rcAnchor.bottom};
        if (pt.y + sz.cy > wa.bottom && rcAnchor.top - sz.cy >= wa.top)
            pt.y = rcAnchor.top - sz.cy;
        break;
    case MLPLACE::Beside:
        pt = POINT{rcAnchor.right - kMlBorder, rcAnchor.top - kMlBorder};
        if (pt.x + sz.cx > wa.right && rcAnchor.left + kMlBorder - sz.cx >= wa.left)
            pt.x = rcAnchor.left + kMlBorder - sz.cx;
        break;
    }
    pt.x = std::clamp<LONG>(pt.x, wa.left, std::max<LONG>(wa.left, wa.right - sz.cx));
    pt.y = std::clamp<LONG>(pt.y, wa.top, std::max<LONG>(wa.top, wa.bottom - sz.cy));
    return pt;
}

void MlSendSelect(const MLSESSION& s, HMENU hMenu, bool bSystem, const ITEMVIEW& item, int iPos)
{
    if (!s.bNotify)
        return;
    const UINT uSys = bSystem ? MF_SYSMENU : 0;
    const bool bSub = item.hSubMenu != nullptr;
    const UINT uFlags = item.fType | item.fState | MF_HILITE | uSys | (bSub ? MF_POPUP : 0);
    SendMessageA(s.hOwner, WM_MENUSELECT, MAKEWPARAM(bSub ? static_cast<UINT>(iPos) : item.wID, uFlags),
                 reinterpret_cast<LPARAM>(hMenu));
}

// Opens a pop-up (its WM_INITMENUPOPUP first) as a window placed by the anchor.
bool MlOpen(MLSESSION& s, HMENU hMenu, UINT uIndex, const RECT& rcAnchor, MLPLACE place, UINT uFlags)
{
    MLLEVEL lv;
    lv.hMenu = hMenu;
    lv.layout = MenuOpenPopup(s.hOwner, hMenu, uIndex, s.bNotify);
    lv.view = MenuView(hMenu);
    if (!lv.view.bLive || lv.view.items.size() != lv.layout.rects.size())
        return false;
    const LONG cxItems = lv.layout.rects.empty() ? 0 : lv.layout.rects.front().right;
    const LONG cyItems = lv.layout.rects.empty() ? 0 : lv.layout.rects.back().bottom;
    const SIZE sz{cxItems + 2 * kMlBorder, cyItems + 2 * kMlBorder};
    const POINT pt = MlPlace(sz, rcAnchor, place, uFlags);
    lv.rcScreen = RECT{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy};
    MlRegisterClass();
    lv.hWnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kMlPopupClass, "", WS_POPUP, pt.x,
                              pt.y, sz.cx, sz.cy, s.hTop, nullptr, nullptr, nullptr);
    if (lv.hWnd == nullptr)
        return false;
    s.levels.push_back(std::move(lv));
    const HWND hPopup = s.levels.back().hWnd;
    SetWindowPos(hPopup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    for (const MLLEVEL& open : s.levels) {
        if (open.hWnd == hPopup)
            MlRepaint(s, open);
    }
    return true;
}

// Closes the pop-ups from level n on, the deepest first.
void MlCloseTo(MLSESSION& s, size_t n)
{
    while (s.levels.size() > n) {
        const MLLEVEL lv = std::move(s.levels.back());
        s.levels.pop_back();
        if (IsWindow(lv.hWnd))
            DestroyWindow(lv.hWnd);
        if (s.bNotify && IsWindow(s.hOwner))
            SendMessageA(s.hOwner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(lv.hMenu), 0);
    }
}

// Highlights an item of an open pop-up (-1: none); deeper pop-ups close when it changes.
void MlSelect(MLSESSION& s, size_t iLevel, int iItem)
{
    if (iLevel >= s.levels.size())
        return;
    if (iItem >= 0 && !MlSelectable(s.levels[iLevel].view.items[static_cast<size_t>(iItem)]))
        iItem = -1;
    if (s.levels[iLevel].iSel == iItem)
        return;
    MlCloseTo(s, iLevel + 1);
    MLLEVEL& lv = s.levels[iLevel];
    lv.iSel = iItem;
    MlRepaint(s, lv);
    if (iItem >= 0) {
        const ITEMVIEW item = lv.view.items[static_cast<size_t>(iItem)];
        MlSendSelect(s, lv.hMenu, lv.view.bSystem, item, iItem);
    }
}

// The next selectable item from iFrom in the direction (wrapping), or -1.
int MlStep(const std::vector<ITEMVIEW>& items, const std::vector<RECT>* pRects, int iFrom, int nDir)
{
    const int n = static_cast<int>(items.size());
    if (iFrom < 0 && nDir < 0)
        iFrom = n;   // up from nothing starts at the last item
    for (int k = 1; k <= n; ++k) {
        const int i = ((iFrom + nDir * k) % n + n) % n;
        const bool bShown = pRects == nullptr || !IsRectEmpty(&(*pRects)[static_cast<size_t>(i)]);
        if (MlSelectable(items[static_cast<size_t>(i)]) && bShown)
            return i;
    }
    return -1;
}

// Opens the sub-menu of a pop-up's item beside it, its first item highlighted when asked.
void MlOpenSub(MLSESSION& s, size_t iLevel, int iItem, bool bSelectFirst)
{
    if (iLevel >= s.levels.size() || s.levels.size() > iLevel + 1)
        return;
    const MLLEVEL& lv = s.levels[iLevel];
    const HMENU hSub = lv.view.items[static_cast<size_t>(iItem)].hSubMenu;
    if (hSub == nullptr)
        return;
    const RECT& rcItem = lv.layout.rects[static_cast<size_t>(iItem)];
    const RECT rcAnchor{lv.rcScreen.left, lv.rcScreen.top + kMlBorder + rcItem.top, lv.rcScreen.right,
                        lv.rcScreen.top + kMlBorder + rcItem.bottom};
    if (MlOpen(s, hSub, static_cast<UINT>(iItem), rcAnchor, MLPLACE::Beside, 0) && bSelectFirst)
        MlSelect(s, s.levels.size() - 1, MlStep(s.levels.back().view.items, nullptr, -1, 1));
}

// Chooses an item: a command ends the tracking with it, a sub-menu opens.
void MlActivate(MLSESSION& s, size_t iLevel, int iItem, bool bKeyboard)
{
    if (iLevel >= s.levels.size() || iItem < 0)
        return;
    const MLLEVEL& lv = s.levels[iLevel];
    const ITEMVIEW& item = lv.view.items[static_cast<size_t>(iItem)];
    if (!MlSelectable(item) || !MlEnabled(item))
        return;
    if (item.hSubMenu != nullptr) {
        MlOpenSub(s, iLevel, iItem, bKeyboard);
        return;
    }
    s.uChoice = item.wID;
    s.bSystem = lv.view.bSystem;
    s.bDone = true;
}

// The bar's item rectangles in screen coordinates.
std::vector<RECT> MlBarRects(const MLSESSION& s)
{
    std::vector<RECT> rects = MenuBarItemRects(s.hOwner);
    RECT rcWin{};
    GetWindowRect(s.hOwner, &rcWin);
    for (RECT& rc : rects) {
        if (!IsRectEmpty(&rc))
            OffsetRect(&rc, rcWin.left, rcWin.top);
    }
    return rects;
}

// Highlights a bar item and, when asked, opens its pop-up below it; a keyboard opening
// highlights the pop-up's first item.
void MlBarSelect(MLSESSION& s, int iItem, bool bOpen, bool bSelectFirst)
{
    const MENUVIEW bar = MenuView(s.hRoot);
    if (iItem < 0 || static_cast<size_t>(iItem) >= bar.items.size())
        return;
    MlCloseTo(s, 0);
    s.iBarSel = iItem;
    MenuBarSetHot(s.hOwner, iItem);
    const ITEMVIEW& item = bar.items[static_cast<size_t>(iItem)];
    MlSendSelect(s, s.hRoot, bar.bSystem, item, iItem);
    if (!bOpen || item.hSubMenu == nullptr || !MlEnabled(item))
        return;
    const std::vector<RECT> rects = MlBarRects(s);
    if (static_cast<size_t>(iItem) >= rects.size())
        return;
    if (MlOpen(s, item.hSubMenu, static_cast<UINT>(iItem), rects[static_cast<size_t>(iItem)], MLPLACE::Below, 0) &&
        bSelectFirst)
        MlSelect(s, 0, MlStep(s.levels.back().view.items, nullptr, -1, 1));
}

// A bar item that is no pop-up (a button of a maximised document) is a command.
void MlBarActivate(MLSESSION& s, int iItem, bool bKeyboard)
{
    const MENUVIEW bar = MenuView(s.hRoot);
    if (iItem < 0 || static_cast<size_t>(iItem) >= bar.items.size())
        return;
    const ITEMVIEW& item = bar.items[static_cast<size_t>(iItem)];
    if (!MlEnabled(item) || !MlSelectable(item))
        return;
    if (item.hSubMenu != nullptr) {
        if (s.levels.empty())
            MlBarSelect(s, iItem, true, bKeyboard);
        return;
    }
    s.uChoice = item.wID;
    s.bSystem = bar.bSystem;
    s.bDone = true;
}

void MlBarStep(MLSESSION& s, int nDir)
{
    const MENUVIEW bar = MenuView(s.hRoot);
    const std::vector<RECT> rects = MlBarRects(s);
    if (bar.items.empty() || rects.size() != bar.items.size())
        return;
    const int iNext = MlStep(bar.items, &rects, s.iBarSel, nDir);
    if (iNext >= 0)
        MlBarSelect(s, iNext, !s.levels.empty(), true);
}

// A letter or digit: the item whose mnemonic it is, in the deepest pop-up or on the bar.
void MlMnemonic(MLSESSION& s, char ch)
{
    const bool bOnBar = s.levels.empty();
    const MENUVIEW view = bOnBar ? MenuView(s.hRoot) : s.levels.back().view;
    for (size_t i = 0; i < view.items.size(); ++i) {
        if (MenuItemMnemonic(view.items[i].strText) != ch || !MlSelectable(view.items[i]))
            continue;
        if (bOnBar) {
            MlBarSelect(s, static_cast<int>(i), false, false);
            MlBarActivate(s, static_cast<int>(i), true);
        } else {
            const size_t iLevel = s.levels.size() - 1;
            MlSelect(s, iLevel, static_cast<int>(i));
            MlActivate(s, iLevel, static_cast<int>(i), true);
        }
        return;
    }
    MessageBeep(0);
}

void MlKey(MLSESSION& s, UINT vk)
{
    const bool bOnBar = s.levels.empty();
    switch (vk) {
    case VK_ESCAPE:
        // One level closes; the last one of a pop-up menu, or the bar itself, ends the menu.
        if (s.levels.size() > 1 || (s.levels.size() == 1 && s.bBar))
            MlCloseTo(s, s.levels.size() - 1);
        else
            s.bDone = true;
        return;
    case VK_MENU:
    case VK_F10:
        s.bDone = true;
        return;
    case VK_LEFT:
        if (s.levels.size() > 1)
            MlCloseTo(s, s.levels.size() - 1);
        else if (s.bBar)
            MlBarStep(s, -1);
        return;
    case VK_RIGHT: {
        if (!bOnBar) {
            const MLLEVEL& lv = s.levels.back();
            if (lv.iSel >= 0 && lv.view.items[static_cast<size_t>(lv.iSel)].hSubMenu != nullptr &&
                MlEnabled(lv.view.items[static_cast<size_t>(lv.iSel)])) {
                MlOpenSub(s, s.levels.size() - 1, lv.iSel, true);
                return;
            }
        }
        if (s.bBar)
            MlBarStep(s, 1);
        return;
    }
    case VK_UP:
    case VK_DOWN:
        if (bOnBar) {
            if (s.bBar)
                MlBarActivate(s, s.iBarSel, true);
            return;
        }
        MlSelect(s, s.levels.size() - 1,
                 MlStep(s.levels.back().view.items, nullptr, s.levels.back().iSel, vk == VK_DOWN ? 1 : -1));
        return;
    case VK_RETURN:
        if (bOnBar)
            MlBarActivate(s, s.iBarSel, true);
        else
            MlActivate(s, s.levels.size() - 1, s.levels.back().iSel, true);
        return;
    case VK_F1: {
        // Help on the highlighted item: the owner gets WM_HELP for it and the menu stays open.
        if (bOnBar || s.levels.back().iSel < 0)
            return;
        const MLLEVEL& lv = s.levels.back();
        const ITEMVIEW& item = lv.view.items[static_cast<size_t>(lv.iSel)];
        if (!MlSelectable(item))
            return;
        HELPINFO info{};
        info.cbSize = sizeof info;
        info.iContextType = HELPINFO_MENUITEM;
        info.iCtrlId = item.hSubMenu != nullptr ? lv.iSel : static_cast<int>(item.wID);
        info.hItemHandle = lv.hMenu;
        GetCursorPos(&info.MousePos);
        SendMessageA(s.hOwner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return;
    }
    default:
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            MlMnemonic(s, static_cast<char>(vk));
        return;
    }
}

// Where a screen point is: a pop-up level and its item (-1 between items), or a bar item.
struct MLHIT {
    int iLevel = -1;
    int iItem = -1;
    int iBarItem = -1;
};

MLHIT MlHitTest(const MLSESSION& s, POINT pt)
{
    MLHIT hit;
    for (size_t k = s.levels.size(); k-- > 0;) {
        const MLLEVEL& lv = s.levels[k];
        if (!PtInRect(&lv.rcScreen, pt))
            continue;
        hit.iLevel = static_cast<int>(k);
        const POINT ptIn{pt.x - lv.rcScreen.left - kMlBorder, pt.y - lv.rcScreen.top - kMlBorder};
        for (size_t i = 0; i < lv.layout.rects.size(); ++i) {
            if (PtInRect(&lv.layout.rects[i], ptIn))
                hit.iItem = static_cast<int>(i);
        }
        return hit;
    }
    if (s.bBar) {
        const std::vector<RECT> rects = MlBarRects(s);
        for (size_t i = 0; i < rects.size(); ++i) {
            if (PtInRect(&rects[i], pt))
                hit.iBarItem = static_cast<int>(i);
        }
    }
    return hit;
}

void MlMouse(MLSESSION& s, UINT uMsg, POINT pt)
{
    const MLHIT hit = MlHitTest(s, pt);
    const bool bDown = uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK ||
                       uMsg == WM_RBUTTONDBLCLK;
    const bool bUp = uMsg == WM_LBUTTONUP || uMsg == WM_RBUTTONUP;
    if (hit.iLevel >= 0) {
        const size_t iLevel = static_cast<size_t>(hit.iLevel);
        if (uMsg == WM_MOUSEMOVE || bDown) {
            if (hit.iItem >= 0 || s.levels.size() == iLevel + 1)
                MlSelect(s, iLevel, hit.iItem);
            // Resting on a sub-menu's item opens it.
            if (hit.iItem >= 0 && iLevel < s.levels.size()) {
                const ITEMVIEW& item = s.levels[iLevel].view.items[static_cast<size_t>(hit.iItem)];
                if (item.hSubMenu != nullptr && MlEnabled(item))
                    MlOpenSub(s, iLevel, hit.iItem, false);
            }
        } else if (bUp && hit.iItem >= 0) {
            MlActivate(s, iLevel, hit.iItem, false);
        }
        return;
    }
    if (hit.iBarItem >= 0) {
        if (uMsg == WM_MOUSEMOVE) {
            // With a pop-up of the bar open, the pointer moves the open pop-up along the bar.
            if (hit.iBarItem != s.iBarSel && !s.levels.empty()) {
                MlBarSelect(s, hit.iBarItem, true, false);
                s.iBarPressed = hit.iBarItem;
            }
        } else if (bDown) {
            if (hit.iBarItem == s.iBarSel && !s.levels.empty() && s.iBarPressed == hit.iBarItem) {
                s.bDone = true;   // a second press on the open item closes the menu
                return;
            }
            MlBarSelect(s, hit.iBarItem, true, false);
            s.iBarPressed = hit.iBarItem;
        } else if (bUp && hit.iBarItem == s.iBarSel && s.levels.empty()) {
            MlBarActivate(s, hit.iBarItem, false);
        }
        return;
    }
    // A press anywhere else dismisses every level.
    if (bDown)
        s.bDone = true;
}

bool MlIsMouse(UINT uMsg)
{
    return (uMsg >= WM_MOUSEMOVE && uMsg <= WM_MBUTTONDBLCLK) ||
           (uMsg >= WM_NCMOUSEMOVE && uMsg <= WM_NCMBUTTONDBLCLK);
}

// Takes the thread's messages until the session ends: input drives the menu, the rest is
// dispatched (painting, timers, posted work). WM_QUIT ends the menu and is posted again.
void MlLoop(MLSESSION& s)
{
    bool bIdleSent = false;
    while (!s.bDone) {
        if (!IsWindow(s.hOwner) || MenuEndRequestedForScreen())
            return;
        MSG msg{};
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!bIdleSent && s.bNotify) {
                bIdleSent = true;
                const HWND hShown = s.levels.empty() ? s.hOwner : s.levels.back().hWnd;
                SendMessageA(s.hOwner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(hShown));
                continue;
            }
            WaitMessage();
            continue;
        }
        bIdleSent = false;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (MlIsMouse(msg.message)) {
            UINT uMsg = msg.message;
            if (uMsg >= WM_NCMOUSEMOVE && uMsg <= WM_NCMBUTTONDBLCLK)
                uMsg = uMsg - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
            MlMouse(s, uMsg, msg.pt);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            MlKey(s, static_cast<UINT>(msg.wParam));
        } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR ||
                   msg.message == WM_SYSCHAR || msg.message == WM_CANCELMODE) {
            if (msg.message == WM_CANCELMODE)
                s.bDone = true;
        } else {
            DispatchMessageA(&msg);
        }
    }
}

}  // namespace

POINT PlatPlaceDropDown(SIZE sz, const RECT& rcItem)
{
    return MlPlace(sz, rcItem, MLPLACE::Below, 0);
}

UINT MenuRunOnScreen(HWND hWnd, HMENU hMenu, bool bPopup, UINT uFlags, POINT ptAt, int iBarItem, bool bOpen,
                     bool bKeyboard, bool* pbSystem)
{
    MLSESSION s;
    s.hOwner = hWnd;
    s.hTop = GetAncestor(hWnd, GA_ROOT);
    if (s.hTop == nullptr)
        s.hTop = hWnd;
    s.hRoot = hMenu;
    s.bBar = !bPopup;
    s.bNotify = (uFlags & TPM_NONOTIFY) == 0;
    MLSESSION* pOuter = t_pMlSession;
    t_pMlSession = &s;

    if (s.bNotify) {
        SendMessageA(hWnd, WM_ENTERMENULOOP, bPopup ? TRUE : FALSE, 0);
        SendMessageA(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(hMenu), 0);
    }
    SetCapture(s.hTop);
    if (bPopup) {
        const RECT rcAt{ptAt.x, ptAt.y, ptAt.x, ptAt.y};
        if (!MlOpen(s, hMenu, 0, rcAt, MLPLACE::At, uFlags))
            s.bDone = true;
    } else {
        MlBarSelect(s, iBarItem, bOpen, bKeyboard);
        if (bOpen && !bKeyboard)
            s.iBarPressed = iBarItem;
        if (s.iBarSel < 0)
            s.bDone = true;
    }
    MlLoop(s);
    if (MenuEndRequestedForScreen())
        s.uChoice = 0;

    // The deepest open menu decides WM_SYSCOMMAND over WM_COMMAND when nothing was chosen.
    *pbSystem = s.uChoice != 0 ? s.bSystem : false;
    MlCloseTo(s, 0);
    if (s.bBar && IsWindow(hWnd))
        MenuBarSetHot(hWnd, -1);
    if (GetCapture() == s.hTop)
        ReleaseCapture();
    if (s.bNotify && IsWindow(hWnd)) {
        SendMessageA(hWnd, WM_MENUSELECT, MAKEWPARAM(0, kMlMenuClosed), 0);
        SendMessageA(hWnd, WM_EXITMENULOOP, bPopup ? TRUE : FALSE, 0);
    }
    t_pMlSession = pOuter;
    return s.uChoice;
}
