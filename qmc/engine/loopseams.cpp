// loopseams.cpp: recording stand-in for the docking-pane list's message filter.
#include "engine/loopseams.h"

#include "engine/seamlog.h"

BOOL g_fEngDftTakes = FALSE;

// SEAM: records the message; the window's docking list (EngGetDftList) will steer its panes.
BOOL EngDftPreTranslate(HWND /*hWndDoc*/, MSG* pMsg)
{
    EngSeamRecord("EngDftPreTranslate", static_cast<LONG>(pMsg->message));
    return g_fEngDftTakes;
}
