// barmenu.h: the bar menu (menu 205) that a right click on a feature bar opens: its items for
// the bars a window may show, and what choosing one does.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr int kFrmBarMenu = 205;
inline constexpr WORD kFrmBarMenuFirst = 4774;
inline constexpr WORD kFrmBarMenuEditing = 4782;   // stands for the merge and editing bars

// Loads menu 205, updates its first sub-menu, tracks it at pt (client point of hWnd) with the
// current bar area as owner, and destroys it.
void FrmShowBarMenu(HWND hWnd, POINT pt);
// Enables, greys and checks the items of the bar menu hMenu for the current window.
void FrmUpdateBarMenu(HMENU hMenu);
// Item wItem was chosen: switches to its bar, or sends its command when the bar is not open.
// 1 when something ran, else 0.
int FrmRunBarMenuCommand(WORD wItem);
// Builds the token of command wCommand and sends it; 1 when the command answered 0.
int FrmSendCommandNumber(WORD wCommand);
