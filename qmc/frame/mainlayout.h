// mainlayout.h: what the main frame's layout rests on: the interface font of the bars, the
// saved main-window placement kept current and the menu library's user items run as commands.
#pragma once

#include "platform/win/wintypes.h"

// The interface-font kinds: five points larger, the default font, five points smaller.
inline constexpr int kFrmFontLarger = 0;
inline constexpr int kFrmFontDefault = 1;
inline constexpr int kFrmFontSmaller = 2;
inline constexpr LONG kFrmFontStep = 5;

// Selects the interface font of kind LOWORD(nKind) (a current font that is not the default is
// deleted first; other kinds make none). Without fNotify the average character width; with it
// the application bar takes the font and its new height and the frame is sized again (the
// WM_SIZE answer; 0 while the program runs in place).
LRESULT FrmSetInterfaceFont(int nKind, BOOL fNotify);
// The kind the frame keeps (0, 1 or 2; the default font until the user picks another).
[[nodiscard]] int FrmInterfaceFontChoice();
extern int g_nFrmInterfaceFontKind;
// The interface font now selected; null after a kind that makes none.
[[nodiscard]] HFONT FrmInterfaceFont();

// Copies the main window's restored rectangle, show state and the screen width into the saved
// placement record (raising its changed flag); nothing while the application is busy, the
// frame hidden or minimised, the program in place, or the rectangle off the screen.
void FrmRememberMainPlacement();

// The menu library's user items (0xE000 to 0xE4FF): the command number the keyboard's table
// (uSource 1) or the menu's gives, sent with origin user; the command's answer, 0 when the
// library knows no command for the identifier (nothing is sent).
int FrmRunUserButton(UINT uId, UINT uSource);
inline constexpr UINT kFrmUserButtonFromKeys = 1;


// Raised while a dialog of a library loaded at run time is up (the SGML catalog and wizard
// caller, the XML files settings page): the frame turns keyboard commands into dialog
// navigation for the active window and runs nothing else.
extern BOOL g_fFrmSgmlLibraryDialog;
extern BOOL g_fFrmXmlLibraryDialog;
// The markers raised around the refresh that follows a moved engine state in OnNotify: the
// insertion point entered or left text columns, or a table.
extern BOOL g_fFrmColumnsMarker;
extern BOOL g_fFrmTableMarker;
// The refresh OnNotify runs (CmdRefreshAfterChange); tests put a recorder here.
extern void (*g_pfnFrmRefreshAfterChange)();

// The suite link window's message (registered), which OnSuiteLinkMessage answers; 0 before the
// main frame is made.
extern UINT g_uFrmSuiteLinkMessage;
// Windows the main frame's deferred layout pass reserves room for.
inline constexpr int kFrmLayoutWindows = 8;
// Lays the in-place frame of the current document window out (notify flag set) when the program
// runs in place and the bars belong to that frame.
void FrmForwardInPlaceLayout();
