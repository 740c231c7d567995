// menuobj.h: the records behind menu handles, shared by the menu files of the platform layer
// (menu.cpp keeps the table; menutrack.cpp and menuwnd.cpp read it). Not for callers outside.
#pragma once

#include "platform/win/menu.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct MENUITEM {
    UINT fType = MFT_STRING;
    UINT fState = MFS_ENABLED;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;          // weak: resolved through the table on every use
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    HBITMAP hbmpItem = nullptr;        // an MFT_BITMAP item's picture
    ULONG_PTR dwItemData = 0;
    std::string strText;               // UTF-8; empty for separators, bitmaps and owner-drawn items
};

struct MENUOBJ {
    HMENU hMenu = nullptr;
    bool bPopup = false;               // made by CreatePopupMenu or opened by an item
    bool bSystem = false;              // a window's system menu: its commands arrive as WM_SYSCOMMAND
    HWND hWndBar = nullptr;            // the window whose menu bar this is, if any
    std::vector<MENUITEM> items;
};

// Where an item lives: the menu that holds it (which, by command, may be a sub-menu of the
// one asked about) and its position there.
struct MENUITEMREF {
    MENUOBJ* pMenu = nullptr;
    size_t iPos = 0;
    MENUITEM& Item() const { return pMenu->items[iPos]; }
};

// Guards the table and every MENUOBJ. Held only while menu data is read or changed, never
// while a window procedure runs.
std::mutex& MenuLock();

// --- With MenuLock held ---
// The menu behind a handle, or null once destroyed.
MENUOBJ* MenuFromHandle(HMENU hMenu);
// Finds an item by position in this menu, or by command in this menu and the sub-menus its
// items open, searching each sub-menu before going on, as Win32 does.
bool MenuFindItem(MENUOBJ& menu, UINT uItem, bool bByPosition, MENUITEMREF* pRef);
// Makes a new menu and answers its handle.
HMENU MenuCreateLocked(bool bPopup);
// Destroys a menu and the sub-menus its items open.
void MenuDestroyLocked(HMENU hMenu);

// --- Without MenuLock: menus as tracking and the screen see them ---

// What tracking needs of one item, copied out so that no lock is held while the owner's
// window procedure runs (it may change or destroy the menu).
struct ITEMVIEW {
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    ULONG_PTR dwItemData;
    std::string strText;
    HBITMAP hbmpItem = nullptr;
    // The pictures SetMenuItemBitmaps gave the item, shown in the check column instead of the
    // check mark (null: the mark as usual).
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
};

struct MENUVIEW {
    bool bLive = false;
    bool bSystem = false;
    std::vector<ITEMVIEW> items;
};

MENUVIEW MenuView(HMENU hMenu);
// The owner-draw state bits (ODS_*) for an item's MF_* state.
UINT MenuDrawState(const ITEMVIEW& item, bool bSelected);

// A pop-up's items measured: one rectangle each (from 0,0), and the right edge of the shortcut
// column, which is right-aligned.
struct POPUPLAYOUT {
    std::vector<RECT> rects;
    int xShortcutRight = 0;
};
// Opens one pop-up for the owner: WM_INITMENUPOPUP (unless bNotify is false), then its items
// measured (owner-drawn ones by WM_MEASUREITEM) and drawn into the off-screen image tests read.
// Empty when the menu is gone.
POPUPLAYOUT MenuOpenPopup(HWND hWnd, HMENU hMenu, UINT uIndex, bool bNotify);

// Tracking shown on the screen (menuloop.cpp): on when a presenter shows the windows or a
// test switched it on, and no choice of a test is waiting.
bool MenuScreenTracking();
// Runs one tracking session with pop-up windows and the user's input. the pop-up opens first
// (a pop-up at ptAt, TrackPopupMenu's alignment in uFlags); for a menu bar (bPopup false),
// iBarItem is the item to highlight, opened when bOpen, with its first item highlighted when
// the keyboard opened it. Answers the command, or 0; *pbSystem says whether it came from a
// system menu.
UINT MenuRunOnScreen(HWND hWnd, HMENU hMenu, bool bPopup, UINT uFlags, POINT ptAt, int iBarItem, bool bOpen,
                     bool bKeyboard, bool* pbSystem);

// --- The screen's drawing (menudraw.cpp) ---
// An item's text up to its shortcut (which follows a "\t" or a "\b"), and the shortcut.
std::string MenuItemLabel(const std::string& strText);
std::string MenuItemShortcut(const std::string& strText);
// The upper-case letter a '&' marks in an item's label, or 0.
char MenuItemMnemonic(const std::string& strText);
// Width of a text in the DC's font, '&' prefixes taken out when bPrefix.
int MenuTextWidth(HDC hdc, const std::string& strText, bool bPrefix);
// The menu font of the non-client metrics; the caller deletes it.
HFONT MenuCreateFont();
// The menu-bar strip of a window and its items' rectangles, in window coordinates; an item
// that does not fit on the one row has an empty rectangle. Empty without a menu bar.
RECT MenuBarStrip(HWND hWnd);
std::vector<RECT> MenuBarItemRects(HWND hWnd);
// Draws the window's menu bar into its image; the hot item (tracking) highlighted.
void MenuBarPaint(HWND hWnd);
// Sends WM_NCPAINT to a shown window with a menu bar, whose frame must be drawn again.
void MenuBarSendNcPaint(HWND hWnd);
void MenuBarSetHot(HWND hWnd, int iItem);
int MenuBarHot(HWND hWnd);
// Draws one pop-up item (owner-drawn ones by WM_DRAWITEM to the owner).
void MenuPopupPaintItem(HWND hOwner, HMENU hMenu, HDC hdc, const ITEMVIEW& item, const RECT& rc, int xShortcutRight,
                        bool bSelected);

// --- menutrack.cpp, for the screen ---
// Tracks a window's menu bar on the screen, from DefWindowProc (a press on the bar, the menu
// key, Alt with a mnemonic): iItem highlighted, opened when bOpen (its first item highlighted
// when bKeyboard). The choice is posted as WM_COMMAND (WM_SYSCOMMAND from a system menu).
// False (and nothing sent) when the window has no menu bar, tracking is not shown on the
// screen or a menu is tracked already.
bool MenuTrackBar(HWND hWnd, int iItem, bool bOpen, bool bKeyboard);
// EndMenu was called during this session.
bool MenuEndRequestedForScreen();
