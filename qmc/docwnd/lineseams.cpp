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

// SEAM: scales by the test's factor; the view will use its scroll origin and resolution.
POINT VwViewToDoc(POINT pt)
{
    return {pt.x * g_vwLineSeams.lDocPerView, pt.y * g_vwLineSeams.lDocPerView};
}

// SEAM: the test's factor; the view will scale by its horizontal resolution.
LONG VwMulViewUnit(LONG n)
{
    return n * g_vwLineSeams.lViewUnitFactor;
}

// SEAM: records the call; the window's pane object will be told.
void VwNotifyPaneCaret()
{
    EngSeamRecord("VwNotifyPaneCaret");
}
