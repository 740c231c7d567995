// lineseams.cpp: stand-ins of the document window's services for line editing, object clicks
// and picked files. Each records its call in the seam log.
#include "docwnd/lineseams.h"

#include "engine/seamlog.h"

VWLINESEAMS g_vwLineSeams;

// SEAM: answers the test's position; the view will lay the point over its lines.
BOOL VwDocPosAtPoint(POINT /*pt*/, VWDOCPOS* pPos)
{
    if (!g_vwLineSeams.fDocPos)
        return FALSE;
    *pPos = g_vwLineSeams.docPos;
    return TRUE;
}

// SEAM: records the call; the window's pane object will be told.
void VwNotifyPaneCaret()
{
    EngSeamRecord("VwNotifyPaneCaret");
}
