// cmdstate.h: the per-command state tests of dialog and extended commands whose condition no
// flag bit expresses (a maximised main window, a format on the clipboard, a selection spanning
// a whole table). Commands that need one carry flags A bit 0x80000000; OLE verbs get it by
// their type.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// 1 when the command may run in the present state, else 0: a switch on the dispatch type and
// the number, asked after the general tests passed. Numbers it does not name are available;
// OLE verbs ask the object layer; a type without such tests answers 0. Changes nothing but
// the blank-document flag, which it refreshes while a macro plays.
[[nodiscard]] int TokCommandState(CQMToken* pToken);
// The document frame under the position of the last message taken from the queue, else the
// current document window; null when there is neither.
[[nodiscard]] HWND AppDocFrameAtCursor();
// Enables (0) or greys (MF_GRAYED) the window-list items 0xFF00 to 0xFF00 + n - 1 of the menu,
// n being the number of document windows, by whether the window-list command is available.
void AppEnableWindowListItems(HMENU hMenu);

// The first command identifier of the window list in a menu.
inline constexpr UINT kAppWindowListFirst = 0xFF00;
// The command of the window list whose availability the items follow.
inline constexpr WORD kAppWindowListCommand = 0x869F;
// The registry key and value naming the help file.
inline constexpr char kAppHelpFileKey[] = "HKEY_LOCAL_MACHINE\\Software\\Tavix\\Quillmark\\10\\Location of Help Files";
inline constexpr char kAppHelpFileValue[] = "Help File Path";
