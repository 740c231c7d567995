// docwndseams.cpp: stand-ins for the bars and rulers the document window asks.
#include "frame/docwndseams.h"

#include "bars/featprev/featprev.h"
#include "display/driver/update.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "frame/seams.h"
#include "format/fmtstate.h"

FRMDOCWNDSEAMS g_frmDocWndSeams{};

void FrmDockedBarsFocus()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    DftList* pList = pInfo != nullptr ? pInfo->dockingList : nullptr;
    if (pList == nullptr)
        return;
    // A tool that held the keyboard hears first that the view took it back.
    if (pList->m_fFocusInTool)
        (void)pList->ApplyState(kDftStateViewFocus);
    (void)pList->ApplyState(kDftStateDocFocus);
}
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
void FrmDocFocusNotice(BOOL fFocus)
{
    // Only a window active in place has an object model that follows the focus.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->inPlace != 0)
        FrmNotifyInPlaceFocus(fFocus ? 1 : 0);
}
