// zoomseams.cpp: stand-ins of the frame's services for zoom by dragging and QuickFormat.
#include "frame/zoomseams.h"

#include "engine/seamlog.h"

FRMZOOMSEAMS g_frmZoomSeams;

// SEAM: see zoomseams.h.
// SEAM: see zoomseams.h.
BOOL FrmDisplayMode(const DOCWNDINFO*, WORD* pwMode)
{
    *pwMode = g_frmZoomSeams.wDisplayMode;
    return g_frmZoomSeams.fDisplayModeRecord;
}
// SEAM: see zoomseams.h.
BOOL FrmIsSpecialDocument(const DOCWNDINFO*) { return g_frmZoomSeams.fSpecialDocument; }
// SEAM: see zoomseams.h.
void FrmScrollRectIntoView(HWND, const RECT&, int nMode) { EngSeamRecord("FrmScrollRectIntoView", nMode); }
