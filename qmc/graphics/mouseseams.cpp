// mouseseams.cpp: stand-ins of the box editor's drag of selected boxes.
#include "graphics/mouseseams.h"

#include "engine/seamlog.h"

GFXMOUSESEAMS g_gfxMouseSeams{};

// SEAM: see mouseseams.h.
BOOL GfxBoxDragOutlines(RECT* prcOld, RECT* prcNew, BOOL* pfResize)
{
    *prcOld = g_gfxMouseSeams.rcOld;
    *prcNew = g_gfxMouseSeams.rcNew;
    *pfResize = g_gfxMouseSeams.fResize;
    return g_gfxMouseSeams.cBoxes != 0;
}
// SEAM: see mouseseams.h.
int GfxSelectedBoxCount() { return g_gfxMouseSeams.cBoxes; }
// SEAM: see mouseseams.h.
RECT GfxSelectedBoxRect(int i) { return i >= 0 && i < 4 ? g_gfxMouseSeams.arcBoxes[i] : RECT{}; }
// SEAM: see mouseseams.h.
void GfxCommitBoxRect(int, const RECT& rc)
{
    EngSeamRecord("GfxCommitBoxRect", rc.left);
    EngSeamRecord("GfxCommitBoxRect", rc.right - rc.left);
}
// SEAM: see mouseseams.h.
void GfxRunBoxDialog(WORD wCommand) { EngSeamRecord("GfxRunBoxDialog", wCommand); }
