// barseams.h: services of the toolbars and menus that the core calls, until that work lands.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

struct QMIDMENU;
// The program's current menu (the menu library's g_hQmidAppMenu); null until it is loaded.
[[nodiscard]] QMIDMENU* BarAppMenu();


struct BARINFO;
struct NMHDR;
// Places a window of the suite beside the bar area.
void BarPlaceLinkedWindow(HWND hWnd);
