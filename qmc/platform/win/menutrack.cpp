// menutrack.cpp: headless menu tracking. Nothing is shown; a tracked menu runs the owner's
// side of a real one (the init messages, the owner-drawn items measured and drawn into an
// off-screen bitmap, the selection messages) and ends with the item a test chose beforehand.
#include "platform/win/menuobj.h"

#include "platform/win/msgqueue.h"

#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <deque>

namespace {

constexpr DWORD kErrorPopupAlreadyActive = 1446;   // ERROR_POPUP_ALREADY_ACTIVE
constexpr UINT kMenuClosed = 0xFFFF;                // WM_MENUSELECT's flags word when a menu closes
constexpr size_t kMaxTracks = 64;

struct TRACKSTATE {
    std::mutex lock;
    std::deque<UINT> choices;
    PLATMENUCHOOSER fnChooser;
    std::deque<PLATMENUTRACK> tracks;
    DWORD dwTrackingThread = 0;     // the thread tracking a menu now, 0 when none
    bool bEndRequested = false;     // EndMenu was called while tracking
    HBITMAP hbmLast = nullptr;      // the last popup's image, kept for tests
    bool bOnScreen = false;         // a test switched the visible tracking on
};

TRACKSTATE& Track()
{
    static TRACKSTATE* s_pState = new TRACKSTATE;
    return *s_pState;
}

// An item's size in the popup. Owner-drawn items ask the owner (WM_MEASUREITEM), and like
// Win32 get room for a check mark added to the width they give; text items are a menu line
// high; their widths are worked out over the whole pop-up (MenuOpenPopup).
SIZE MenuMeasureItem(HWND hWnd, HDC hdc, const ITEMVIEW& item)
{
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    const int cyLine = GetSystemMetrics(SM_CYMENU);
    if (item.fType & MFT_OWNERDRAW) {
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.wID, 0, 0, item.dwItemData};
        SendMessageA(hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        return SIZE{static_cast<LONG>(mis.itemWidth) + cxCheck - 1, static_cast<LONG>(mis.itemHeight)};
    }
    if (item.fType & MFT_SEPARATOR)
        return SIZE{0, cyLine / 2};
    SIZE sz{0, 0};
    const std::string strShown = MenuItemLabel(item.strText);
    GetTextExtentPoint32A(hdc, strShown.c_str(), static_cast<int>(strShown.size()), &sz);
    return SIZE{0, std::max<LONG>(sz.cy, cyLine)};
}

}  // namespace

// The owner-draw state bits for an item's MF_* state.
UINT MenuDrawState(const ITEMVIEW& item, bool bSelected)
{
    UINT uState = 0;
    if (item.fState & MF_GRAYED)
        uState |= ODS_GRAYED;
    if (item.fState & MF_DISABLED)
        uState |= ODS_DISABLED;
    if (item.fState & MF_CHECKED)
        uState |= ODS_CHECKED;
    if (item.fState & MFS_DEFAULT)
        uState |= ODS_DEFAULT;
    if (bSelected)
        uState |= ODS_SELECTED;
    return uState;
}

MENUVIEW MenuView(HMENU hMenu)
{
    MENUVIEW view;
    std::lock_guard<std::mutex> guard(MenuLock());
    MENUOBJ* pMenu = MenuFromHandle(hMenu);
    if (pMenu == nullptr)
        return view;
    view.bLive = true;
    view.bSystem = pMenu->bSystem;
    for (const MENUITEM& item : pMenu->items) {
        const HMENU hSub = MenuFromHandle(item.hSubMenu) != nullptr ? item.hSubMenu : nullptr;
        view.items.push_back(ITEMVIEW{item.fType, item.fState, item.wID, hSub, item.dwItemData, item.strText,
                                      item.hbmpItem, item.hbmpChecked, item.hbmpUnchecked});
    }
    return view;
}

POPUPLAYOUT MenuOpenPopup(HWND hWnd, HMENU hMenu, UINT uIndex, bool bNotify)
{
    POPUPLAYOUT layout;
    std::vector<RECT>& rects = layout.rects;
    MENUVIEW view = MenuView(hMenu);
    if (!view.bLive)
        return layout;
    if (bNotify)
        SendMessageA(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(uIndex, view.bSystem ? TRUE : FALSE));
    // The handler may have filled, changed or destroyed the popup.
    view = MenuView(hMenu);
    if (!view.bLive)
        return layout;

    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hFont = MenuCreateFont();
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    // Text items: a check-mark column, the label, a gap and the shortcut column (right-aligned),
    // and a column for the sub-menu arrow.
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    int cxLabel = 0;
    int cxShortcut = 0;
    LONG cxPopup = 0;
    LONG y = 0;
    for (const ITEMVIEW& item : view.items) {
        const SIZE sz = MenuMeasureItem(hWnd, hdc, item);
        if ((item.fType & (MFT_OWNERDRAW | MFT_SEPARATOR)) == 0) {
            cxLabel = std::max(cxLabel, MenuTextWidth(hdc, MenuItemLabel(item.strText), true));
            cxShortcut = std::max(cxShortcut, MenuTextWidth(hdc, MenuItemShortcut(item.strText), false));
        }
        rects.push_back(RECT{0, y, sz.cx, y + sz.cy});
        cxPopup = std::max(cxPopup, sz.cx);
        y += sz.cy;
    }
    const int cxGap = cxShortcut > 0 ? 2 * cxCheck : 0;
    cxPopup = std::max<LONG>(cxPopup, cxCheck + cxLabel + cxGap + cxShortcut + cxCheck);
    layout.xShortcutRight = cxPopup - cxCheck;
    for (RECT& rc : rects)
        rc.right = cxPopup;

    HBITMAP hbm = CreateBitmap(std::max<LONG>(cxPopup, 1), std::max<LONG>(y, 1), 1, 32, nullptr);
    HGDIOBJ hOldBitmap = SelectObject(hdc, hbm);
    const RECT rcAll{0, 0, cxPopup, y};
    FillRect(hdc, &rcAll, GetSysColorBrush(COLOR_MENU));
    for (size_t i = 0; i < view.items.size(); ++i) {
        const ITEMVIEW& item = view.items[i];
        if ((item.fType & MFT_OWNERDRAW) == 0)
            continue;
        DRAWITEMSTRUCT dis{ODT_MENU, 0, item.wID, ODA_DRAWENTIRE, MenuDrawState(item, false),
                           reinterpret_cast<HWND>(hMenu), hdc, rects[i], item.dwItemData};
        SendMessageA(hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    }
    SelectObject(hdc, hOldBitmap);
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
    DeleteDC(hdc);

    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.hbmLast != nullptr)
        DeleteObject(t.hbmLast);
    t.hbmLast = hbm;
    return layout;
}

namespace {

// Redraws a chosen owner-drawn item highlighted, as the popup does when the pointer is on it.
void MenuDrawSelected(HWND hWnd, HMENU hMenu, const ITEMVIEW& item, const RECT& rcItem)
{
    if ((item.fType & MFT_OWNERDRAW) == 0)
        return;
    HBITMAP hbm;
    {
        TRACKSTATE& t = Track();
        std::lock_guard<std::mutex> guard(t.lock);
        hbm = t.hbmLast;
    }
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    DRAWITEMSTRUCT dis{ODT_MENU, 0, item.wID, ODA_SELECT, MenuDrawState(item, true),
                       reinterpret_cast<HWND>(hMenu), hdc, rcItem, item.dwItemData};
    SendMessageA(hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
}

// The chain of popup positions from hMenu down to the item with the command, searched as
// by-command lookups search. Empty when no item has it.
bool MenuPathTo(HMENU hMenu, UINT uCommand, std::vector<UINT>* pPath, int nDepth)
{
    if (nDepth > 32)
        return false;
    const MENUVIEW view = MenuView(hMenu);
    for (size_t i = 0; i < view.items.size(); ++i) {
        const ITEMVIEW& item = view.items[i];
        pPath->push_back(static_cast<UINT>(i));
        if (item.hSubMenu == nullptr && item.wID == uCommand)
            return true;
        if (item.hSubMenu != nullptr && MenuPathTo(item.hSubMenu, uCommand, pPath, nDepth + 1))
            return true;
        pPath->pop_back();
    }
    return false;
}

bool MenuEndRequested()
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.bEndRequested;
}

UINT MenuTakeChoice(HMENU hMenu, HWND hWnd)
{
    PLATMENUCHOOSER fnChooser;
    {
        TRACKSTATE& t = Track();
        std::lock_guard<std::mutex> guard(t.lock);
        if (!t.choices.empty()) {
            const UINT uChoice = t.choices.front();
            t.choices.pop_front();
            return uChoice;
        }
        fnChooser = t.fnChooser;
    }
    return fnChooser ? fnChooser(hMenu, hWnd) : 0;
}

// Walks from the menu the tracking started at down to the chosen item, opening each popup on
// the way as the user would, and answers the command when the item can be chosen: it must
// still exist after the owner's init handlers ran, and be neither grayed, disabled, a
// separator nor a popup.
// rects holds the item rectangles of the root when it is an open popup, else nothing.
UINT MenuWalkToChoice(HWND hWnd, HMENU hRoot, UINT uChoice, std::vector<RECT> rects, bool bNotify,
                      std::vector<HMENU>* pOpened)
{
    std::vector<UINT> path;
    if (!MenuPathTo(hRoot, uChoice, &path, 0))
        return 0;
    HMENU hMenu = hRoot;
    for (size_t iStep = 0; iStep < path.size(); ++iStep) {
        MENUVIEW view = MenuView(hMenu);
        const UINT iPos = path[iStep];
        if (!view.bLive || iPos >= view.items.size())
            return 0;
        const ITEMVIEW item = view.items[iPos];
        const UINT uSys = view.bSystem ? MF_SYSMENU : 0;
        if (iStep + 1 < path.size()) {
            // A popup on the way: the pointer rests on it, and it opens.
            if (item.hSubMenu == nullptr)
                return 0;
            if (bNotify)
                SendMessageA(hWnd, WM_MENUSELECT, MAKEWPARAM(iPos, item.fType | item.fState | MF_POPUP | MF_HILITE | uSys),
                             reinterpret_cast<LPARAM>(hMenu));
            rects = MenuOpenPopup(hWnd, item.hSubMenu, iPos, bNotify).rects;
            pOpened->push_back(item.hSubMenu);
            hMenu = item.hSubMenu;
            if (MenuEndRequested())
                return 0;
            continue;
        }
        if (item.hSubMenu != nullptr || item.wID != uChoice)
            return 0;   // the owner changed the menu under the chosen place
        if (item.fType & MFT_SEPARATOR || item.fState & (MF_GRAYED | MF_DISABLED))
            return 0;
        if (bNotify)
            SendMessageA(hWnd, WM_MENUSELECT, MAKEWPARAM(item.wID, item.fType | item.fState | MF_HILITE | uSys),
                         reinterpret_cast<LPARAM>(hMenu));
        if (iPos < rects.size())
            MenuDrawSelected(hWnd, hMenu, item, rects[iPos]);
        return uChoice;
    }
    return 0;
}

void MenuRecordTrack(const PLATMENUTRACK& track)
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    t.tracks.push_back(track);
    if (t.tracks.size() > kMaxTracks)
        t.tracks.pop_front();
}

// One tracking session, for a popup (TrackPopupMenu) or from a menu bar. Answers the chosen
// command, or 0.
UINT MenuRun(HWND hWnd, HMENU hMenu, bool bPopup, UINT uFlags, UINT uPresetChoice, bool* pbSystem, POINT ptAt)
{
    if (uPresetChoice == 0 && MenuScreenTracking())
        return MenuRunOnScreen(hWnd, hMenu, bPopup, uFlags, ptAt, -1, false, false, pbSystem);
    const bool bNotify = (uFlags & TPM_NONOTIFY) == 0;
    if (bNotify)
        SendMessageA(hWnd, WM_ENTERMENULOOP, bPopup ? TRUE : FALSE, 0);
    if (bNotify)
        SendMessageA(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(hMenu), 0);
    std::vector<HMENU> opened;
    std::vector<RECT> rects;
    if (bPopup) {
        rects = MenuOpenPopup(hWnd, hMenu, 0, bNotify).rects;
        opened.push_back(hMenu);
    }
    UINT uChoice = 0;
    if (!MenuEndRequested()) {
        uChoice = uPresetChoice != 0 ? uPresetChoice : MenuTakeChoice(hMenu, hWnd);
        if (uChoice != 0)
            uChoice = MenuWalkToChoice(hWnd, hMenu, uChoice, std::move(rects), bNotify, &opened);
        if (MenuEndRequested())
            uChoice = 0;
    }
    // The system flag of the menu the command came from decides WM_SYSCOMMAND over WM_COMMAND.
    *pbSystem = MenuView(opened.empty() ? hMenu : opened.back()).bSystem;
    for (auto it = opened.rbegin(); it != opened.rend() && bNotify; ++it)
        SendMessageA(hWnd, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(*it), 0);
    if (bNotify) {
        SendMessageA(hWnd, WM_MENUSELECT, MAKEWPARAM(0, kMenuClosed), 0);
        SendMessageA(hWnd, WM_EXITMENULOOP, bPopup ? TRUE : FALSE, 0);
    }
    return uChoice;
}

// Marks the calling thread as tracking; FALSE when a menu is already being tracked.
bool MenuBeginTracking(UINT uFlags)
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.dwTrackingThread != 0 && !(uFlags & TPM_RECURSE))
        return false;
    t.dwTrackingThread = GetCurrentThreadId();
    t.bEndRequested = false;
    return true;
}

void MenuEndTracking()
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    t.dwTrackingThread = 0;
    t.bEndRequested = false;
}

}  // namespace

bool MenuScreenTracking()
{
    {
        TRACKSTATE& t = Track();
        std::lock_guard<std::mutex> guard(t.lock);
        if (!t.choices.empty() || t.fnChooser)
            return false;
        if (t.bOnScreen)
            return true;
    }
    return WndHasPresenter();
}

bool MenuTrackBar(HWND hWnd, int iItem, bool bOpen, bool bKeyboard)
{
    HMENU hBar = GetMenu(hWnd);
    if (hBar == nullptr || !MenuScreenTracking())
        return false;
    if (!MenuBeginTracking(0))
        return false;
    bool bSystem = false;
    const UINT uChoice = MenuRunOnScreen(hWnd, hBar, /*bPopup=*/false, 0, POINT{0, 0}, iItem, bOpen, bKeyboard, &bSystem);
    MenuEndTracking();
    MenuRecordTrack(PLATMENUTRACK{hBar, 0, 0, 0, hWnd, uChoice, {}});
    if (uChoice != 0 && IsWindow(hWnd))
        PostMessageA(hWnd, bSystem ? WM_SYSCOMMAND : WM_COMMAND, uChoice, 0);
    return true;
}

bool MenuEndRequestedForScreen()
{
    return MenuEndRequested();
}

BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm)
{
    if (!IsMenu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (lptpm != nullptr && lptpm->cbSize != sizeof(TPMPARAMS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!MenuBeginTracking(uFlags)) {
        SetLastError(kErrorPopupAlreadyActive);
        return FALSE;
    }
    bool bSystem = false;
    const UINT uChoice = MenuRun(hWnd, hMenu, /*bPopup=*/true, uFlags, 0, &bSystem, POINT{x, y});
    MenuEndTracking();

    PLATMENUTRACK track{hMenu, uFlags, x, y, hWnd, uChoice, {}};
    if (lptpm != nullptr)
        track.rcExclude = lptpm->rcExclude;
    MenuRecordTrack(track);
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(uChoice);
    // The command arrives later, through the owner's queue, as a click on a real menu does.
    if (uChoice != 0 && !(uFlags & TPM_NONOTIFY))
        PostMessageA(hWnd, bSystem ? WM_SYSCOMMAND : WM_COMMAND, uChoice, 0);
    return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect)
{
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL WINAPI EndMenu()
{
    DWORD dwThread = 0;
    {
        TRACKSTATE& t = Track();
        std::lock_guard<std::mutex> guard(t.lock);
        if (t.dwTrackingThread != 0)
            t.bEndRequested = true;
        dwThread = t.dwTrackingThread;
    }
    // A menu tracked on the screen by another thread waits for input: wake it.
    if (dwThread != 0 && dwThread != GetCurrentThreadId())
        PostThreadMessageA(dwThread, WM_NULL, 0, 0);
    return TRUE;
}

BOOL PlatMenuBarSelect(HWND hWnd, UINT uCommand)
{
    HMENU hBar = GetMenu(hWnd);
    if (hBar == nullptr) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!MenuBeginTracking(0)) {
        SetLastError(kErrorPopupAlreadyActive);
        return FALSE;
    }
    bool bSystem = false;
    const UINT uChoice = MenuRun(hWnd, hBar, /*bPopup=*/false, 0, uCommand, &bSystem, POINT{0, 0});
    MenuEndTracking();
    MenuRecordTrack(PLATMENUTRACK{hBar, 0, 0, 0, hWnd, uChoice, {}});
    if (uChoice == 0)
        return FALSE;
    PostMessageA(hWnd, WM_COMMAND, uChoice, 0);
    return TRUE;
}

void PlatMenuChooseNext(UINT uCommand)
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    t.choices.push_back(uCommand);
}

void PlatMenuSetChooser(PLATMENUCHOOSER fn)
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    t.fnChooser = std::move(fn);
}

std::vector<PLATMENUTRACK> PlatMenuTracks(size_t cLast)
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    const size_t cTake = std::min(cLast, t.tracks.size());
    return std::vector<PLATMENUTRACK>(t.tracks.end() - static_cast<std::ptrdiff_t>(cTake), t.tracks.end());
}

HBITMAP PlatMenuLastImage()
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.hbmLast;
}

void PlatMenuSetOnScreen(bool bOn)
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    t.bOnScreen = bOn;
}

void PlatMenuTrackReset()
{
    TRACKSTATE& t = Track();
    std::lock_guard<std::mutex> guard(t.lock);
    t.bOnScreen = false;
    t.choices.clear();
    t.fnChooser = nullptr;
    t.tracks.clear();
    if (t.hbmLast != nullptr)
        DeleteObject(t.hbmLast);
    t.hbmLast = nullptr;
}
