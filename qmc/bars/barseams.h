// barseams.h: services of the toolbars that the core calls, until that work lands.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

struct BARINFO;
struct NMHDR;
// Places a window of the suite beside the bar area.
void BarPlaceLinkedWindow(HWND hWnd);
