// ctxmenuseams.cpp: stand-ins for the graphics editor's context-menu pieces.
#include "graphics/ctxmenuseams.h"

#include "engine/seamlog.h"

GFXCTXMENUSEAMS g_gfxCtxMenuSeams{};

// SEAM: see ctxmenuseams.h.
void GfxTrackContextMenu(UINT uMenu, HWND, int, int) { EngSeamRecord("GfxTrackContextMenu", LONG(uMenu)); }
// SEAM: see ctxmenuseams.h.
void GfxAppendBoxChoiceItems(HMENU) { EngSeamRecord("GfxAppendBoxChoiceItems"); }
// SEAM: see ctxmenuseams.h.
int GfxLineEditPartAt(DWORD) { return g_gfxCtxMenuSeams.nLinePart; }
// SEAM: see ctxmenuseams.h.
BOOL GfxLinePendingChange() { return g_gfxCtxMenuSeams.fLinePending; }
// SEAM: see ctxmenuseams.h.
void GfxSelectLineByNumber(WORD wNumber) { EngSeamRecord("GfxSelectLineByNumber", wNumber); }
// SEAM: see ctxmenuseams.h.
BOOL GfxEditedBoxFrame(RECT* prc)
{
    *prc = g_gfxCtxMenuSeams.rcBoxFrame;
    return g_gfxCtxMenuSeams.fBoxFrame;
}
// SEAM: see ctxmenuseams.h.
void GfxContextCommand(UINT uItem) { EngSeamRecord("GfxContextCommand", LONG(uItem)); }
