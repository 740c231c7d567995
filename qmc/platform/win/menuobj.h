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
