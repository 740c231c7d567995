// lineseams.cpp: stand-ins of the box layer's records and routines for line editing and
// object clicks. Each records its call in the seam log.
#include "graphics/lineseams.h"
#include "boxes/model/boxlist.h"

#include "boxes/seams.h"
#include "engine/seamlog.h"

GFXLINESEAMS g_gfxLineSeams;

// SEAM: looks in the test's list; the box list will be searched for the line's record.
GFXLINEREC* GfxFindLine(WORD wNumber)
{
    for (GFXLINEREC& r : g_gfxLineSeams.lines)
        if (r.wNumber == wNumber)
            return &r;
    return nullptr;
}

// SEAM: records the number; graphics editing will draw the eight handles.
void GfxDrawLineHandles(const GFXLINEREC* pLine)
{
    EngSeamRecord("GfxDrawLineHandles", pLine != nullptr ? pLine->wNumber : 0);
}

// SEAM: records the call; graphics editing will draw the edited box's handles.
void GfxDrawBoxHandles()
{
    EngSeamRecord("GfxDrawBoxHandles");
}

// SEAM: makes the number the current box and records it; the box engine will select it.
void GfxSelectBoxByNumber(WORD wNumber)
{
    EngSeamRecord("GfxSelectBoxByNumber", wNumber);
    BoxLists().wCurrentBox = wNumber;
}

// SEAM: the box stand-ins' current box.
WORD EdtGetCurrentBoxNumber()
{
    return BoxLists().wCurrentBox;
}

// SEAM: records the number; the box engine will add the box to the selection.
void GfxExtendBoxSelection(WORD wNumber)
{
    EngSeamRecord("GfxExtendBoxSelection", wNumber);
}

// SEAM: the test's answer; the box engine will look under the point.
WORD GfxOtherBoxAtPoint(POINT /*pt*/)
{
    return g_gfxLineSeams.wBoxUnderPoint;
}

// SEAM: the test's answer; the box engine's flag rules will decide.
BOOL GfxPassOverBox(BYTE /*bFlags*/)
{
    return g_gfxLineSeams.fPassOverBoxes;
}

// SEAM: the test's answer; the selection frame's geometry will decide.
int GfxBoxHandleHit(POINT /*pt*/)
{
    return g_gfxLineSeams.nBoxHandleHit;
}

// SEAM: records the call; the box dialog will show the current box's values.
void GfxRefreshBoxDialog()
{
    EngSeamRecord("GfxRefreshBoxDialog");
}

// SEAM: see lineseams.h.
void GfxDismissToolPopup()
{
    EngSeamRecord("GfxDismissToolPopup");
}

HWND g_hGfxToolWindow = nullptr;

void GfxEndToolDrawing()
{
    EngSeamRecord("GfxEndToolDrawing");
}

void GfxUpdateToolState()
{
    EngSeamRecord("GfxUpdateToolState");
}
