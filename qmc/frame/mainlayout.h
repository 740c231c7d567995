// mainlayout.h: what the main frame's layout rests on: the interface font of the bars, the
// saved main-window placement kept current, the menu library's user items run as commands and
// the Window list's item states.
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
// The kind the setting holds (0, 1 or 2).
[[nodiscard]] int FrmInterfaceFontChoice();

// Copies the main window's restored rectangle, show state and the screen width into the saved
// placement record (raising its changed flag); nothing while the application is busy, the
// frame hidden or minimised, the program in place, or the rectangle off the screen.
void FrmRememberMainPlacement();

// The menu library's user items (0xE000 to 0xE4FF): the command number the keyboard's table
// (uSource 1) or the menu's gives, sent with origin user; the command's answer, 0 when the
// library knows no command for the identifier (nothing is sent).
int FrmRunUserButton(UINT uId, UINT uSource);

// The item states of the Window list.
inline constexpr DWORD kFrmWindowItemChecked = 0x10000000;
inline constexpr DWORD kFrmWindowItemEnabled = 0x01000000;
// The state of the Window list's entry for document slot iSlot.
[[nodiscard]] DWORD FrmWindowMenuItemState(int iSlot);
