// ctxmaps.h: the command maps of the document window's context menus. A context menu resource
// comes with an RT_RCDATA resource of the same number that maps its item identifiers to
// command numbers; while the menu is up its map lies on a stack, and a pick found in the top
// map is sent as that command.
#pragma once

#include "platform/win/winuser.h"

// A map holds at most this many entries; a bigger one is refused.
inline constexpr int kMenuMapMaxEntries = 69;

struct MENUMAPENTRY {
    WORD wItem;                // the menu item identifier
    WORD wCommand;             // its command; 0: the pick is taken and nothing sent
};

struct MENUMAP {
    HMENU hMenu;               // the whole menu resource; its first pop-up is shown
    WORD cEntries;
    MENUMAPENTRY aEntries[kMenuMapMaxEntries];
    MENUMAP* pNext;            // the map below on the stack
};

// The menu's first pop-up with its map pushed; null (nothing pushed, nothing kept) when the
// menu, its first pop-up, the map or the record is missing, or the map is damaged: shorter
// than its count says, or of more than kMenuMapMaxEntries entries.
HMENU AppLoadMappedMenu(HINSTANCE hInstance, UINT uMenu);
// 1 when the top map holds the identifier (its command, unless 0, has been sent); 0 when
// there is no map or the identifier is not in it.
int AppMappedMenuCommand(UINT uItem, LPARAM lParam);
// Destroys the top map's menu and pops it; nothing on an empty stack.
void AppPopMappedMenu();
// The top of the stack, or null.
[[nodiscard]] const MENUMAP* AppTopMappedMenu();
