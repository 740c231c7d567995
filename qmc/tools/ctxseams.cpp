// ctxseams.cpp: stand-ins for the proofing bridge of the context menu; each records its call.
#include "tools/ctxseams.h"

#include "engine/seamlog.h"

PRFCTXSEAMS g_prfCtxSeams{};

// SEAM: see ctxseams.h.
void PrfAsYouGoHold(BOOL fHold) { EngSeamRecord("PrfAsYouGoHold", fHold); }

// SEAM: see ctxseams.h.
BOOL PrfContextMenuAt(DWORD dwPoint, int* pnSubMenu, DWORD* pdwHelp)
{
    EngSeamRecord("PrfContextMenuAt", LONG(dwPoint));
    if (g_prfCtxSeams.nSubMenu == 0)
        return FALSE;
    *pnSubMenu = g_prfCtxSeams.nSubMenu;
    *pdwHelp = g_prfCtxSeams.dwHelp;
    return TRUE;
}

// SEAM: see ctxseams.h.
void PrfPointerMoved() { EngSeamRecord("PrfPointerMoved"); }
// SEAM: see ctxseams.h.
void PrfMenuClosed() { EngSeamRecord("PrfMenuClosed"); }
// SEAM: see ctxseams.h.
BOOL PrfAsYouGoAllows() { return g_prfCtxSeams.fAsYouGoAllows; }
// SEAM: see ctxseams.h.
void PrfContextAction(UINT uItem) { EngSeamRecord("PrfContextAction", LONG(uItem)); }

// SEAM: see ctxseams.h.
void PrfToolsMenu(HMENU /*hBar*/)
{
    EngSeamRecord("PrfToolsMenu");
}
