// menu.h: menus and their items (menu bars, pop-up menus, owner-drawn items), a window's menu
// bar and system menu, and the headless tracking of pop-up menus that tests steer.
#pragma once

#include "platform/win/wintypes.h"

#include <functional>
#include <vector>

// Item flags of InsertMenuA, AppendMenuA, ModifyMenuA and the results of GetMenuState.
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L

// Pictures the system draws for bitmap items (MF_BITMAP with one of these as the bitmap): the
// system menu and the minimise, restore and close buttons that a maximised MDI child puts
// into its frame's menu bar.
#define HBMMENU_SYSTEM (reinterpret_cast<HBITMAP>(1))
#define HBMMENU_MBAR_RESTORE (reinterpret_cast<HBITMAP>(2))
#define HBMMENU_MBAR_MINIMIZE (reinterpret_cast<HBITMAP>(3))
#define HBMMENU_MBAR_CLOSE (reinterpret_cast<HBITMAP>(5))

// Item types and states of MENUITEMINFOA.
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

// Which members of MENUITEMINFOA a call reads or fills.
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// GetMenuDefaultItem.
#define GMDI_USEDISABLED 0x0001L
#define GMDI_GOINTOPOPUPS 0x0002L

// TrackPopupMenu and TrackPopupMenuEx.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L
#define TPM_HORPOSANIMATION 0x0400L
#define TPM_HORNEGANIMATION 0x0800L
#define TPM_VERPOSANIMATION 0x1000L
#define TPM_VERNEGANIMATION 0x2000L
#define TPM_NOANIMATION 0x4000L

// Owner-draw control types and the actions and states of DRAWITEMSTRUCT.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000
#define ODS_HOTLIGHT 0x0040
#define ODS_INACTIVE 0x0080
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200

struct MENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
using LPMENUITEMINFOA = MENUITEMINFOA*;
using LPCMENUITEMINFOA = const MENUITEMINFOA*;

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;      // screen area the menu must not cover
};
using LPTPMPARAMS = TPMPARAMS*;

struct MEASUREITEMSTRUCT {
    UINT CtlType;        // ODT_MENU for a menu item
    UINT CtlID;          // 0 for a menu item
    UINT itemID;         // the item's command
    UINT itemWidth;      // pixels, filled in by the owner
    UINT itemHeight;     // pixels, filled in by the owner
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;     // ODA_*
    UINT itemState;      // ODS_*
    HWND hwndItem;       // for a menu item: the menu's handle, cast
    HDC hDC;
    RECT rcItem;         // where to draw, in hDC's coordinates
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// --- Menus as data ----------------------------------------------------------------------------

HMENU WINAPI CreateMenu();
HMENU WINAPI CreatePopupMenu();
// Destroys the menu and, through it, every sub-menu its items open.
BOOL WINAPI DestroyMenu(HMENU hMenu);
BOOL WINAPI IsMenu(HMENU hMenu);

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// By command the new item goes before the item with that command, in whichever menu holds it.
BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL WINAPI InsertMenuItemA(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi);
// Replaces an item; a sub-menu that the item opened and no longer opens is destroyed.
BOOL WINAPI ModifyMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// Takes an item out; a sub-menu it opened stays valid for the caller to reuse or destroy.
BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// Takes an item out and destroys the sub-menu it opened.
BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);

// The item's previous MF_GRAYED | MF_DISABLED bits, or -1 when there is no such item.
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// MF_CHECKED or MF_UNCHECKED as it was before, or (DWORD)-1 when there is no such item.
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
// Checks one item of a range as a radio item and clears the check of the others in it.
BOOL WINAPI CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags);
BOOL WINAPI SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked,
                               HBITMAP hBitmapChecked);
// uItem (UINT)-1 leaves the menu without a default item.
BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
// The default item's command or position, or (UINT)-1.
UINT WINAPI GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);

// -1 for a handle that is not a menu.
int WINAPI GetMenuItemCount(HMENU hMenu);
// (UINT)-1 for an item that opens a sub-menu or a position past the end.
UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos);
HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos);
// The item's MF_* flags; for an item that opens a sub-menu, the sub-menu's item count in the
// high byte of the low word. (UINT)-1 when there is no such item.
UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Copies up to cchMax - 1 characters and a terminating zero; with no buffer answers the length.
int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
BOOL WINAPI GetMenuItemInfoA(HMENU hMenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii);
BOOL WINAPI SetMenuItemInfoA(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmii);

// --- Menu resources (menures.cpp) ---------------------------------------------------------------

// A menu built from the menu resource lpMenuName (MAKEINTRESOURCE of its number) of the
// language resource library; hInstance is not looked at, the library is the one resource
// module. Pop-ups become sub-menus. Null with ERROR_RESOURCE_NAME_NOT_FOUND when there is no
// such menu (or the name is a string), ERROR_INVALID_DATA when the resource is damaged.
HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
HMENU WINAPI LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);

// --- Menus of windows (menuwnd.cpp) -------------------------------------------------------------

// A top-level window's menu bar; null for a child window or a window without one.
HMENU WINAPI GetMenu(HWND hWnd);
// Gives a top-level window a menu bar (null takes it away); the client area changes to match.
// The old bar is not destroyed.
BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu);
// Draws the window's menu bar again (WM_NCPAINT); also counted (PlatMenuBarDrawCount).
BOOL WINAPI DrawMenuBar(HWND hWnd);
// The screen rectangle of an item of the window's menu bar (by position); FALSE for another
// menu, a position past the end or an item the bar has no room for.
BOOL WINAPI GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
// The window's own copy of the system menu, made on first request; bRevert TRUE drops the
// copy and answers null. The copy's commands arrive as WM_SYSCOMMAND.
HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert);

// --- Tracking (menutrack.cpp) -----------------------------------------------------------------

// Shown on the screen when a presenter shows the windows (or a test switched it on with
// PlatMenuSetOnScreen) and no choice of a test waits: pop-up windows owned by the owner, not
// activated, tracked with the mouse and the keys until an item is chosen or the menu is
// dismissed; the owner gets the same messages as below, plus WM_ENTERIDLE (MSGF_MENU) when
// the loop waits for input.
// Headless: nothing is shown. The owner gets WM_ENTERMENULOOP, WM_INITMENU and
// WM_INITMENUPOPUP; owner-drawn items are measured (WM_MEASUREITEM) and drawn (WM_DRAWITEM)
// into an off-screen image; then the item a test chose (PlatMenuChooseNext or the chooser)
// is selected, opening the sub-menus on its way, and the menu closes (WM_UNINITMENUPOPUP,
// WM_MENUSELECT with 0xFFFF, WM_EXITMENULOOP). With TPM_RETURNCMD the answer is the chosen
// command (0 for none); otherwise TRUE, and the command is posted to the owner as WM_COMMAND
// (WM_SYSCOMMAND from a system menu). A grayed or disabled item cannot be chosen. FALSE with
// ERROR_POPUP_ALREADY_ACTIVE while another menu is tracked.
BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
// Where a pop-up of the size sz dropped from the item rcItem (screen coordinates) goes, as a menu
// dropped from the menu bar goes: its top left corner below the item's left edge, above the item
// when the work area has no room below it and has room above, then moved left or up into the
// work area.
POINT PlatPlaceDropDown(SIZE sz, const RECT& rcItem);
// Ends the menu being tracked without a choice (from a handler that runs while it is tracked).
BOOL WINAPI EndMenu();

// --- Test control -----------------------------------------------------------------------------

// The number of live menus, for tests that check nothing leaks.
size_t MenuCount();

// Queues the command that the next tracked menu answers; 0 dismisses it.
void PlatMenuChooseNext(UINT uCommand);
// Called, when no choice is queued, after the owner has initialised the menu: answers the
// command to choose, or 0. An empty function removes it.
using PLATMENUCHOOSER = std::function<UINT(HMENU hMenu, HWND hWndOwner)>;
void PlatMenuSetChooser(PLATMENUCHOOSER fn);
// Chooses a command from a window's menu bar as a user would with the mouse: the bar's
// popups on the way are initialised and opened and the command is posted. FALSE when the
// command is not on the bar or cannot be chosen.
BOOL PlatMenuBarSelect(HWND hWnd, UINT uCommand);

// One tracked menu, as it was asked for, and its outcome.
struct PLATMENUTRACK {
    HMENU hMenu;
    UINT uFlags;
    int x;
    int y;                 // screen position asked for
    HWND hWndOwner;
    UINT uChosen;          // 0: none
    RECT rcExclude;        // TrackPopupMenuEx's exclusion rectangle, else empty
};
// The last cLast tracked menus, oldest first (the most recent 64 are kept).
std::vector<PLATMENUTRACK> PlatMenuTracks(size_t cLast);
// The image of the last popup opened (owner-drawn items drawn, the rest left in the menu
// colour); owned by the menus, valid until the next popup or reset.
HBITMAP PlatMenuLastImage();
// How many times DrawMenuBar was called.
size_t PlatMenuBarDrawCount();
// Switches the tracking on the screen on without a presenter, so a test drives it with
// injected input (a queued choice or a chooser still wins).
void PlatMenuSetOnScreen(bool bOn);
// Forgets the screen switch, choices, the chooser, the record of tracked menus and the last image.
void PlatMenuTrackReset();
