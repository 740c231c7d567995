// rulermenu.h: the ruler windows' context menu (menu 140 with one pop-up per kind of window) and
// the commands its items and the tab-type button give: the type for new tabs, clearing tabs, the
// format dialogs, the ruler switch, cut, copy, delete and help.
#pragma once

#include "platform/win/wintypes.h"

// The menu resource and its pop-ups.
inline constexpr UINT kRulerMenu = 140;
inline constexpr int kRulerMenuFrame = 0;      // the ruler frame and the ruler's tab bar
inline constexpr int kRulerMenuScale = 1;      // the margin scale
inline constexpr int kRulerMenuDocTabBar = 2;  // the tab bar inside the document window

// The menu's items.
enum : UINT {
    kRulerItemTabFirst = 2500,     // 2500 to 2507: the type for new tabs, 0 to 7
    kRulerItemTabLast = 2507,
    kRulerItemClearTabs = 2508,
    kRulerItemTabSet = 2509,
    kRulerItemParagraph = 2510,
    kRulerItemMargins = 2511,
    kRulerItemColumns = 2512,
    kRulerItemTables = 2513,
    kRulerItemHideRuler = 2514,
    kRulerItemSettings = 2515,
    kRulerItemCut = 2516,
    kRulerItemCopy = 2517,
    kRulerItemDelete = 2518,
    kRulerItemFocusBack = 2519,
    kRulerItemHelp = 2520,
    kRulerItemWhatsThis = 2521,
};
// What an item's prompt on the status line is looked up by: the command the item sends, else
// the item itself (the tab types and the help items have prompts of their own).
[[nodiscard]] UINT FrmRulerMenuPromptId(UINT uItem);
// The command the settings item sends.
inline constexpr WORD kRulerSettingsCommand = 34242;
// Help for the ruler: the help command and its context.
inline constexpr DWORD kRulerHelpCommand = 0x40001004;
inline constexpr DWORD kRulerHelpContext = 529;

// Where the last right-button release was, in the client coordinates of the window it reached;
// {0, 0} when none. A tab type chosen from the menu places a tab there.
extern POINT g_frmRulerContextPoint;

// A right-button release on a ruler window: with the left button held it goes to
// DefWindowProc; otherwise the point is remembered and the menu opens there.
LRESULT FrmRulerOnRButtonUp(HWND hWnd, int x, int y, UINT uKeys);
// Opens the menu of the window's kind at a screen point; nothing when menu 140 cannot be loaded.
void FrmRulerContextMenu(HWND hWnd, int xScreen, int yScreen);
// Runs an item (or 8203, the tab-type button); the context point is cleared and the focus goes
// back to the document window afterwards.
void FrmRulerOnCommand(HWND hWnd, UINT uId);
// Builds a token of the command number, sends it and destroys it; answers the send's result.
int FrmRulerSendCommand(HWND hWnd, WORD wCommand);
// Sets the type new tabs get on the window's ruler; with a remembered context point a tab of the
// type is placed there as by a click.
void FrmRulerSetTabType(HWND hWnd, int nType);
