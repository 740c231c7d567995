// loopseams.cpp: recording stand-ins for the frame routines the idle jobs call.
#include "frame/loopseams.h"

#include "engine/seamlog.h"

FRMLOOPSEAMS g_frmLoopSeams{};

// SEAM: records the call; the maker's drawer component will start for the main frame.
void FrmStartUtilityDrawer(HWND /*hWndMain*/)
{
    EngSeamRecord("FrmStartUtilityDrawer");
}
