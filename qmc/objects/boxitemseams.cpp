// boxitemseams.cpp: stand-ins of the object layer for editing a box's embedded object. Each
// records its call in the seam log.
#include "objects/boxitemseams.h"

#include "engine/seamlog.h"
#include "objects/seams.h"

OBJBOXITEMSEAMS g_objBoxItemSeams{};

// SEAM: see boxitemseams.h.
int ObjActivateBoxItem(void* /*pItem*/, int nVerb, int /*nFlags*/)
{
    EngSeamRecord("ObjActivateBoxItem", nVerb);
    return g_objBoxItemSeams.nActivate;
}

// SEAM: see boxitemseams.h. A made item is the box's object from then on.
int ObjCreateBoxItemFromDrawing(HWND /*hWnd*/, LONG lBoxNumber)
{
    EngSeamRecord("ObjCreateBoxItemFromDrawing", lBoxNumber);
    if (g_objBoxItemSeams.nCreate == 1)
        g_objSeams.fBoxHasObject = TRUE;
    return g_objBoxItemSeams.nCreate;
}
