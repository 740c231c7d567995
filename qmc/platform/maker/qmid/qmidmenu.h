// qmidmenu.h: the menu library's menus: menus loaded by number from the program's store, each
// built over a window-system menu bar whose pop-ups carry identifiers; the item operations on a
// pop-up named by its identifier; shortcut texts written from an associated keyboard; the
// system menu's items tied to the program's commands; a pop-up shown by its identifier.
#pragma once

#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Item flags of the item operations. By default an item is named by its command; with
// kQmidItemByPosition (or without kQmidItemCommand) by its position in the pop-up.
inline constexpr DWORD kQmidItemGrayed = 0x0001;        // inserted greyed
inline constexpr DWORD kQmidItemChecked = 0x0008;       // inserted checked
inline constexpr DWORD kQmidItemPopup = 0x0010;         // a pop-up (its identifier the command)
inline constexpr DWORD kQmidItemOwnerDraw = 0x0100;     // drawn by the owner window (its data)
inline constexpr DWORD kQmidItemByPosition = 0x0400;    // the item argument is a position
inline constexpr DWORD kQmidItemSeparator = 0x0800;     // a separator
inline constexpr DWORD kQmidItemCommand = 0x40000000;   // a command item, named by its command

// QmidMenuSystemSubMenuAdd's flags: whose system menu it is.
inline constexpr DWORD kQmidSystemMain = 0x20000;       // the main frame's
inline constexpr DWORD kQmidSystemDocument = 0x80000;   // a document window's
// The number of entries of a system table, in the order of meanings: size, move, minimize,
// maximize, next window, previous window, close, arrange, restore, task list.
inline constexpr int kQmidSystemTableSize = 10;

// What frees an item's data when the item is deleted or its menu destroyed; null leaves the
// data to its owner.
using QMIDFREEDATA = void (*)(void* pData);
template <class T>
void QmidFreeItemData(void* pData)
{
    delete static_cast<T*>(pData);
}

// Loads menu resource wResource of store wStore for a context and associates it with hKeyboard
// (null: no shortcut texts). Store 0 is the program's own store, the menu module of the language
// resource library; any other store answers null, as does a missing or damaged resource.
[[nodiscard]] HQMIDMENU QmidMenuLoad(WORD wStore, WORD wResource, DWORD dwReserved, HQMIDKEYBOARD hKeyboard,
                                     WORD wContext);
// The load flag of a copy the caller means to change and save (QmidMenuSave); every load is a
// menu of its own, so the flag changes nothing in how it is made.
inline constexpr DWORD kQmidMenuEditable = 0x20000000;
// Writes the menu as it is now (items, pop-ups with their identifiers, separators; texts without
// their shortcuts) as menu resource pwzName of store wStore, replacing one of that name, and
// answers its number in *pwResource. FALSE for store 0 (the program's), an unknown menu or a
// store that does not take it.
BOOL QmidMenuSave(HQMIDMENU hMenu, WORD wStore, const WCHAR16* pwzName, WORD* pwResource);
// The menu's store and resource number as loaded.
[[nodiscard]] BOOL QmidMenuSource(HQMIDMENU hMenu, WORD* pwStore, WORD* pwResource);

// Frees the menu, its window-system menu and every item's data that has a free routine. A
// destroyed or unknown handle is refused (FALSE).
BOOL QmidMenuDestroy(HQMIDMENU hMenu, DWORD dwReserved1 = 0, DWORD dwReserved2 = 0);
// The window-system menu: uSubMenu 0 the whole bar, otherwise the pop-up with that identifier.
// Null for an unknown identifier or menu.
[[nodiscard]] HMENU QmidMenuGetWindowsHMENU(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwReserved = 0);
// The identifier of a pop-up the library built for the menu; 0 for a window-system menu it does
// not know (or a pop-up that carries none).
[[nodiscard]] UINT QmidMenuGetIDFromWindowsHMENU(HQMIDMENU hMenu, HMENU hMenuWindows);
// Shows every command item's shortcut from hKeyboard ("text", "\b", shortcut), or none with a
// null keyboard; the system menus tied with QmidMenuSystemSubMenuAdd follow. FALSE for an
// unknown menu.
BOOL QmidMenuAssociateKeyboard(HQMIDMENU hMenu, HQMIDKEYBOARD hKeyboard);
// The keyboard the menu shows shortcut texts from (null: none).
[[nodiscard]] HQMIDKEYBOARD QmidMenuAssociatedKeyboard(HQMIDMENU hMenu);

// ---- Item operations on the pop-up uSubMenu (0: the bar) ----
// Inserts an item at position uItem (kQmidItemByPosition; past the end appends) or before the
// item of command uItem: a command item uCommand with its text (its shortcut added from the
// associated keyboard), a separator (kQmidItemSeparator), an owner-drawn item, or a pop-up
// (kQmidItemPopup: pData is the empty pop-up QmidMenuCreatePopup made, identified by uCommand
// and shown by the text, which the menu owns from then on). pData is otherwise the item's data
// (the owner-drawn item's drawing data); pfnFree frees it when the item is deleted or the menu
// destroyed. FALSE when the pop-up or the place does not exist; the data (or pop-up) stays the
// caller's then.
BOOL QmidMenuItemInsert(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem, UINT uCommand,
                        DWORD dwReserved, const char* pszText, void* pData, QMIDFREEDATA pfnFree = nullptr);
// An empty pop-up for QmidMenuItemInsert with kQmidItemPopup; null when none can be made.
// Destroyed with DestroyMenu when it is not inserted.
[[nodiscard]] HMENU QmidMenuCreatePopup(HQMIDMENU hMenu);
// Removes an item (by command, searching the pop-up and the pop-ups its items open, or by
// position) and leaves its data to the caller. FALSE when there is none.
BOOL QmidMenuItemRemove(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem);
// Removes an item as QmidMenuItemRemove does and frees its data with its free routine.
BOOL QmidMenuItemDelete(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem);
// The position of the item (by command: in the menu that holds it), or -1 when there is none.
[[nodiscard]] int QmidMenuItemQuery(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem);
// The number of items of the pop-up; -1 when it does not exist.
[[nodiscard]] int QmidMenuGetCount(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags = 0, UINT uReserved = 0);
// The identifier of the item (a command, a pop-up's identifier, 0 for a separator); -1 when
// there is no such item.
[[nodiscard]] int QmidMenuItemGetID(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem);
// The item's data; null when there is none or no such item.
[[nodiscard]] void* QmidMenuItemGetData(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, UINT uItem);

// Ties the items of a window's system menu to the program's commands: the table's entries, in
// the order of meanings above, are the commands the system items stand for; an entry that is
// itself a system command (0xF000 and up) or 0 ties nothing. A tied item keeps sending its system
// command and shows its command's shortcut from the menu's keyboard. flags: kQmidSystemMain or
// kQmidSystemDocument. FALSE for an unknown menu or a missing system menu or table.
BOOL QmidMenuSystemSubMenuAdd(HQMIDMENU hMenu, HMENU hSystemMenu, DWORD dwFlags, const WORD* pwTable);
// The command a tied item of a system menu stands for; 0 when it is not tied.
[[nodiscard]] WORD QmidMenuSystemCommand(HQMIDMENU hMenu, HMENU hSystemMenu, UINT uSysCommand);

// Opens the pop-up with that identifier for hWndOwner, tracked like a pop-up of the menu bar
// (its choice arrives as WM_COMMAND); non-zero when the pop-up exists, 0 (nothing shown) when
// no pop-up carries the identifier.
BOOL QmidMenuDisplayPopup(HQMIDMENU hMenu, UINT uSubMenu, DWORD dwFlags, HWND hWndOwner);

// The text an item shows without its shortcut: up to its first "\b" (or "\t").
[[nodiscard]] std::string QmidMenuItemBaseText(const std::string& strText);
