// itemcmds.h: the commands that choose a keyboard or a menu by name, drop a document's choices,
// and add or delete toolbar items; the naming of an item by command name or "#" and a number.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The command an item name gives: "#" with 1 to 5 digits of a value up to 65535 is that
// number, any other text a command name. 0 with *pwCommand set; -95 for a "#" form out of that
// range; -96 for a name no command has.
int BarItemCommandFromName(const WCHAR16* pwzName, WORD* pwCommand);
// Whether a command may become an item: none of its parameters carries the flag 0x100.
[[nodiscard]] BOOL BarCommandMayBeItem(WORD wCommand);

// KeyboardSelect (0x82E9) and MenuSelect (0x82EC): Keyboard or MenuName, then
// LoadedFromDefaultTemplate (present and 0 as the second of two: the personal template's).
int KeyboardSelect(CQMToken* pToken);
int MenuSelect(CQMToken* pToken);
// ResetKeyboardMenu (0x8170): the active document's keyboard and menu choices of contexts 0 to 4
// are dropped, the program's menus 24 and 3 and keyboard 262 taken again by name where the
// document has them, and both chosen again.
int ResetKeyboardMenu(CQMToken* pToken);
// The commands on a pop-up of the current menu, named by Menu (a menu name or "#" and its
// identifier): MenuAddSeparator (0x864B: Menu, Offset), MenuAddFeature (0x8650: Menu, Name,
// Offset) and MenuDeleteItemEx (0x8651: Menu, Name, Offset; Offset -1 the last item). The
// changed copy of the menu is saved to its template (the active document's for the program's
// own menu) and put in force again.
int MenuAddSeparator(CQMToken* pToken);
int MenuAddFeature(CQMToken* pToken);
// MenuAddScript (0x864C: Menu, Name, Script, Hint, Offset) and MenuAddProgram (0x864F: Menu,
// Name, ProgramName, Hint, Offset): a user item (keyboard script or program launch) kept in the
// store the menu is saved to, placed on the pop-up under Name.
int MenuAddScript(CQMToken* pToken);
int MenuAddProgram(CQMToken* pToken);
// MenuAddMacro (0x864E: Menu, Name, MacroName, Hint, Offset): a macro item (kind 2) whose macro
// file is first imported into the store; -96 when it cannot be.
int MenuAddMacro(CQMToken* pToken);
// MenuAddSubMenu (0x864D: Menu, Name, Hint, Offset): a new pop-up whose identifier is the user
// command of its submenu item (kind 4); later commands name it by "#" and that number, or by
// the item's name.
int MenuAddSubMenu(CQMToken* pToken);
int MenuDeleteItemEx(CQMToken* pToken);
// MenuAddItem (0x8294: MenuBarName, Template, MenuName, ItemName, Offset, Type, MacroName,
// ItemText, Prompt, HelpFile, HelpId, Script) and MenuDeleteItem (0x8295: MenuBarName,
// Template, MenuName, ItemName, Offset): on the named menu bar of the template (saved after the
// change) or, without MenuBarName, on the current menu in place. Type 0 is a macro item
// (MacroName imported into the store), 6 (a dynamic item) is refused.
int MenuAddItem(CQMToken* pToken);
int MenuDeleteItem(CQMToken* pToken);
// ButtonBarAddItem (0x82C6): ButtonBarName, Template, ItemName, Offset, Type, MacroName,
// ItemText, Prompt, HelpFile, HelpId, Script. ButtonBarDeleteItem (0x82C7): ButtonBarName,
// Template, ItemName, Offset. The success flag goes to the token's result (cell 129).
int ButtonBarAddItem(CQMToken* pToken);
int ButtonBarDeleteItem(CQMToken* pToken);

// The menu bar's context menu (the main frame's right click on its menu bar): the menus of the
// active document's and the templates' stores, the built-in ones first, the current one checked,
// then "more", the help and the menu options; nothing for a special document window. The choice
// runs through BarRunMenuBarMenuItem.
void BarMenuBarMenu(HWND hWnd, POINT ptScreen);
// A choice of that menu: a listed menu is chosen by MenuSelect, 31216 and 31217 open the menu
// dialog, 31218 the help.
void BarRunMenuBarMenuItem(UINT uItem);

inline constexpr UINT kBarMenuBarOptions = 31216;
inline constexpr UINT kBarMenuBarMore = 31217;
inline constexpr UINT kBarMenuBarHelp = 31218;
inline constexpr UINT kBarMenuBarFirst = 31219;
inline constexpr int kBarMenuBarMaxMenus = 12;
