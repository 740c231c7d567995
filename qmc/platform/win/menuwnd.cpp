// menuwnd.cpp: the menus that belong to windows: a top-level window's menu bar, which Win32
// keeps in the window's id word, and the system menu each window gets on first request.
#include "platform/win/menuobj.h"

#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <unordered_map>

namespace {

struct SYSMENUS {
    std::mutex lock;
    std::unordered_map<HWND, HMENU> menus;   // a window's own copy of the system menu
    size_t cBarDraws = 0;
};

SYSMENUS& SysMenus()
{
    static SYSMENUS* s_pState = new SYSMENUS;
    return *s_pState;
}

bool MenuIsChild(HWND hWnd)
{
    return (static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE)) & WS_CHILD) != 0;
}

// The default system menu: restore, move, size, minimise, maximise and close.
HMENU MenuMakeSystemMenu()
{
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenuA(hMenu, MF_STRING, SC_MOVE, "&Move");
    AppendMenuA(hMenu, MF_STRING, SC_SIZE, "&Size");
    AppendMenuA(hMenu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenuA(hMenu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(hMenu, SC_CLOSE, FALSE);
    std::lock_guard<std::mutex> guard(MenuLock());
    if (MENUOBJ* pMenu = MenuFromHandle(hMenu))
        pMenu->bSystem = true;
    return hMenu;
}

// System menus of windows that are gone are destroyed with them, found on the next request.
void MenuSweepSystemMenusLocked(SYSMENUS& s)
{
    for (auto it = s.menus.begin(); it != s.menus.end();) {
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        DestroyMenu(it->second);
        it = s.menus.erase(it);
    }
}

}  // namespace

HMENU WINAPI GetMenu(HWND hWnd)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (MenuIsChild(hWnd))
        return nullptr;   // a child window's id word is its id, not a menu
    HMENU hMenu = reinterpret_cast<HMENU>(GetWindowLongPtrA(hWnd, GWLP_ID));
    return IsMenu(hMenu) ? hMenu : nullptr;
}

BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu)
{
    if (!IsWindow(hWnd) || MenuIsChild(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (hMenu != nullptr && !IsMenu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    const HMENU hOld = reinterpret_cast<HMENU>(GetWindowLongPtrA(hWnd, GWLP_ID));
    {
        std::lock_guard<std::mutex> guard(MenuLock());
        if (MENUOBJ* pOld = MenuFromHandle(hOld); pOld != nullptr && pOld->hWndBar == hWnd)
            pOld->hWndBar = nullptr;
        if (MENUOBJ* pNew = MenuFromHandle(hMenu))
            pNew->hWndBar = hWnd;
    }
    SetWindowLongPtrA(hWnd, GWLP_ID, reinterpret_cast<LONG_PTR>(hMenu));
    // The menu bar takes (or gives back) a band of the non-client area: the client area changes.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL WINAPI DrawMenuBar(HWND hWnd)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The count lets a test see that the program asked.
    {
        SYSMENUS& s = SysMenus();
        std::lock_guard<std::mutex> guard(s.lock);
        ++s.cBarDraws;
    }
    MenuBarSendNcPaint(hWnd);
    return TRUE;
}

HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    SYSMENUS& s = SysMenus();
    std::lock_guard<std::mutex> guard(s.lock);
    MenuSweepSystemMenusLocked(s);
    auto it = s.menus.find(hWnd);
    if (bRevert) {
        // Back to the default: the window's own copy goes.
        if (it != s.menus.end()) {
            DestroyMenu(it->second);
            s.menus.erase(it);
        }
        return nullptr;
    }
    if (it != s.menus.end() && IsMenu(it->second))
        return it->second;
    HMENU hMenu = MenuMakeSystemMenu();
    s.menus[hWnd] = hMenu;
    return hMenu;
}

size_t PlatMenuBarDrawCount()
{
    SYSMENUS& s = SysMenus();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.cBarDraws;
}
