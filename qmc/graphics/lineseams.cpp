// lineseams.cpp: stand-ins of the box layer's records and routines for line editing and
// object clicks. Each records its call in the seam log.
#include "graphics/lineseams.h"
#include "boxes/model/boxlist.h"

#include "boxes/seams.h"
#include "commands/glineedit.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/win/winuser.h"

GFXLINESEAMS g_gfxLineSeams;

// SEAM: the line of that number among the records kept here (the tests' lines), else from its
// code in the current text: its number, its code's offset and, while a line edit is open, its
// orientation, with no rectangle; the box list will give the line's record with its laid-out
// rectangle and block, which the mouse's hit zones and drags read.
GFXLINEREC* GfxFindLine(WORD wNumber)
{
    for (GFXLINEREC& r : g_gfxLineSeams.lines)
        if (r.wNumber == wNumber)
            return &r;
    constexpr DWORD kNoOffset = 0xFFFFFFFF;
    const DWORD dwCode = wNumber != 0 ? EdtGraphicsLineOffset(wNumber) : kNoOffset;
    if (dwCode == kNoOffset)
        return nullptr;
    static GFXLINEREC s_found;
    const GLINEEDIT* pEdit = g_eng.pGraphicsLine;
    s_found = GFXLINEREC{wNumber, pEdit != nullptr && (pEdit->line.bGeomFlags & kEdtLineVertical) != 0, RECT{}, dwCode, 0};
    return &s_found;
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

void GfxCloseToolWindow()
{
    const HWND hTool = g_hGfxToolWindow;
    if (hTool == nullptr)
        return;
    GfxEndToolDrawing();
    GfxUpdateToolState();
    g_hGfxToolWindow = nullptr;
    DestroyWindow(hTool);
    GfxDrawBoxHandles();
}
