// loopseams.cpp: the stand-in of the drag-and-drop list the message filter asks.
#include "bars/loopseams.h"

BARLOOPSEAMS g_barLoopSeams{};

// SEAM: the drag-and-drop list will hold the windows a drag may drop on.
BOOL BarInDragDropList(HWND hWnd)
{
    return hWnd != nullptr && hWnd == g_barLoopSeams.hWndDragList;
}
