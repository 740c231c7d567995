// loopseams.cpp: recording stand-ins for the bars' routines the idle jobs and the filter call.
#include "bars/loopseams.h"

#include "engine/seamlog.h"

BARLOOPSEAMS g_barLoopSeams{};

// SEAM: records the call; the menus' and toolbars' command states will be asked again.
void BarRefreshCommandStates()
{
    EngSeamRecord("BarRefreshCommandStates");
}

// SEAM: records the call; the property bar will show the current state.
void BarUpdatePropertyBar()
{
    EngSeamRecord("BarUpdatePropertyBar");
}

// SEAM: records the call; the preview will be drawn for its new target.
void BarRefreshPreview()
{
    EngSeamRecord("BarRefreshPreview");
}

// SEAM: records the message; the preview will end or steer on it.
BOOL BarPreviewFilter(MSG* pMsg)
{
    EngSeamRecord("BarPreviewFilter", static_cast<LONG>(pMsg->message));
    return g_barLoopSeams.fPreviewTakes;
}

// SEAM: the drag-and-drop list will hold the windows a drag may drop on.
BOOL BarInDragDropList(HWND hWnd)
{
    return hWnd != nullptr && hWnd == g_barLoopSeams.hWndDragList;
}

