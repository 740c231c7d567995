// mdi.cpp: the MDI client window and the default procedures of MDI frames and children:
// which child is active and in what order the others follow, the maximised child's place in
// the frame's menu bar and title, the Window menu's list, and cascading and tiling.
//
// The order of the children is their Z order under the client: activating a child brings it
// to the top, so "next" is the child just below the active one, and the active one then goes
// to the bottom. A client's record (MDICLIENTINFO) lives from its WM_CREATE to its
// WM_NCDESTROY and is only touched on the client's thread, where its children live too.
#include "platform/win/mdi.h"

#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct MDICLIENTINFO {
    HWND hWndClient = nullptr;
    HWND hWndFrame = nullptr;
    HMENU hWindowMenu = nullptr;       // the Window menu that lists the children
    UINT idFirstChild = 0;
    std::vector<HWND> children;        // in identifier order: children[i] has idFirstChild + i
    HWND hActive = nullptr;
    HWND hMaximized = nullptr;         // the child shown maximised, whose items are in the bar
    HWND hDestroying = nullptr;        // the child WM_MDIDESTROY is taking away
    bool bClosing = false;             // the client itself is being destroyed
    bool bListShown = false;           // a separator and the list end the Window menu
    HMENU hBarAugmented = nullptr;     // the frame's menu bar that holds the maximised child's items
    HMENU hSysPopup = nullptr;         // the copy of its system menu put at the bar's start
    std::string strFrameTitle;         // the frame's own title, without the child's
    int nNextDefault = 0;              // staggered default places handed out so far
    DWORD dwScrollStyles = 0;          // the bars (WS_HSCROLL, WS_VSCROLL) the client may show
    bool bCalcScroll = false;          // the bars are being brought in line (no nested pass)
};

using PMDICLIENTINFO = std::shared_ptr<MDICLIENTINFO>;

struct MDISTATE {
    std::mutex lock;
    std::unordered_map<HWND, PMDICLIENTINFO> clients;
};

MDISTATE& Mdi()
{
    static MDISTATE* s_p = new MDISTATE;
    return *s_p;
}

// The record of a client; null for a window that is no MDI client. Callers hold the shared
// pointer for the length of an operation, so a client destroyed by a handler meanwhile leaves
// a record that is merely stale.
PMDICLIENTINFO MdiFind(HWND hClient)
{
    MDISTATE& s = Mdi();
    std::lock_guard<std::mutex> guard(s.lock);
    const auto it = s.clients.find(hClient);
    return it == s.clients.end() ? nullptr : it->second;
}

bool MdiIsChild(const MDICLIENTINFO& ci, HWND hWnd)
{
    return hWnd != nullptr && std::find(ci.children.begin(), ci.children.end(), hWnd) != ci.children.end();
}

DWORD MdiStyle(HWND hWnd)
{
    return static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
}

// A child that next, previous or the end of the active one may pass activation to.
bool MdiCanActivate(const MDICLIENTINFO& ci, HWND hWnd)
{
    const DWORD dwStyle = MdiStyle(hWnd);
    return hWnd != ci.hDestroying && IsWindow(hWnd) && (dwStyle & WS_VISIBLE) != 0 && (dwStyle & WS_DISABLED) == 0;
}

// The client's children in Z order, the topmost first.
std::vector<HWND> MdiZOrder(const MDICLIENTINFO& ci)
{
    std::vector<HWND> v;
    size_t nGuard = 0;
    for (HWND h = GetWindow(ci.hWndClient, GW_CHILD); h != nullptr && nGuard++ < 100000; h = GetWindow(h, GW_HWNDNEXT)) {
        if (MdiIsChild(ci, h))
            v.push_back(h);
    }
    return v;
}

// The child that follows hFrom: the next one below it in Z order (wrapping round to the top),
// or for bPrev the next one above it (wrapping round to the bottom, so from the top child it
// is the bottom one). Null when no other child can be activated.
HWND MdiNextChild(const MDICLIENTINFO& ci, HWND hFrom, bool bPrev)
{
    const std::vector<HWND> z = MdiZOrder(ci);
    const size_t n = z.size();
    if (n == 0)
        return nullptr;
    const auto it = std::find(z.begin(), z.end(), hFrom);
    const size_t iFrom = it == z.end() ? 0 : static_cast<size_t>(it - z.begin());
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = bPrev ? (iFrom + n - k % n) % n : (iFrom + k) % n;
        if (z[i] != hFrom && MdiCanActivate(ci, z[i]))
            return z[i];
    }
    return nullptr;
}

int MdiCascadeStep()
{
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
}

RECT MdiClientArea(const MDICLIENTINFO& ci)
{
    RECT rc{};
    GetClientRect(ci.hWndClient, &rc);
    return rc;
}

// The window rectangle of a maximised child: its client area covers the client's, its frame
// and caption lie outside.
RECT MdiMaximizedRect(const MDICLIENTINFO& ci, HWND hChild)
{
    RECT rc = MdiClientArea(ci);
    const DWORD dwStyle = MdiStyle(hChild) & ~(WS_MAXIMIZE | WS_MINIMIZE | WS_VSCROLL | WS_HSCROLL);
    AdjustWindowRectEx(&rc, dwStyle, FALSE, static_cast<DWORD>(GetWindowLongA(hChild, GWL_EXSTYLE)));
    return rc;
}

// --- Scrolling over the children ------------------------------------------------------------

// A client made with WS_HSCROLL or WS_VSCROLL shows a bar only while a child lies outside its
// client area, and none while a child is maximised. Each bar's range spans the client and the
// children; its position is always 0, the client's own origin, because scrolling moves the
// children.
void MdiCalcScroll(MDICLIENTINFO& ci)
{
    if (ci.dwScrollStyles == 0 || ci.bCalcScroll || ci.bClosing || !IsWindow(ci.hWndClient))
        return;
    ci.bCalcScroll = true;
    const DWORD dwStyle = MdiStyle(ci.hWndClient);
    RECT rcCli{};
    GetClientRect(ci.hWndClient, &rcCli);
    // The client area as it would be without bars.
    int cx = rcCli.right + ((dwStyle & WS_VSCROLL) != 0 ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    int cy = rcCli.bottom + ((dwStyle & WS_HSCROLL) != 0 ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    RECT rcAll{0, 0, 0, 0};
    bool bAny = false;
    const bool bMaximized = ci.hMaximized != nullptr && IsWindow(ci.hMaximized) && IsZoomed(ci.hMaximized);
    if (!bMaximized) {
        for (HWND hChild : ci.children) {
            if (!IsWindow(hChild) || (MdiStyle(hChild) & WS_VISIBLE) == 0 || hChild == ci.hDestroying)
                continue;
            RECT rc{};
            GetWindowRect(hChild, &rc);
            MapWindowPoints(nullptr, ci.hWndClient, reinterpret_cast<POINT*>(&rc), 2);
            rcAll = bAny ? RECT{std::min(rcAll.left, rc.left), std::min(rcAll.top, rc.top),
                                std::max(rcAll.right, rc.right), std::max(rcAll.bottom, rc.bottom)}
                         : rc;
            bAny = true;
        }
    }
    bool bH = false;
    bool bV = false;
    if (bAny) {
        // One bar takes room from the other direction, so the test runs until it settles.
        for (int i = 0; i < 2; ++i) {
            bH = (ci.dwScrollStyles & WS_HSCROLL) != 0 &&
                 (rcAll.left < 0 || rcAll.right > cx - (bV ? GetSystemMetrics(SM_CXVSCROLL) : 0));
            bV = (ci.dwScrollStyles & WS_VSCROLL) != 0 &&
                 (rcAll.top < 0 || rcAll.bottom > cy - (bH ? GetSystemMetrics(SM_CYHSCROLL) : 0));
        }
    }
    if (bV)
        cx -= GetSystemMetrics(SM_CXVSCROLL);
    if (bH)
        cy -= GetSystemMetrics(SM_CYHSCROLL);
    if ((ci.dwScrollStyles & WS_HSCROLL) != 0)
        ShowScrollBar(ci.hWndClient, SB_HORZ, bH ? TRUE : FALSE);
    if ((ci.dwScrollStyles & WS_VSCROLL) != 0)
        ShowScrollBar(ci.hWndClient, SB_VERT, bV ? TRUE : FALSE);
    if (bH) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, std::min<int>(rcAll.left, 0),
                      std::max<int>(rcAll.right, cx) - 1, static_cast<UINT>(std::max(cx, 0)), 0, 0};
        SetScrollInfo(ci.hWndClient, SB_HORZ, &si, TRUE);
    }
    if (bV) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, std::min<int>(rcAll.top, 0),
                      std::max<int>(rcAll.bottom, cy) - 1, static_cast<UINT>(std::max(cy, 0)), 0, 0};
        SetScrollInfo(ci.hWndClient, SB_VERT, &si, TRUE);
    }
    ci.bCalcScroll = false;
}

// A scroll bar's request moves every child by the distance from the client's origin to the
// new position, then the bars are measured again.
void MdiScroll(MDICLIENTINFO& ci, int nBar, WORD wCode)
{
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(ci.hWndClient, nBar, &si))
        return;
    const int nStep = GetSystemMetrics(nBar == SB_VERT ? SM_CYVSCROLL : SM_CXHSCROLL);
    const int nPage = std::max(static_cast<int>(si.nPage), nStep);
    int nPos = si.nPos;
    switch (wCode) {
    case SB_LINEUP: nPos -= nStep; break;
    case SB_LINEDOWN: nPos += nStep; break;
    case SB_PAGEUP: nPos -= nPage; break;
    case SB_PAGEDOWN: nPos += nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = si.nMin; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return;
    }
    const int nLast = std::max(si.nMin, si.nMax - static_cast<int>(si.nPage) + 1);
    nPos = std::clamp(nPos, si.nMin, nLast);
    const int nDelta = nPos - si.nPos;
    if (nDelta == 0)
        return;
    for (HWND hChild : ci.children) {
        if (!IsWindow(hChild))
            continue;
        RECT rc{};
        GetWindowRect(hChild, &rc);
        MapWindowPoints(nullptr, ci.hWndClient, reinterpret_cast<POINT*>(&rc), 2);
        SetWindowPos(hChild, nullptr, rc.left - (nBar == SB_HORZ ? nDelta : 0), rc.top - (nBar == SB_VERT ? nDelta : 0),
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(ci.hWndClient, nullptr, TRUE);
    MdiCalcScroll(ci);
}

// --- The frame's title and menu bar -------------------------------------------------------------

std::string MdiWindowText(HWND hWnd)
{
    const int cch = GetWindowTextLengthA(hWnd);
    std::string s(static_cast<size_t>(std::max(cch, 0)) + 1, '\0');
    const int nGot = GetWindowTextA(hWnd, s.data(), cch + 1);
    s.resize(static_cast<size_t>(std::max(nGot, 0)));
    return s;
}

// The frame shows "Frame - [Child]" while a child is maximised, else its own title.
void MdiUpdateFrameTitle(const MDICLIENTINFO& ci)
{
    if (!IsWindow(ci.hWndFrame))
        return;
    std::string s = ci.strFrameTitle;
    if (ci.hMaximized != nullptr && IsWindow(ci.hMaximized)) {
        const std::string strChild = MdiWindowText(ci.hMaximized);
        if (!strChild.empty())
            s = s.empty() ? "[" + strChild + "]" : s + " - [" + strChild + "]";
    }
    DefWindowProcA(ci.hWndFrame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

bool MdiIsBarButton(HMENU hMenu, int iPos)
{
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID;
    if (!GetMenuItemInfoA(hMenu, static_cast<UINT>(iPos), TRUE, &mii))
        return false;
    if ((mii.fType & MFT_BITMAP) == 0)
        return false;
    return mii.hbmpItem == HBMMENU_MBAR_MINIMIZE || mii.hbmpItem == HBMMENU_MBAR_RESTORE ||
           mii.hbmpItem == HBMMENU_MBAR_CLOSE;
}

// Takes the maximised child's items off the menu bar they were put in.
void MdiRemoveBarItems(MDICLIENTINFO& ci)
{
    const HMENU hBar = ci.hBarAugmented;
    ci.hBarAugmented = nullptr;
    if (IsMenu(hBar)) {
        for (int i = GetMenuItemCount(hBar) - 1; i >= 0; --i) {
            if (MdiIsBarButton(hBar, i))
                RemoveMenu(hBar, static_cast<UINT>(i), MF_BYPOSITION);
        }
        if (GetMenuItemCount(hBar) > 0 && GetSubMenu(hBar, 0) == ci.hSysPopup)
            RemoveMenu(hBar, 0, MF_BYPOSITION);
        if (IsWindow(ci.hWndFrame))
            DrawMenuBar(ci.hWndFrame);
    }
    if (IsMenu(ci.hSysPopup))
        DestroyMenu(ci.hSysPopup);
    ci.hSysPopup = nullptr;
}

// A popup with the items of the child's system menu. The bar gets this copy rather than the
// system menu itself, so a pick from it reaches the frame as WM_COMMAND, which DefFrameProc
// hands to the child as WM_SYSCOMMAND. Moving, sizing and maximising make no sense while the
// child is maximised and are grayed.
HMENU MdiCopySystemMenu(HWND hChild)
{
    const HMENU hSys = GetSystemMenu(hChild, FALSE);
    const HMENU hCopy = CreatePopupMenu();
    const int n = GetMenuItemCount(hSys);
    for (int i = 0; i < n; ++i) {
        const UINT uState = GetMenuState(hSys, static_cast<UINT>(i), MF_BYPOSITION);
        if ((uState & MF_SEPARATOR) != 0) {
            AppendMenuA(hCopy, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT uId = GetMenuItemID(hSys, i);
        char szText[128] = {};
        GetMenuStringA(hSys, static_cast<UINT>(i), szText, sizeof szText, MF_BYPOSITION);
        UINT uFlags = MF_STRING | (uState & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
        if (uId == SC_MOVE || uId == SC_SIZE || uId == SC_MAXIMIZE)
            uFlags |= MF_GRAYED;
        AppendMenuA(hCopy, uFlags, uId, szText);
    }
    return hCopy;
}

// Puts the maximised child's system menu at the start of the frame's menu bar and its
// minimise, restore and close buttons at the end, as bitmap items whose commands are the
// system commands.
void MdiAddBarItems(MDICLIENTINFO& ci, HWND hChild)
{
    MdiRemoveBarItems(ci);
    const HMENU hBar = GetMenu(ci.hWndFrame);
    if (hBar == nullptr)
        return;
    const HMENU hPopup = MdiCopySystemMenu(hChild);
    InsertMenuA(hBar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(hPopup),
                reinterpret_cast<LPCSTR>(HBMMENU_SYSTEM));
    UINT uRight = MF_RIGHTJUSTIFY;   // the buttons sit at the bar's right end
    if ((MdiStyle(hChild) & WS_MINIMIZEBOX) != 0) {
        AppendMenuA(hBar, MF_BITMAP | uRight, SC_MINIMIZE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_MINIMIZE));
        uRight = 0;
    }
    AppendMenuA(hBar, MF_BITMAP | uRight, SC_RESTORE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_RESTORE));
    AppendMenuA(hBar, MF_BITMAP, SC_CLOSE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_CLOSE));
    ci.hBarAugmented = hBar;
    ci.hSysPopup = hPopup;
    DrawMenuBar(ci.hWndFrame);
}

// --- The Window menu ----------------------------------------------------------------------------

// Rebuilds the list at the end of the Window menu: a separator, then "&1 Title" ... for the
// visible children in identifier order (at most kMdiMaxListed), each with the child's
// identifier as its command and the active one checked.
void MdiRefreshWindowMenu(MDICLIENTINFO& ci)
{
    const HMENU hMenu = ci.hWindowMenu;
    if (!IsMenu(hMenu))
        return;
    for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
        const UINT uId = GetMenuItemID(hMenu, i);
        if (uId != static_cast<UINT>(-1) && uId >= ci.idFirstChild && uId < ci.idFirstChild + kMdiMaxListed &&
            GetSubMenu(hMenu, i) == nullptr)
            RemoveMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    }
    if (ci.bListShown) {
        const int nLast = GetMenuItemCount(hMenu) - 1;
        if (nLast >= 0 && (GetMenuState(hMenu, static_cast<UINT>(nLast), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            RemoveMenu(hMenu, static_cast<UINT>(nLast), MF_BYPOSITION);
        ci.bListShown = false;
    }
    if (ci.bClosing)
        return;
    UINT nListed = 0;
    for (size_t i = 0; i < ci.children.size() && nListed < kMdiMaxListed; ++i) {
        const HWND hChild = ci.children[i];
        if (hChild == ci.hDestroying || (MdiStyle(hChild) & WS_VISIBLE) == 0)
            continue;
        if (!ci.bListShown) {
            AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
            ci.bListShown = true;
        }
        ++nListed;
        const std::string strItem = "&" + std::to_string(nListed) + " " + MdiWindowText(hChild);
        const UINT uFlags = MF_STRING | (hChild == ci.hActive ? MF_CHECKED : MF_UNCHECKED);
        AppendMenuA(hMenu, uFlags, ci.idFirstChild + static_cast<UINT>(i), strItem.c_str());
    }
}

// --- Activation ---------------------------------------------------------------------------------

// Makes hNew (null: none) the active child: the old one is told first (WM_NCACTIVATE FALSE,
// WM_MDIACTIVATE), a maximised old one passes the maximised state on, the list's check moves,
// then the new one is told and, while the frame is the active window, takes the focus.
// WM_MDIACTIVATE's wParam is the child losing activation and lParam the one gaining it.
void MdiChildActivate(const PMDICLIENTINFO& ci, HWND hNew)
{
    const HWND hOld = ci->hActive;
    if (hOld == hNew)
        return;
    const bool bCarryMaximized = hOld != nullptr && hOld == ci->hMaximized && hNew != nullptr;
    ci->hActive = hNew;
    if (hOld != nullptr && IsWindow(hOld)) {
        SendMessageA(hOld, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(hOld, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld), reinterpret_cast<LPARAM>(hNew));
    }
    if (ci->hActive != hNew)
        return;                                         // a handler activated another child meanwhile
    if (bCarryMaximized && IsWindow(hNew) && !IsZoomed(hNew))
        ShowWindow(hNew, SW_SHOWMAXIMIZED);             // its WM_SIZE restores the old one
    MdiRefreshWindowMenu(*ci);
    if (hNew == nullptr || !IsWindow(hNew))
        return;
    SendMessageA(hNew, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(hNew, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld), reinterpret_cast<LPARAM>(hNew));
    if (IsWindow(hNew) && ci->hActive == hNew && GetActiveWindow() == GetAncestor(ci->hWndClient, GA_ROOT))
        SetFocus(hNew);
}

// Activates a child as WM_MDIACTIVATE does: it comes to the top of the Z order and is sent
// WM_CHILDACTIVATE, whose default processing makes the switch.
void MdiActivate(const PMDICLIENTINFO& ci, HWND hChild)
{
    if (hChild == nullptr) {
        MdiChildActivate(ci, nullptr);
        return;
    }
    if (!MdiIsChild(*ci, hChild) || ci->hActive == hChild)
        return;
    SetWindowPos(hChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(hChild, WM_CHILDACTIVATE, 0, 0);
}

// A child is going: activation passes to the next child in Z order (taking the maximised
// state with it), or, with none left, the child is told it lost activation; it leaves the
// list, the children after it move down one identifier, and the menus follow.
void MdiForget(const PMDICLIENTINFO& ci, HWND hChild)
{
    if (!MdiIsChild(*ci, hChild))
        return;
    if (!ci->bClosing && ci->hActive == hChild) {
        const HWND hNext = MdiNextChild(*ci, hChild, /*bPrev=*/false);
        if (hNext != nullptr)
            MdiActivate(ci, hNext);
        else
            MdiChildActivate(ci, nullptr);
    }
    if (ci->hActive == hChild)
        ci->hActive = nullptr;
    if (ci->hMaximized == hChild) {
        ci->hMaximized = nullptr;
        MdiRemoveBarItems(*ci);
        MdiUpdateFrameTitle(*ci);
    }
    auto& v = ci->children;
    const auto it = std::find(v.begin(), v.end(), hChild);
    if (it == v.end())
        return;
    const size_t iGone = static_cast<size_t>(it - v.begin());
    v.erase(it);
    for (size_t i = iGone; i < v.size(); ++i)
        SetWindowLongPtrA(v[i], GWLP_ID, static_cast<LONG_PTR>(ci->idFirstChild + i));
    MdiRefreshWindowMenu(*ci);
}

// Lists a child of the client that is not listed yet (made by WM_MDICREATE or directly).
void MdiAdopt(MDICLIENTINFO& ci, HWND hChild)
{
    if (ci.bClosing || MdiIsChild(ci, hChild))
        return;
    ci.children.push_back(hChild);
    const auto uId = static_cast<LONG_PTR>(ci.idFirstChild + ci.children.size() - 1);
    if (GetWindowLongPtrA(hChild, GWLP_ID) != uId)
        SetWindowLongPtrA(hChild, GWLP_ID, uId);
}

// --- Arranging ----------------------------------------------------------------------------------

bool MdiArrangeSkips(HWND hChild, UINT uFlags)
{
    const DWORD dwStyle = MdiStyle(hChild);
    if ((dwStyle & WS_VISIBLE) == 0 || (dwStyle & WS_MINIMIZE) != 0)
        return true;
    return (uFlags & MDITILE_SKIPDISABLED) != 0 && (dwStyle & WS_DISABLED) != 0;
}

void MdiRestoreMaximized(const PMDICLIENTINFO& ci)
{
    if (ci->hMaximized != nullptr && IsWindow(ci->hMaximized))
        ShowWindow(ci->hMaximized, SW_RESTORE);
}

// Minimised children go in rows along the bottom of the client area, left to right, each row
// above the last. Answers how high the rows are, the height the other arrangements leave free.
int MdiArrangeIcons(const PMDICLIENTINFO& ci)
{
    const RECT rc = MdiClientArea(*ci);
    const int cxIcon = GetSystemMetrics(SM_CXMINIMIZED);
    const int cyIcon = GetSystemMetrics(SM_CYMINIMIZED);
    const int nPerRow = std::max(1, static_cast<int>(rc.right - rc.left) / std::max(1, cxIcon));
    int n = 0;
    for (HWND hChild : ci->children) {
        const DWORD dwStyle = MdiStyle(hChild);
        if ((dwStyle & WS_MINIMIZE) == 0 || (dwStyle & WS_VISIBLE) == 0)
            continue;
        const int x = (n % nPerRow) * cxIcon;
        const int y = rc.bottom - (n / nPerRow + 1) * cyIcon;
        SetWindowPos(hChild, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++n;
    }
    return n == 0 ? 0 : ((n - 1) / nPerRow + 1) * cyIcon;
}

// What cascading and tiling begin with: a maximized child restored and the icons lined up
// along the bottom; answers the windows to place, top of the Z order first, and in rc the
// client area above the icons.
std::vector<HWND> MdiArrangeStart(const PMDICLIENTINFO& ci, UINT uFlags, RECT& rc)
{
    MdiRestoreMaximized(ci);
    const int cyIcons = MdiArrangeIcons(ci);
    rc = MdiClientArea(*ci);
    rc.bottom = std::max(rc.top, rc.bottom - cyIcons);
    std::vector<HWND> z = MdiZOrder(*ci);
    std::erase_if(z, [&](HWND h) { return MdiArrangeSkips(h, uFlags); });
    return z;
}

// Cascade: the children step down and right by a caption and a frame, the bottom one of the Z
// order at the client's top-left corner and the top one (usually the active) furthest in.
// The steps wrap round before a window would keep less than half the free height, and all
// windows share one size that brings the furthest one to the bottom-right corner.
LRESULT MdiCascade(const PMDICLIENTINFO& ci, UINT uFlags)
{
    RECT rc{};
    std::vector<HWND> z = MdiArrangeStart(ci, uFlags, rc);
    if (z.empty())
        return FALSE;
    std::reverse(z.begin(), z.end());
    const int nStep = std::max(1, MdiCascadeStep());
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    const int nMaxPlaces = std::max(1, cy / (2 * nStep));
    const int nPlaces = std::min(static_cast<int>(z.size()), nMaxPlaces);
    const int cxWnd = std::max(1, cx - (nPlaces - 1) * nStep);
    const int cyWnd = std::max(1, cy - (nPlaces - 1) * nStep);
    for (size_t i = 0; i < z.size(); ++i) {
        const int nOffset = static_cast<int>(i % static_cast<size_t>(nPlaces)) * nStep;
        SetWindowPos(z[i], nullptr, rc.left + nOffset, rc.top + nOffset, cxWnd, cyWnd, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

// Tile: MDITILE_VERTICAL puts the children side by side in columns, MDITILE_HORIZONTAL one
// above another in rows. Up to three children take one column (row) each; more take
// ceil(sqrt(n)) columns (rows), the later ones holding one window more when n does not
// divide. Cells split the free area exactly; the top of the Z order takes the first cell.
LRESULT MdiTile(const PMDICLIENTINFO& ci, UINT uFlags)
{
    RECT rc{};
    std::vector<HWND> z = MdiArrangeStart(ci, uFlags, rc);
    const int n = static_cast<int>(z.size());
    if (n == 0)
        return FALSE;
    const bool bRows = (uFlags & MDITILE_HORIZONTAL) != 0;
    const int nBands = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int nBase = n / nBands;
    const int nExtra = n % nBands;
    const int cxArea = rc.right - rc.left;
    const int cyArea = rc.bottom - rc.top;
    const int nAlong = bRows ? cyArea : cxArea;       // the length the bands split
    const int nAcross = bRows ? cxArea : cyArea;      // the length each band's cells split
    int iWnd = 0;
    for (int b = 0; b < nBands; ++b) {
        const int nCells = nBase + (b >= nBands - nExtra ? 1 : 0);
        const int a0 = b * nAlong / nBands;
        const int a1 = (b + 1) * nAlong / nBands;
        for (int c = 0; c < nCells && iWnd < n; ++c, ++iWnd) {
            const int c0 = c * nAcross / nCells;
            const int c1 = (c + 1) * nAcross / nCells;
            RECT cell = bRows ? RECT{c0, a0, c1, a1} : RECT{a0, c0, a1, c1};
            OffsetRect(&cell, rc.left, rc.top);
            SetWindowPos(z[static_cast<size_t>(iWnd)], nullptr, cell.left, cell.top, cell.right - cell.left,
                         cell.bottom - cell.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return TRUE;
}

// --- The client window --------------------------------------------------------------------------

// Where a child made with CW_USEDEFAULT goes: three quarters of the client area, at the next
// of the staggered places (one caption and frame apart) that keep it inside the client.
void MdiDefaultPlace(MDICLIENTINFO& ci, int& x, int& y, int& cx, int& cy)
{
    const RECT rc = MdiClientArea(ci);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    if (cx == CW_USEDEFAULT) {
        cx = w * 3 / 4;
        cy = h * 3 / 4;
    }
    if (x != CW_USEDEFAULT)
        return;
    const int nStep = std::max(1, MdiCascadeStep());
    const int nPlaces = std::max(1, std::min((w - cx) / nStep, (h - cy) / nStep) + 1);
    const int nOffset = (ci.nNextDefault++ % nPlaces) * nStep;
    x = nOffset;
    y = nOffset;
}

LRESULT MdiCreateChild(const PMDICLIENTINFO& ci, const MDICREATESTRUCTA* pmcs)
{
    if (pmcs == nullptr || ci->bClosing) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD dwStyle = pmcs->style;
    if ((MdiStyle(ci->hWndClient) & MDIS_ALLCHILDSTYLES) == 0)
        dwStyle = (dwStyle & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL)) | WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    dwStyle = (dwStyle & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS;
    // A visible child made while the active one is maximised comes up maximised in its place.
    if ((dwStyle & WS_VISIBLE) != 0 && ci->hMaximized != nullptr && ci->hMaximized == ci->hActive)
        dwStyle = (dwStyle & ~WS_MINIMIZE) | WS_MAXIMIZE;
    int x = pmcs->x;
    int y = pmcs->y;
    int cx = pmcs->cx;
    int cy = pmcs->cy;
    MdiDefaultPlace(*ci, x, y, cx, cy);
    const UINT_PTR uId = ci->idFirstChild + ci->children.size();
    const HWND hChild = CreateWindowExA(WS_EX_MDICHILD, pmcs->szClass, pmcs->szTitle, dwStyle, x, y, cx, cy,
                                        ci->hWndClient, reinterpret_cast<HMENU>(uId),
                                        static_cast<HINSTANCE>(pmcs->hOwner), const_cast<MDICREATESTRUCTA*>(pmcs));
    if (hChild == nullptr)
        return 0;
    MdiAdopt(*ci, hChild);
    MdiRefreshWindowMenu(*ci);
    if ((MdiStyle(hChild) & WS_VISIBLE) != 0)
        MdiActivate(ci, hChild);
    return IsWindow(hChild) ? reinterpret_cast<LRESULT>(hChild) : 0;
}

LRESULT MdiDestroyChild(const PMDICLIENTINFO& ci, HWND hChild)
{
    if (!MdiIsChild(*ci, hChild))
        return 0;
    const HWND hWasDestroying = ci->hDestroying;
    ci->hDestroying = hChild;
    MdiForget(ci, hChild);
    DestroyWindow(hChild);
    ci->hDestroying = hWasDestroying;
    MdiCalcScroll(*ci);
    return 0;
}

LRESULT MdiSetMenu(const PMDICLIENTINFO& ci, HMENU hMenuFrame, HMENU hMenuWindow)
{
    const HMENU hOldFrame = GetMenu(ci->hWndFrame);
    if (hMenuFrame != nullptr && !IsMenu(hMenuFrame)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return 0;
    }
    const bool bMaximized = ci->hMaximized != nullptr && IsWindow(ci->hMaximized);
    if (bMaximized)
        MdiRemoveBarItems(*ci);
    if (hMenuWindow != nullptr && hMenuWindow != ci->hWindowMenu) {
        // The list leaves the old Window menu and is built again in the new one.
        ci->bClosing = true;
        MdiRefreshWindowMenu(*ci);
        ci->bClosing = false;
        ci->hWindowMenu = hMenuWindow;
    }
    if (hMenuFrame != nullptr && hMenuFrame != hOldFrame)
        SetMenu(ci->hWndFrame, hMenuFrame);
    if (bMaximized)
        MdiAddBarItems(*ci, ci->hMaximized);
    MdiRefreshWindowMenu(*ci);
    return reinterpret_cast<LRESULT>(hOldFrame);
}

LRESULT CALLBACK MdiClientProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CREATE) {
        auto ci = std::make_shared<MDICLIENTINFO>();
        ci->hWndClient = hWnd;
        ci->hWndFrame = GetParent(hWnd);
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (const auto* pccs = static_cast<const CLIENTCREATESTRUCT*>(pcs == nullptr ? nullptr : pcs->lpCreateParams)) {
            ci->hWindowMenu = static_cast<HMENU>(pccs->hWindowMenu);
            ci->idFirstChild = pccs->idFirstChild;
        }
        ci->strFrameTitle = MdiWindowText(ci->hWndFrame);
        // The bars come and go with the children (MdiCalcScroll); none is shown at first.
        ci->dwScrollStyles = MdiStyle(hWnd) & (WS_HSCROLL | WS_VSCROLL);
        {
            MDISTATE& s = Mdi();
            std::lock_guard<std::mutex> guard(s.lock);
            s.clients[hWnd] = std::move(ci);
        }
        ShowScrollBar(hWnd, SB_BOTH, FALSE);
        return 0;
    }
    if (uMsg == WM_NCDESTROY) {
        PMDICLIENTINFO ci;
        {
            MDISTATE& s = Mdi();
            std::lock_guard<std::mutex> guard(s.lock);
            const auto it = s.clients.find(hWnd);
            if (it != s.clients.end()) {
                ci = it->second;
                s.clients.erase(it);
            }
        }
        if (ci != nullptr) {
            ci->bClosing = true;
            MdiRemoveBarItems(*ci);
            MdiRefreshWindowMenu(*ci);
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    const PMDICLIENTINFO ci = MdiFind(hWnd);
    if (ci == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_MDICREATE:
        return MdiCreateChild(ci, reinterpret_cast<const MDICREATESTRUCTA*>(lParam));
    case WM_MDIDESTROY:
        return MdiDestroyChild(ci, reinterpret_cast<HWND>(wParam));
    case WM_MDIACTIVATE:
        MdiActivate(ci, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam != 0)
            *reinterpret_cast<BOOL*>(lParam) = ci->hActive != nullptr && ci->hActive == ci->hMaximized;
        return reinterpret_cast<LRESULT>(ci->hActive);
    case WM_MDINEXT: {
        const HWND hFrom = wParam != 0 ? reinterpret_cast<HWND>(wParam) : ci->hActive;
        if (!MdiIsChild(*ci, hFrom))
            return 0;
        const HWND hTo = MdiNextChild(*ci, hFrom, lParam != 0);
        if (hTo == nullptr)
            return 0;
        MdiActivate(ci, hTo);
        // Going forward, the child left behind goes to the bottom, so repeated steps visit all.
        if (lParam == 0 && IsWindow(hFrom))
            SetWindowPos(hFrom, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    case WM_MDIMAXIMIZE: {
        const HWND hChild = reinterpret_cast<HWND>(wParam);
        if (!MdiIsChild(*ci, hChild))
            return 0;
        ShowWindow(hChild, SW_SHOWMAXIMIZED);
        MdiActivate(ci, hChild);
        return 0;
    }
    case WM_MDIRESTORE: {
        const HWND hChild = reinterpret_cast<HWND>(wParam);
        if (!MdiIsChild(*ci, hChild))
            return 0;
        const bool bWasIconic = IsIconic(hChild) != FALSE;
        ShowWindow(hChild, SW_RESTORE);
        if (bWasIconic)
            MdiActivate(ci, hChild);
        return 0;
    }
    case WM_MDICASCADE:
        return MdiCascade(ci, static_cast<UINT>(wParam));
    case WM_MDITILE:
        return MdiTile(ci, static_cast<UINT>(wParam));
    case WM_MDIICONARRANGE:
        MdiArrangeIcons(ci);
        return 0;
    case WM_MDISETMENU:
        return MdiSetMenu(ci, reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam));
    case WM_MDIREFRESHMENU:
        MdiRefreshWindowMenu(*ci);
        return reinterpret_cast<LRESULT>(GetMenu(ci->hWndFrame));
    case WM_DESTROY:
        ci->bClosing = true;
        break;
    case WM_SETFOCUS:
        if (ci->hActive != nullptr && IsWindow(ci->hActive) && !IsIconic(ci->hActive))
            SetFocus(ci->hActive);
        return 0;
    case WM_PARENTNOTIFY: {
        // A press anywhere in an inactive child activates it.
        const UINT uEvent = LOWORD(wParam);
        if (uEvent != WM_LBUTTONDOWN && uEvent != WM_RBUTTONDOWN && uEvent != WM_MBUTTONDOWN)
            break;
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const HWND hChild = ChildWindowFromPointEx(hWnd, pt, CWP_SKIPINVISIBLE);
        if (hChild != nullptr && hChild != hWnd && hChild != ci->hActive)
            MdiActivate(ci, hChild);
        return 0;
    }
    case WM_SIZE:
        if (ci->hMaximized != nullptr && IsZoomed(ci->hMaximized)) {
            const RECT rc = MdiMaximizedRect(*ci, ci->hMaximized);
            SetWindowPos(ci->hMaximized, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        MdiCalcScroll(*ci);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        MdiScroll(*ci, uMsg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The client record of a child, through its parent; null for a window that is no MDI child.
PMDICLIENTINFO MdiOfChild(HWND hChild)
{
    return MdiFind(GetParent(hChild));
}

// A child's state changed: maximised, it becomes the client's maximised child (the one
// maximised before is restored) and its items and title move to the frame; restored or
// minimised, it gives them back.
void MdiChildSized(const PMDICLIENTINFO& ci, HWND hChild, WPARAM wSizeType)
{
    if (wSizeType == SIZE_MAXIMIZED) {
        if (ci->hMaximized == hChild)
            return;
        const HWND hPrev = ci->hMaximized;
        ci->hMaximized = hChild;
        if (hPrev != nullptr && hPrev != ci->hDestroying && IsWindow(hPrev) && IsZoomed(hPrev))
            ShowWindow(hPrev, SW_RESTORE);
        if (ci->hMaximized != hChild)
            return;
        MdiAddBarItems(*ci, hChild);
        MdiUpdateFrameTitle(*ci);
        return;
    }
    if (ci->hMaximized != hChild || IsZoomed(hChild))
        return;
    ci->hMaximized = nullptr;
    MdiRemoveBarItems(*ci);
    MdiUpdateFrameTitle(*ci);
}

}  // namespace

BOOL MdiRegisterClientClass()
{
    // Every frame and child message passes here: after the first success only a flag is read.
    static std::atomic<bool> s_bRegistered{false};
    if (s_bRegistered.load(std::memory_order_acquire))
        return TRUE;
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, kMdiClientClass, &wc)) {
        s_bRegistered = true;
        return TRUE;
    }
    wc.style = 0;
    wc.lpfnWndProc = MdiClientProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
    wc.lpszClassName = kMdiClientClass;
    if (RegisterClassA(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return FALSE;
    s_bRegistered = true;
    return TRUE;
}

HWND WINAPI CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                             int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam)
{
    if (MdiFind(hWndParent) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    MDICREATESTRUCTA mcs{lpClassName, lpWindowName, hInstance, X, Y, nWidth, nHeight, dwStyle, lParam};
    return reinterpret_cast<HWND>(SendMessageA(hWndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

LRESULT WINAPI DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MdiRegisterClientClass();
    const PMDICLIENTINFO ci = hWndMDIClient == nullptr ? nullptr : MdiFind(hWndMDIClient);
    if (ci == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_COMMAND: {
        const UINT uId = LOWORD(wParam);
        if (uId >= ci->idFirstChild && uId < ci->idFirstChild + ci->children.size()) {
            const HWND hChild = ci->children[uId - ci->idFirstChild];
            if (IsIconic(hChild))
                SendMessageA(hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hChild), 0);
            SendMessageA(hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), 0);
            return 0;
        }
        // The maximised child's system menu and buttons in the bar.
        if (uId >= 0xF000 && ci->hMaximized != nullptr && IsWindow(ci->hMaximized)) {
            SendMessageA(ci->hMaximized, WM_SYSCOMMAND, wParam, lParam);
            return 0;
        }
        break;
    }
    case WM_NCACTIVATE:
        if (ci->hActive != nullptr && IsWindow(ci->hActive))
            SendMessageA(ci->hActive, WM_NCACTIVATE, wParam, lParam);
        break;
    case WM_SETFOCUS:
        SetFocus(hWndMDIClient);
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETTEXT:
        ci->strFrameTitle = lParam == 0 ? "" : reinterpret_cast<LPCSTR>(lParam);
        MdiUpdateFrameTitle(*ci);
        return TRUE;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT WINAPI DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MdiRegisterClientClass();
    const PMDICLIENTINFO ci = MdiOfChild(hWnd);
    if (ci == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_NCCREATE:
        MdiAdopt(*ci, hWnd);
        break;
    case WM_SETTEXT: {
        const LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        MdiRefreshWindowMenu(*ci);
        if (ci->hMaximized == hWnd)
            MdiUpdateFrameTitle(*ci);
        return lr;
    }
    case WM_CLOSE:
        SendMessageA(ci->hWndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case WM_CHILDACTIVATE:
        MdiAdopt(*ci, hWnd);
        MdiChildActivate(ci, hWnd);
        return 0;
    case WM_SETFOCUS:
        if (ci->hActive != hWnd)
            MdiActivate(ci, hWnd);
        break;
    case WM_MOUSEACTIVATE: {
        const LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if (lr != MA_NOACTIVATE && lr != MA_NOACTIVATEANDEAT && ci->hActive != hWnd)
            MdiActivate(ci, hWnd);
        return lr;
    }
    case WM_SIZE:
        MdiChildSized(ci, hWnd, wParam);
        break;
    case WM_GETMINMAXINFO: {
        DefWindowProcA(hWnd, uMsg, wParam, lParam);
        auto* pmmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (pmmi == nullptr)
            return 0;
        const RECT rc = MdiMaximizedRect(*ci, hWnd);
        pmmi->ptMaxPosition = POINT{rc.left, rc.top};
        pmmi->ptMaxSize = POINT{rc.right - rc.left, rc.bottom - rc.top};
        pmmi->ptMaxTrackSize = POINT{std::max(pmmi->ptMaxTrackSize.x, pmmi->ptMaxSize.x),
                                     std::max(pmmi->ptMaxTrackSize.y, pmmi->ptMaxSize.y)};
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* pwp = reinterpret_cast<const WINDOWPOS*>(lParam);
        const LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if (pwp != nullptr && (pwp->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
            MdiRefreshWindowMenu(*ci);
        if (pwp != nullptr && ((pwp->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 ||
                               (pwp->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)))
            MdiCalcScroll(*ci);
        return lr;
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            SendMessageA(ci->hWndClient, WM_MDINEXT, reinterpret_cast<WPARAM>(hWnd),
                         (wParam & 0xFFF0) == SC_PREVWINDOW ? 1 : 0);
            return 0;
        case SC_MOVE:
        case SC_SIZE:
            if (IsZoomed(hWnd))
                return 0;   // a maximised child stays where it is
            break;
        case SC_MAXIMIZE:
            SendMessageA(ci->hWndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hWnd), 0);
            return 0;
        case SC_RESTORE:
            SendMessageA(ci->hWndClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
            return 0;
        default:
            break;
        }
        break;
    case WM_DESTROY:
    case WM_NCDESTROY:
        // Destroyed without WM_MDIDESTROY (directly, with the client, or refused at
        // WM_NCCREATE, which sends only WM_NCDESTROY): forget it here.
        if (MdiIsChild(*ci, hWnd)) {
            const HWND hWasDestroying = ci->hDestroying;
            ci->hDestroying = hWnd;
            MdiForget(ci, hWnd);
            ci->hDestroying = hWasDestroying;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL WINAPI TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg)
{
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    const PMDICLIENTINFO ci = MdiFind(hWndClient);
    if (ci == nullptr || ci->hActive == nullptr || !IsWindowEnabled(ci->hActive))
        return FALSE;
    // Ctrl without Alt; Alt combinations belong to the frame's own menus.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return FALSE;
    UINT uCommand = 0;
    switch (lpMsg->wParam) {
    case VK_F4:
        uCommand = SC_CLOSE;
        break;
    case VK_F6:
    case VK_TAB:
        uCommand = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    default:
        return FALSE;
    }
    SendMessageA(ci->hActive, WM_SYSCOMMAND, uCommand, static_cast<LPARAM>(lpMsg->wParam));
    return TRUE;
}
