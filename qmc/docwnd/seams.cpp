// seams.cpp: the current view's show-codes state and view mode, and stand-ins for the view's
// words whose own work is not built yet.
#include "docwnd/seams.h"

#include "display/dspstate.h"
#include "display/viewstate.h"
#include "docwnd/uphooks.h"

#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "frame/docwndinfo.h"

VWSEAMS g_vwSeams{};
VWGUIDEDRAG g_vwGuideDrag{};

BYTE VwRevealCodesShown()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    return pInfo != nullptr ? pInfo->showCodes : 0;
}

WORD VwViewMode()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr)
        return 0;
    // The window's view says what it shows: the window record's own word is not kept in step
    // with the view commands.
    if (pInfo->facingPages != nullptr)
        return 2;
    if (pInfo->view != nullptr)
        return pInfo->view->wViewMode == kVwViewPage ? 1 : 0;
    return pInfo->viewMode;
}

WORD VwViewModeWord()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    return pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->wViewMode : kVwNoViewModeWord;
}

// SEAM: the answer comes from g_vwSeams; the full routine reads the current view's flags.
WORD VwViewFlags() { return g_vwSeams.wViewFlags; }

// SEAM: see seams.h.
DWORD VwDisplayOptions() { return g_vwSeams.dwDisplayOptions; }

BOOL VwMarginGuideOn()
{
    const VIEWSTATE* pView = g_dsp.pView;
    return pView != nullptr && (pView->bGuides & kVwGuideMargins) != 0 ? TRUE : FALSE;
}

// SEAM: see seams.h.
void VwRefreshSelectionExtent(LONG xRight, LONG /*xColumnLeft*/, LONG /*lColumnRoom*/)
{
    EngSeamRecord("VwRefreshSelectionExtent", xRight);
}

// SEAM: see seams.h.
void VwSubDocViewScroll() { EngSeamRecord("VwSubDocViewScroll"); }

BYTE VwHoverState() { return g_vwSeams.fHover; }

void VwTakeHoverState()
{
    EngSeamRecord("VwTakeHoverState");
    g_vwSeams.fHover = 1;
}

BYTE VwTracking() { return g_vwSeams.bTracking; }

void VwSetTracking(BYTE bMode)
{
    EngSeamRecord("VwSetTracking", bMode);
    g_vwSeams.bTracking = bMode;
}

// SEAM: see seams.h.
void VwScrollAndRepaint(DWORD dwStart, DWORD /*cb*/, int /*nMode*/)
{
    EngSeamRecord("VwScrollAndRepaint", LONG(dwStart));
}

// SEAM: see seams.h.
void VwWindowActivating(HWND /*hWnd*/)
{
    EngSeamRecord("VwWindowActivating");
}

// SEAM: see seams.h.
void VwProofRunTake(BYTE bTools)
{
    EngSeamRecord("VwProofRunTake", bTools);
}

// SEAM: see seams.h.
void VwDropDocumentEntry() { EngSeamRecord("VwDropDocumentEntry"); }

// SEAM: see seams.h.
void VwReleaseWindowEngineState(HWND /*hFrame*/, BOOL fPanes, int /*nKind*/)
{
    EngSeamRecord("VwReleaseWindowEngineState", fPanes);
}
