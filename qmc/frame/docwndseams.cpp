// docwndseams.cpp: stand-ins for the bars and rulers the document window asks.
#include "frame/docwndseams.h"

#include "bars/featprev/featprev.h"
#include "display/driver/update.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "format/fmtstate.h"

FRMDOCWNDSEAMS g_frmDocWndSeams{};

// SEAM: see docwndseams.h.
// SEAM: see docwndseams.h.
void FrmDockedBarsFocus() { EngSeamRecord("FrmDockedBarsFocus"); }
BOOL FrmPreviewActive()
{
    return g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0;
}

// The document window's pause timer fired with nothing else to redraw: the previewed change is
// formatted at the saved position and drawn.
void FrmPreviewRedraw()
{
    if (!FrmPreviewActive() || g_eng.pDocCur == nullptr)
        return;
    FmtGotoSavedMark();
    (void)FmtRefreshAtCursor(0);
    DspUpdateDisplay();
}
// SEAM: see docwndseams.h.
HWND FrmInPlaceItemWindow(const DOCWNDINFO* pInfo)
{
    return pInfo != nullptr ? g_frmDocWndSeams.hInPlaceItem : nullptr;
}
// SEAM: see docwndseams.h.
void FrmDocFocusNotice(BOOL fFocus) { EngSeamRecord("FrmDocFocusNotice", fFocus); }
