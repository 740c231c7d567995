// dragtipseams.cpp: stand-ins for the drag tip of ruler drags.
#include "frame/dragtipseams.h"

#include "engine/seamlog.h"

// SEAM: see dragtipseams.h.
HWND FrmCreateDragTip(HWND /*hOwner*/, int nThreshold, LPCSTR /*pszPrefix*/, LPCSTR /*pszLabel*/)
{
    EngSeamRecord("FrmCreateDragTip", nThreshold);
    return nullptr;
}
// SEAM: see dragtipseams.h.
void FrmDestroyDragTip() { EngSeamRecord("FrmDestroyDragTip"); }
// SEAM: see dragtipseams.h.
void FrmUpdateGuidelineReadout() { EngSeamRecord("FrmUpdateGuidelineReadout"); }
