// rulerdragseams.cpp: stand-ins for the ruler's marker drags and the tab bar's drag.
#include "frame/ruler/rulerdragseams.h"

#include "engine/cursorstate.h"
#include "engine/seamlog.h"
#include "frame/ruler/rulercommon.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

FRMRULERDRAG g_frmRulerDrag{};
FRMRULERDRAGSEAMS g_frmRulerDragSeams{};

// SEAM: see rulerdragseams.h.
void FrmBeginMarkerDrag(HWND /*hWnd*/, RULERMARKER* pMarker, BOOL /*fFromDoc*/)
{
    g_frmRulerDrag.nMode = 1;
    g_frmRulerDrag.pMarker = pMarker;
    if (pMarker != nullptr)
        pMarker->wFlags |= kRulerMarkDragged;
    EngSeamRecord("FrmBeginMarkerDrag", pMarker != nullptr ? pMarker->nKind : -1);
}

// SEAM: see rulerdragseams.h.
void FrmBeginGapDrag(HWND hWnd, RULERMARKER* pEdge, int x, BOOL fFromDoc)
{
    g_frmRulerDrag.fGapDrag = TRUE;
    g_frmRulerDrag.xGapOffset = 0;
    EngSeamRecord("FrmBeginGapDrag", x);
    FrmBeginMarkerDrag(hWnd, pEdge, fFromDoc);
}

// SEAM: see rulerdragseams.h.
RULERMARKER* FrmHitColumnGap(int /*x*/, int /*y*/, BOOL /*fLoose*/) { return g_frmRulerDragSeams.pGapEdge; }

// SEAM: see rulerdragseams.h.
void FrmEndMarkerDrag(HWND /*hWnd*/, int x, int /*y*/, BOOL fPreview, BOOL /*fSendUnchanged*/)
{
    g_frmRulerDragSeams.dwUpdateAtEnd = g_engCursorShown.dwMask;
    EngSeamRecord(fPreview ? "FrmEndMarkerDrag.preview" : "FrmEndMarkerDrag", x);
    if (fPreview)
        return;
    if (g_frmRulerDrag.pMarker != nullptr)
        g_frmRulerDrag.pMarker->wFlags &= WORD(~kRulerMarkDragged);
    g_frmRulerDrag.nMode = 0;
    g_frmRulerDrag.pMarker = nullptr;
}

// SEAM: see rulerdragseams.h.
void FrmEraseDragFeedback(HWND /*hWnd*/, BOOL /*fFromDoc*/)
{
    if (g_frmRulerDrag.pMarker != nullptr)
        g_frmRulerDrag.pMarker->wFlags &= WORD(~kRulerMarkDragged);
    g_frmRulerDrag.nMode = 0;
    g_frmRulerDrag.pMarker = nullptr;
    EngSeamRecord("FrmEraseDragFeedback");
}

// SEAM: see rulerdragseams.h.
void FrmDrawDragFeedback(HWND /*hWnd*/, HDC /*hdc*/, BOOL fFirst, BOOL /*fFromDoc*/)
{
    EngSeamRecord("FrmDrawDragFeedback", fFirst);
}
