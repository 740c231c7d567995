// servermenu.h: the menu bar that the program shows while an object embedded in one of its
// documents is active in place: the object-server menu of the menu library, cut to what it
// offers then.
#pragma once

#include "platform/win/wintypes.h"

// The menu library's object-server menu: menu 11 of store 0.
inline constexpr WORD kBarServerMenuStore = 0;
inline constexpr WORD kBarServerMenuNumber = 11;
// The workflow sub-menu (WorkflowMenu), taken out with the workflow items.
inline constexpr WORD kBarWorkflowMenuId = 0xA636;
// The message shown when a menu cannot be loaded.
inline constexpr UINT kStrMenuLoadFailed = 3778;

// Loads the object-server menu through the menu library (with the current keyboard's shortcut
// texts when the menus show them), takes out the scanner and workflow items and the workflow
// sub-menu, puts two separators
// after its first pop-up (they mark where the server's menu groups go) and answers its handle,
// which the caller owns from then on (the document template destroys it with itself). When the
// menu cannot be loaded it shows message 3778 (caption 5477) and answers null; while the
// program starts (no main window yet, or start-up unfinished) it answers null without a message.
HMENU BarLoadServerMenu();
// Shows message 3778 (a menu could not be loaded) with the program's title as its caption.
void BarShowMenuLoadFailed();
