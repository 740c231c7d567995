// ctxseams.cpp: stand-ins for the frame's answers to the context menu.
#include "frame/ctxseams.h"

#include "core/hidebars.h"
#include "engine/seamlog.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

FRMCTXSEAMS g_frmCtxSeams{};

HWND FrmPrintPreviewWindow()
{
    if (!g_appPreview.fOn)
        return nullptr;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->paneWnd : nullptr;
}
// SEAM: see ctxseams.h.
void FrmActivateDocFrame(HWND) { EngSeamRecord("FrmActivateDocFrame"); }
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
