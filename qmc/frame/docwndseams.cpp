// docwndseams.cpp: stand-ins for the bars and rulers the document window asks.
#include "frame/docwndseams.h"

#include "engine/seamlog.h"

FRMDOCWNDSEAMS g_frmDocWndSeams{};

// SEAM: see docwndseams.h.
// SEAM: see docwndseams.h.
void FrmDockedBarsFocus() { EngSeamRecord("FrmDockedBarsFocus"); }
// SEAM: see docwndseams.h.
// SEAM: see docwndseams.h.
BOOL FrmPreviewActive() { return g_frmDocWndSeams.fPreviewActive; }
// SEAM: see docwndseams.h.
void FrmPreviewRedraw() { EngSeamRecord("FrmPreviewRedraw"); }
// SEAM: see docwndseams.h.
HWND FrmInPlaceItemWindow(const DOCWNDINFO* pInfo)
{
    return pInfo != nullptr ? g_frmDocWndSeams.hInPlaceItem : nullptr;
}
// SEAM: see docwndseams.h.
void FrmDocFocusNotice(BOOL fFocus) { EngSeamRecord("FrmDocFocusNotice", fFocus); }
