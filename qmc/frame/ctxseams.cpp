// ctxseams.cpp: stand-ins for the frame's answers to the context menu.
#include "frame/ctxseams.h"

#include "engine/seamlog.h"

FRMCTXSEAMS g_frmCtxSeams{};

// SEAM: see ctxseams.h.
HWND FrmPrintPreviewWindow() { return g_frmCtxSeams.hPrintPreview; }
// SEAM: see ctxseams.h.
void FrmActivateDocFrame(HWND) { EngSeamRecord("FrmActivateDocFrame"); }
// SEAM: see ctxseams.h.
int FrmFirstFeatureBar(HWND) { return g_frmCtxSeams.nFirstFeatureBar; }
// SEAM: see ctxseams.h.
BOOL FrmTableToolsDialogOpen() { return g_frmCtxSeams.fTableToolsOpen; }
// SEAM: see ctxseams.h.
BOOL FrmVBarButtons(HWND, HWND ahButtons[5])
{
    bool fAny = false;
    for (int i = 0; i < 5; ++i) {
        ahButtons[i] = g_frmCtxSeams.ahBrowseButtons[i];
        fAny = fAny || ahButtons[i] != nullptr;
    }
    return fAny ? TRUE : FALSE;
}
