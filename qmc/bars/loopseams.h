// loopseams.h: the bar-refresh state byte and the drag-and-drop list, as the idle jobs and the
// message filter read them, until the bars' drag-and-drop work lands.
#pragma once

#include "bars/bartable.h"
#include "platform/win/winuser.h"

// What the stand-ins answer from; tests set it.
struct BARLOOPSEAMS {
    BYTE bRefreshState;         // the bar-refresh state byte; job 2 clears bit 0x01
    HWND hWndDragList;          // a window of the current drag-and-drop list, or null
};
extern BARLOOPSEAMS g_barLoopSeams;

// Whether the window belongs to the current drag-and-drop list.
[[nodiscard]] BOOL BarInDragDropList(HWND hWnd);
